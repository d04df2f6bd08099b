/*
 * Shows every current word of the word main page in a wide HTML table with its learning record,
 * and carries out the table's commands. OnInitDialog loads "WordList.html". When the page reports
 * "Init", WriteTable reloads the words and their rounds from the main page and writes the table
 * that BuildDetailRecordTable builds from RecordCells and the shared row helpers. Each relearn or
 * known click looks its word up by the number in the button id and then rewrites the whole table,
 * so the numbers in the ids match m_words after each change. A speech click decodes the word from
 * the row id instead.
 */
#include "words/records/worddetailrecorddlg.h"

#include "common/system/filehelpers.h"
#include "common/text/texthelpers.h"
#include "common/wrappers/voxtrelctrl.h"
#include "platform/strutil.h"
#include "resources/words/records/recorddialogs.h"
#include "resources/words/worddialogs.h"
#include "uikit/skin/skinsettings.h"
#include "vocabulary/newwordstore.h"
#include "vocabulary/services/vocabularyservices.h"
#include "words/knewwordstore.h"
#include "words/mainpage/wordmainpage.h"
#include "words/records/relearnword.h"
#include "words/records/wordlisttable.h"

namespace {

// The learning steps, then the tests, as the table's column pairs.
constexpr int kRecordTypes[8] = {0, 1, 2, 3, 10, 11, 12, 13};
constexpr const char* kRecordTitles[8] = {"认知", "词义", "拼写", "听写", "看义", "听测", "词义", "填空"};

constexpr const char* kEmptyCell = "<td style=\"width:8px\"></td>";

// For each type, the first cell shows R: green when the step counts as passed, red otherwise. The
// second cell shows E in red. A count under 1 leaves an empty 8-pixel cell instead. Example: R 3
// with S "K" is green at type 2 but red at type 11.
std::string RecordCells(const WordRounds& rounds, bool bKnown)
{
    std::string cells;
    for (int nType : kRecordTypes) {
        const ResultCounter counter = rounds.GetCounter(nType);
        // "K" (declared known) is a pass of a learning step but not of a test.
        const bool bPassed = counter.S == "P" || (nType < 10 && counter.S == "K");
        cells += counter.R >= 1 ? str::Format("<td style=\"width:8px;background:%s;font-size:12px\">%d</td>",
                                              bPassed ? "#0F0" : "#F00", counter.R)
                                : kEmptyCell;
        cells += counter.E >= 1 ? str::Format("<td style=\"width:8px;background:#F00;font-size:12px\">%d</td>", counter.E)
                                : kEmptyCell;
    }
    cells += bKnown ? "<td style=\"width:14px;text-align:center;font-size:12px\"><img src=\"Right.gif\" height=14 "
                      "hspace=0 width=14 align=absMiddle border=0/></td>"
                    : "<td style=\"width:14px\"></td>";
    return cells;
}

}  // namespace

std::u16string BuildDetailRecordTable(const WordInfoMap& words, const WordRoundsMap& rounds,
                                      const std::function<bool(const std::string&)>& isKnown, COLORREF crButton,
                                      COLORREF crPage)
{
    std::string titles;
    for (const char* pszTitle : kRecordTitles)
        titles += str::Format("<td class=\"td_LearnTitle\" colspan=2>%s</td>", pszTitle);
    titles += "<td class=\"td_LearnTitle\">掌握</td>";
    std::u16string html = AnsiToUnicode(kWordTableStart) + WordTableHeader(crButton, titles, "td_Command64");
    // The header and the mouse highlight both take the button colour; even rows take the page
    // colour.
    const WordTableColors colors{crButton, crButton, crPage};
    // nRow counts written rows from 1 for the index and the alternating colours, apart from the
    // map keys.
    int nRow = 0;
    for (const auto& [n, word] : words) {
        WordTableRow row{word.strWord, word.strPhonetic, word.strExplain, {}, {}};
        // isKnown is tested before it is called, so an empty function marks no word known.
        row.cells = AnsiToUnicode(RecordCells(FindWordRounds(rounds, word.strWord), isKnown && isKnown(word.strWord)));
        // The ids carry the map key n, not the row number, so OnHtmlCommand finds the word in
        // m_words even when keys skip.
        row.buttons = u"<td>" + WordTableButton("ReLearn:" + std::to_string(n), "重学", "重学这个单词") +
                      WordTableButton("IKnew:" + std::to_string(n), "已会", "已经学会这个单词了") + u"</td>";
        html += WordTableRowHtml(++nRow, row, colors);
    }
    return html + AnsiToUnicode(kWordTableEnd);
}

CWordDetailRecordDlg::CWordDetailRecordDlg(QWidget* pParent) : CSkinDialog(WordDetailRecordTemplate(), pParent)
{
    m_bShowOK = true;
    SetOKButtonText("全部重学");
    SetCancelButtonText("退出");
    OnMessage(WM_HTML_COMMAND, &CWordDetailRecordDlg::OnHtmlCommand);
    OnMessage(WM_SKIN_BUTTON, &CWordDetailRecordDlg::OnSkinButton);
}

