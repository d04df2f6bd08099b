/*
 * Runs a film's dictation test inside an HTML page. The page reports clicks, focus changes and key
 * presses as text commands, and OnHtmlCommand routes each one to playing a line, grading, showing
 * the answers or storing the passed words. BuildDictationTest builds the test from the lines the
 * film page set. It fills m_answers, a map from blank number to right word, and every later step
 * walks that map: grading, the score, the right answers and the keyboard moves. The test is first
 * built when the page sends "Init", after the Show Chinese box has been set from the profile
 * section.
 */
#include "modules/film/dictation/mediaexaminedlg.h"

#include "common/system/filehelpers.h"
#include "common/text/texthelpers.h"
#include "platform/profile.h"
#include "platform/strutil.h"
#include "resources/film/filmtooldialogs.h"
#include "uikit/pages/pagemessages.h"
#include "uikit/skin/skinsettings.h"
#include "vocabulary/dictionaryindex.h"
#include "vocabulary/newwordstore.h"
#include "vocabulary/services/vocabularyservices.h"
#include "words/knewwordstore.h"
#include "words/sounds/wordsounds.h"

#include <QApplication>
#include <QCursor>

namespace {

constexpr char kSection[] = "MediaTest";
constexpr char kHelpTopic[] = "Html/media/test.html";
// These are the marks that CheckAnswer writes into a blank's Image element.
constexpr char kRightPicture[] = "<IMG src=\"Right.gif\" height=18 hspace=1 width=18 align=absMiddle border=0 />";
constexpr char kErrorPicture[] = "<IMG src=\"Error.gif\" height=18 hspace=1 width=18 align=absMiddle border=0 />";

// Tests a page command's prefix with case ignored; a text shorter than the prefix never matches,
// so nothing past its end is read.
bool StartsWithNoCase(const std::string& strText, std::string_view prefix)
{
    return strText.size() >= prefix.size() && str::EqualsNoCase(std::string_view(strText).substr(0, prefix.size()), prefix);
}

// Gives the id of blank k's input in the page, e.g. "Answer3" for blank 3; it uses the same
// numbering as the keys of m_answers.
std::string AnswerId(int k)
{
    return str::Format("Answer%d", k);
}

}  // namespace

CMediaExamineDlg::CMediaExamineDlg(QWidget* pParent) : CSkinDialog(MediaExamineTemplate(), pParent)
{
    m_strCancelText = "退出";
    // Every command the page sends arrives as WM_HTML_COMMAND and is dispatched by OnHtmlCommand.
    OnMessage(WM_HTML_COMMAND, &CMediaExamineDlg::OnHtmlCommand);
}

void CMediaExamineDlg::SetStores(CDictionaryIndex* pMainDict, CNewWordStore* pNewWords, CKnewWordStore* pKnown)
{
    m_pMainDict = pMainDict;
    m_pNewWords = pNewWords;
    m_pKnown = pKnown;
}

BOOL CMediaExamineDlg::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    CreateSkinButtons();
    ScaleForDpi();
    m_bPageLoaded = false;
    m_bClosedSent = false;
    m_html.CreateFromControl(this, IDC_EXAMINE_HTML, nullptr, FALSE);
    // The page is loaded with the command "Init", which OnHtmlCommand answers with OnPageLoaded;
    // the test is not built before that.
    m_html.LoadPage(MakeResUrl("MediaExamine.html"), "Init");
    return TRUE;
}

void CMediaExamineDlg::TellFilmPageClosed()
{
    // OnCancel and OnCloseButton both come here, and the flag keeps the film page from being told
    // twice; the flag is set even when there is no film page.
    if (m_pFilmPage && !m_bClosedSent)
        m_pFilmPage->SendMessage(WM_EXAMINE_CLOSED, 0, 0);
    m_bClosedSent = true;
}

void CMediaExamineDlg::OnCancel()
{
    TellFilmPageClosed();
    CSkinDialog::OnCancel();
}

void CMediaExamineDlg::OnCloseButton()
{
    TellFilmPageClosed();
    CSkinDialog::OnCloseButton();
}

BOOL CMediaExamineDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN)
        return CSkinDialog::PreTranslateMessage(pMsg);
    switch (pMsg->wParam) {
    case VK_RETURN:
    // Enter and Down both move forward, so Enter on the last blank checks the test (see
    // MoveAnswerFocus); returning TRUE keeps the key from reaching the dialog.
    case VK_DOWN: MoveAnswerFocus(1); return TRUE;
    case VK_UP: MoveAnswerFocus(-1); return TRUE;
    // The test is long work: Esc must not throw it away.
    case VK_ESCAPE: return TRUE;
    default: return CSkinDialog::PreTranslateMessage(pMsg);
    }
}

