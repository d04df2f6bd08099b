/*
 * Shows a list of words handed in by the opener, with "重学" and "已会" buttons on each row, and
 * carries out the page's commands. The opener fills m_words and m_pWordMainPage before the page
 * loads. On "Init" the table is written once from m_words, and no command here changes m_words
 * afterwards. Relearning goes through RelearnWord with the dialog's own copy of the context, while
 * "已会" is passed on to the owner window.
 */
#include "words/records/wordrelearndlg.h"

#include "common/system/filehelpers.h"
#include "common/text/texthelpers.h"
#include "common/wrappers/voxtrelctrl.h"
#include "platform/strutil.h"
#include "resources/words/records/recorddialogs.h"
#include "resources/words/worddialogs.h"
#include "uikit/skin/skinsettings.h"
#include "words/mainpage/wordmessages.h"
#include "words/records/relearnword.h"
#include "words/records/wordlisttable.h"

std::u16string BuildRelearnTable(const WordBriefMap& words, COLORREF crButton, COLORREF crPage)
{
    // No extra title cells and no record cells: only the word, phonetic, explanation and buttons.
    std::u16string html = AnsiToUnicode(kWordTableStart) + WordTableHeader(crButton, "", "td_Command64");
    const WordTableColors colors{crButton, crButton, crPage};
    int nRow = 0;
    for (const auto& [n, word] : words) {
        WordTableRow row{word.strWord, word.strPhonetic, word.strExplain, {}, {}};
        // The ids carry the key n that RelearnWordAt and the "IKnew" branch look up again.
        row.buttons = u"<td>" + WordTableButton("ReLearn:" + std::to_string(n), "重学", "重学这个单词") +
                      WordTableButton("IKnew:" + std::to_string(n), "已会", "已经学会这个单词了") + u"</td>";
        html += WordTableRowHtml(++nRow, row, colors);
    }
    return html + AnsiToUnicode(kWordTableEnd);
}

CWordRelearnDlg::CWordRelearnDlg(const WordModuleContext& context, QWidget* pParent)
    : CSkinDialog(WordRelearnTemplate(), pParent), m_context(context)
{
    m_bShowOK = true;
    SetOKButtonText("全部重学");
    SetCancelButtonText("退出");
    OnMessage(WM_HTML_COMMAND, &CWordRelearnDlg::OnHtmlCommand);
    OnMessage(WM_SKIN_BUTTON, &CWordRelearnDlg::OnSkinButton);
}

CWordRelearnDlg::~CWordRelearnDlg() = default;

BOOL CWordRelearnDlg::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    CreateSkinButtons();
    ScaleForDpi();
    m_html.CreateFromControl(this, IDC_WORD_HTML, nullptr, FALSE);
    m_html.LoadPage(MakeResUrl("WordList.html"), "Init");
    return TRUE;
}

void CWordRelearnDlg::RelearnWordAt(int n)
{
    const auto it = m_words.find(n);
    // A number missing from m_words is ignored.
    if (it != m_words.end())
        RelearnWord(m_context, m_pWordMainPage, it->second);
}

LRESULT CWordRelearnDlg::OnHtmlCommand(WPARAM wParam, LPARAM)
{
    const auto* pCommand = reinterpret_cast<const std::string*>(wParam);
    if (!pCommand)
        return 0;
    const std::string& cmd = *pCommand;
    if (str::EqualsNoCase(cmd, "Init")) {
        m_bPageLoaded = true;
        const SkinSettings& skin = GetSkinSettings();
        m_html.SetBgColor(skin.crPageBK);
        m_html.m_bAllowMouseMove = TRUE;
        m_html.SetElementHtmlW("WordList", BuildRelearnTable(m_words, skin.crButtonBK, skin.crPageBK));
    } else if (str::EqualsNoCase(str::Left(cmd, 14), "Click_Relearn:")) {
        RelearnWordAt(str::ToInt(str::Mid(cmd, 14)));
    } else if (str::EqualsNoCase(str::Left(cmd, 12), "Click_IKnew:")) {
        const auto it = m_words.find(str::ToInt(str::Mid(cmd, 12)));
        if (it != m_words.end())
            if (auto* pOwner = dynamic_cast<Window*>(parentWidget())) {
                WordBrief copy = it->second;
                pOwner->SendMessage(WM_WORD_RELEARNED, reinterpret_cast<WPARAM>(&copy), 0);
            }
    } else if (str::EqualsNoCase(str::Left(cmd, 13), "Click_Speech:")) {
        if (m_context.pSpeech) {
            m_context.pSpeech->SetEnglishMaleVoice();
            m_context.pSpeech->Speak(WordFromCommand(cmd, 13), FALSE, FALSE, TRUE);
        }
    }
    return 0;
}

LRESULT CWordRelearnDlg::OnSkinButton(WPARAM wParam, LPARAM)
{
    // Relearns every listed word in key order; the cancel button is not handled here.
    if (static_cast<int>(wParam) == ID_OK)
        for (const auto& [n, word] : m_words)
            RelearnWord(m_context, m_pWordMainPage, word);
    return 0;
}