CWordDetailRecordDlg::~CWordDetailRecordDlg() = default;

BOOL CWordDetailRecordDlg::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    CreateSkinButtons();
    ScaleForDpi();
    m_html.CreateFromControl(this, IDC_WORD_HTML, m_pWordMainPage ? m_pWordMainPage->GetMainWindow() : nullptr, FALSE);
    // The page reports "Init" once it has loaded; only then can the table be written.
    m_html.LoadPage(MakeResUrl("WordList.html"), "Init");
    return TRUE;
}

void CWordDetailRecordDlg::WriteTable()
{
    WordRoundsMap rounds;
    // Cleared first: without a main page the table has its header and no rows.
    m_words.clear();
    if (m_pWordMainPage)
        LoadStepWords(*m_pWordMainPage, m_words, rounds, -1, 0, FALSE);
    CKnewWordStore* pKnew = m_pWordMainPage ? m_pWordMainPage->Context().pKnewWordStore : nullptr;
    const auto isKnown = [pKnew](const std::string& strWord) { return pKnew && pKnew->IsKnown(strWord); };
    const SkinSettings& skin = GetSkinSettings();
    m_html.SetElementHtmlW("WordList", BuildDetailRecordTable(m_words, rounds, isKnown, skin.crButtonBK, skin.crPageBK));
}

const WordInfo* CWordDetailRecordDlg::WordAt(int n) const
{
    const auto it = m_words.find(n);
    return it == m_words.end() ? nullptr : &it->second;
}

LRESULT CWordDetailRecordDlg::OnHtmlCommand(WPARAM wParam, LPARAM)
{
    const auto* pCommand = reinterpret_cast<const std::string*>(wParam);
    if (!pCommand)
        return 0;
    const std::string& cmd = *pCommand;
    if (str::EqualsNoCase(cmd, "Init")) {
        m_bPageLoaded = true;
        m_html.SetBgColor(GetSkinSettings().crPageBK);
        m_html.m_bAllowMouseMove = TRUE;
        WriteTable();
    } else if (str::EqualsNoCase(str::Left(cmd, 14), "Click_Relearn:")) {
        // The number follows the 14-character prefix, so "Click_Relearn:3" looks up word 3. An
        // unknown number relearns nothing, but the table is still rewritten.
        if (const WordInfo* pWord = WordAt(str::ToInt(str::Mid(cmd, 14))); pWord && m_pWordMainPage) {
            WordBrief brief;
            brief.strWord = pWord->strWord;
            brief.strPhonetic = pWord->strPhonetic;
            brief.strExplain = pWord->strExplain;
            RelearnWord(m_pWordMainPage->Context(), m_pWordMainPage, brief);
        }
        WriteTable();
    } else if (str::EqualsNoCase(str::Left(cmd, 12), "Click_IKnew:")) {
        if (const WordInfo* pWord = WordAt(str::ToInt(str::Mid(cmd, 12))); pWord && m_pWordMainPage) {
            // Marks the word known in the known-word store, with an empty last field, and removes
            // it from the vocabulary's new words; either store may be absent.
            const WordInfo word = *pWord;
            if (CKnewWordStore* pKnew = m_pWordMainPage->Context().pKnewWordStore)
                pKnew->AddWord(word.strWord, word.strPhonetic, word.strExplain, "");
            if (CNewWordStore* pNewWords = Vocabulary().pNewWords)
                pNewWords->RemoveWord(word.strWord);
        }
        WriteTable();
    } else if (str::EqualsNoCase(str::Left(cmd, 13), "Click_Speech:")) {
        // The row id is "Speech:" and the percent-encoded word, so the 13-character prefix is cut
        // and the rest decoded.
        if (CVoxtrelCtrl* pSpeech = m_pWordMainPage ? m_pWordMainPage->Context().pSpeech : nullptr) {
            pSpeech->SetEnglishMaleVoice();
            pSpeech->Speak(WordFromCommand(cmd, 13), FALSE, FALSE, TRUE);
        }
    }
    return 0;
}

LRESULT CWordDetailRecordDlg::OnSkinButton(WPARAM wParam, LPARAM)
{
    // Only the OK button, labelled "全部重学", acts here.
    if (static_cast<int>(wParam) != ID_OK || !m_pWordMainPage)
        return 0;
    // Iterates a copy, so the loop stays valid if RelearnWord changes the main page's current
    // words.
    const WordInfoMap current = m_pWordMainPage->m_CurLearnWords;
    for (const auto& [n, word] : current) {
        WordBrief brief;
        brief.strWord = word.strWord;
        brief.strPhonetic = word.strPhonetic;
        brief.strExplain = word.strExplain;
        RelearnWord(m_pWordMainPage->Context(), m_pWordMainPage, brief);
    }
    return 0;
}