LRESULT CMediaExamineDlg::OnHtmlCommand(WPARAM wParam, LPARAM)
{
    // wParam carries a pointer to the command text; a null pointer is ignored.
    const auto* pCommand = reinterpret_cast<const std::string*>(wParam);
    if (!pCommand)
        return 0;
    const std::string& cmd = *pCommand;
    if (str::EqualsNoCase(cmd, "Init")) {
        OnPageLoaded();
    } else if (str::EqualsNoCase(cmd, "HowToKeyPoint") || str::EqualsNoCase(cmd, "HowToNewWord")) {
        if (Vocabulary().showHelp)
            Vocabulary().showHelp(kHelpTopic);
    } else if (StartsWithNoCase(cmd, "Click_SkipToIndex:") || StartsWithNoCase(cmd, "Click_SpeechIndex:")) {
        // Both prefixes are 18 characters long, so the rest is the line's start time in
        // milliseconds, e.g. "Click_SpeechIndex:12500" plays the line keyed 12500.
        PlayLine(str::ToInt(cmd.substr(18)));
    } else if (StartsWithNoCase(cmd, "TextGetFocus_")) {
        m_nCurrentBlank = str::ToInt(str::Mid(cmd, 19));
    } else if (StartsWithNoCase(cmd, "TextKeyPress")) {
        PlayWordSound(kKeySound);
    } else if (str::EqualsNoCase(cmd, "Click_CheckAnswer")) {
        CheckAnswers();
    } else if (str::EqualsNoCase(cmd, "Click_RightAnswer")) {
        ShowRightAnswers();
    } else if (str::EqualsNoCase(cmd, "Click_chk_ShowChinese")) {
        // The choice is stored in the profile and the test is rebuilt, since the Chinese text is
        // part of the built HTML; the rebuild also resets the score and the current blank.
        WritePrivateProfileString(kSection, "ShowChinese", m_html.IsElementChecked("chk_ShowChinese") ? "1" : "0",
                                  GetIniPath());
        BuildTest();
    } else if (str::EqualsNoCase(cmd, "Click_SetRightAnswerAsKnew")) {
        SetPassedWordsKnown();
    } else if (StartsWithNoCase(cmd, "Focus_Answer")) {
        // "Focus_Answer" is 12 characters long, so the rest is the blank number, e.g.
        // "Focus_Answer4" makes blank 4 current.
        m_nCurrentBlank = str::ToInt(cmd.substr(12));
    }
    return 0;
}

void CMediaExamineDlg::OnPageLoaded()
{
    m_html.SetBgColor(GetSkinSettings().crPageBK);
    // The box is checked when the profile holds no value; BuildTest then reads the box from the
    // page.
    m_html.SetElementChecked("chk_ShowChinese", GetPrivateProfileInt(kSection, "ShowChinese", 1, GetIniPath()) != 0);
    m_bPageLoaded = true;
    BuildTest();
}

void CMediaExamineDlg::PlayLine(int nStartMs)
{
    const auto it = m_mapLines.find(nStartMs);
    // nStartMs must be a key of the lines given; an unknown time, or no film page, plays nothing.
    if (it == m_mapLines.end() || !m_pFilmPage)
        return;
    // The film page is given the line's range as a start and an end in milliseconds.
    m_pFilmPage->SendMessage(WM_PLAY_RANGE, static_cast<WPARAM>(nStartMs), static_cast<LPARAM>(it->second.nEnd));
}

void CMediaExamineDlg::BuildTest()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    DictationStyle style;
    style.bShowChinese = m_html.IsElementChecked("chk_ShowChinese") != FALSE;
    style.strBlankColor = ColorToHtml(GetSkinSettings().crPageBK);
    // Without a new-word store no word counts as a book word, so only the key lines are asked.
    const auto isNewWord = [this](const std::string& strWord) { return m_pNewWords && m_pNewWords->Contains(strWord); };
    const std::string strTest = BuildDictationTest(m_mapLines, style, isNewWord, m_answers);
    // An empty test leaves the page's question area as it was.
    if (!strTest.empty())
        m_html.SetElementHtml("Question", strTest);
    // Grading and keyboard moves start again from blank 0 with an empty score.
    m_nCurrentBlank = 0;
    m_score = DictationScore{};
    QApplication::restoreOverrideCursor();
}

