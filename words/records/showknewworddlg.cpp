/*
 * Shows the known words in an HTML table inside a skinned dialog. OnInitDialog loads
 * WordList.html, and when the page reports "Init" the table is built from m_words, which the
 * opener fills before the dialog runs. Relearn and speech clicks come back as commands. A relearn
 * calls RelearnWord without a main page, so the word is not added to any current list, and the
 * table is not rebuilt.
 */
#include "words/records/showknewworddlg.h"

#include "common/system/filehelpers.h"
#include "common/text/texthelpers.h"
#include "common/wrappers/voxtrelctrl.h"
#include "platform/strutil.h"
#include "resources/words/records/recorddialogs.h"
#include "resources/words/worddialogs.h"
#include "uikit/skin/skinsettings.h"
#include "words/records/relearnword.h"
#include "words/records/wordlisttable.h"

std::u16string BuildKnewWordTable(const WordInfoMap& words, COLORREF crTitle, COLORREF crButton)
{
    std::u16string html = AnsiToUnicode(kWordTableStart) + WordTableHeader(crTitle, "", "td_Command32");
    const WordTableColors colors{crTitle, crTitle, crButton};
    int nRow = 0;
    for (const auto& [key, word] : words) {
        WordTableRow row{word.strWord, word.strPhonetic, word.strExplain, {}, {}};
        row.buttons = u"<td>" + WordTableButton(WordCommandId("ReLearn:", word.strWord), "重学", "重学这个单词") + u"</td>";
        // Rows are numbered from 1 in the map's key order.
        html += WordTableRowHtml(++nRow, row, colors);
    }
    return html + AnsiToUnicode(kWordTableEnd);
}

CShowKnewWordDlg::CShowKnewWordDlg(const WordModuleContext& context, QWidget* pParent)
    : CSkinDialog(ShowKnewWordTemplate(), pParent), m_context(context)
{
    SetCancelButtonText("退出");
    OnMessage(WM_HTML_COMMAND, &CShowKnewWordDlg::OnHtmlCommand);
}

CShowKnewWordDlg::~CShowKnewWordDlg() = default;

BOOL CShowKnewWordDlg::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    CreateSkinButtons();
    ScaleForDpi();
    m_html.CreateFromControl(this, IDC_WORD_HTML, nullptr, FALSE);
    m_html.LoadPage(MakeResUrl("WordList.html"), "Init");
    return TRUE;
}

LRESULT CShowKnewWordDlg::OnHtmlCommand(WPARAM wParam, LPARAM)
{
    const auto* pCommand = reinterpret_cast<const std::string*>(wParam);
    if (!pCommand)
        return 0;
    const std::string& cmd = *pCommand;
    if (str::EqualsNoCase(cmd, "Init")) {
        m_bPageLoaded = true;
        const SkinSettings& skin = GetSkinSettings();
        m_html.SetBgColor(skin.crButtonBK);
        m_html.m_bAllowMouseMove = TRUE;
        m_html.SetElementHtmlW("WordList", BuildKnewWordTable(m_words, skin.crTitleBK, skin.crButtonBK));
    } else if (str::EqualsNoCase(str::Left(cmd, 14), "Click_Relearn:")) {
        WordBrief word;
        word.strWord = WordFromCommand(cmd, 14);
        // With no main page given, the word only loses its known status and its rounds.
        RelearnWord(m_context, nullptr, word);
    } else if (str::EqualsNoCase(str::Left(cmd, 13), "Click_Speech:")) {
        // Nothing is spoken when the context has no speech engine; otherwise the English male
        // voice is set before each word.
        if (m_context.pSpeech) {
            m_context.pSpeech->SetEnglishMaleVoice();
            m_context.pSpeech->Speak(WordFromCommand(cmd, 13), FALSE, FALSE, TRUE);
        }
    }
    return 0;
}