std::string CMediaExamineDlg::TypedAnswer(int k)
{
    std::string strTyped;
    m_html.GetElementValue(AnswerId(k), strTyped);
    // Surrounding spaces are dropped before the answer is graded or looked up.
    return str::Trim(strTyped);
}

DictationGrade CMediaExamineDlg::CheckAnswer(int k)
{
    const auto it = m_answers.find(k);
    // A blank number with no right word counts as empty and leaves the page as it is.
    if (it == m_answers.end())
        return DictationGrade::Empty;
    const DictationGrade grade = GradeDictationAnswer(TypedAnswer(k), it->second);
    switch (grade) {
    case DictationGrade::Empty:
        m_html.SetElementHtml(str::Format("Image%d", k), "");
        m_html.SetElementText(str::Format("RightAnswer%d", k), "");
        break;
    case DictationGrade::Right:
        m_html.SetElementHtml(str::Format("Image%d", k), kRightPicture);
        m_html.SetElementText(str::Format("RightAnswer%d", k), "");
        break;
    case DictationGrade::Wrong:
        m_html.SetElementHtml(str::Format("Image%d", k), kErrorPicture);
        // A wrong answer shows the right word in brackets beside the blank, e.g. "[river]"; an
        // empty or right answer clears that text, so an earlier check's marks do not linger.
        m_html.SetElementText(str::Format("RightAnswer%d", k), "[" + it->second + "]");
        break;
    }
    return grade;
}

void CMediaExamineDlg::CheckAnswers()
{
    // The marks and the score come from the same grading, so they always agree.
    m_score = DictationScore{};
    for (const auto& [k, strWord] : m_answers) {
        switch (CheckAnswer(k)) {
        case DictationGrade::Empty: ++m_score.nEmpty; break;
        case DictationGrade::Right: ++m_score.nRight; break;
        case DictationGrade::Wrong: ++m_score.nWrong; break;
        }
    }
    m_html.SetElementTextInt("RightCount", m_score.nRight);
    m_html.SetElementTextInt("ErrorCount", m_score.nWrong);
    m_html.SetElementTextInt("NullCount", m_score.nEmpty);
    // With the current blank set before the first, the next Enter or Down lands on blank 0;
    // meanwhile focus moves to the check button.
    m_nCurrentBlank = kBeforeFirstBlank;
    m_html.FocusElement("CheckAnswer");
}

void CMediaExamineDlg::ShowRightAnswers()
{
    // Fills each input with its right word without grading, so the marks and the score stay as the
    // last check left them.
    for (const auto& [k, strWord] : m_answers)
        m_html.SetElementValue(AnswerId(k), strWord);
}

void CMediaExamineDlg::SetPassedWordsKnown()
{
    if (!m_pMainDict)
        return;
    for (const auto& [k, strWord] : m_answers) {
        const std::string strTyped = TypedAnswer(k);
        // Only a word typed right counts as passed; a wrong answer leaves both lists alone.
        if (GradeDictationAnswer(strTyped, strWord) != DictationGrade::Right)
            continue;
        // The typed word counts only when the main dictionary's entry found for it is that same
        // word, case ignored; a word the dictionary does not hold is skipped.
        m_pMainDict->Lookup(strTyped);
        const WordInfo entry = m_pMainDict->CurrentEntry();
        if (!str::EqualsNoCase(entry.strWord, strTyped))
            continue;
        if (m_pKnown)
            m_pKnown->AddWord(entry.strWord, entry.strPhonetic, entry.strExplain, "");
        if (m_pNewWords)
            m_pNewWords->RemoveWord(entry.strWord);
    }
}

void CMediaExamineDlg::MoveAnswerFocus(int nDirection)
{
    const int nBlanks = static_cast<int>(m_answers.size());
    if (nDirection < 0) {
        m_nCurrentBlank = PreviousDictationBlank(m_nCurrentBlank, nBlanks);
    } else {
        bool bCheck = false;
        // With 5 blanks, moving on from blank 4 sets bCheck, so the test is checked instead of the
        // focus moving.
        m_nCurrentBlank = NextDictationBlank(m_nCurrentBlank, nBlanks, bCheck);
        if (bCheck) {
            CheckAnswers();
            return;
        }
    }
    // After a check the current blank can be kBeforeFirstBlank, so focus is given only to a blank
    // number from 0 to nBlanks-1.
    if (m_nCurrentBlank >= 0 && m_nCurrentBlank < nBlanks)
        m_html.FocusElement(AnswerId(m_nCurrentBlank));
}
