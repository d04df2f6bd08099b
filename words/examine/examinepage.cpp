/*
 * Runs a word test page under the word main page. It has a title view showing counts and options,
 * and a sheet view whose questions m_sheet builds from the step's words. Activation loads the step
 * words and asks for a sheet, which is built only once both views have reported loaded ("Init1"
 * and "Init2"), since either can finish first. Page events arrive as command strings in
 * OnHtmlCommand. Typing keeps the set of answered questions current, and each question is graded
 * once: one by one on Enter, an arrow key or a choice click, or all together at hand-in. Grading
 * records a pass or failure through the main page and moves the word into or out of the known,
 * new-word and error stores. Options live in the [Examine] section of the main page's ini file.
 */
#include "words/examine/examinepage.h"

#include "common/system/filehelpers.h"
#include "common/text/texthelpers.h"
#include "common/wrappers/voxtrelctrl.h"
#include "platform/profile.h"
#include "platform/strutil.h"
#include "uikit/pages/pagemessages.h"
#include "vocabulary/dictionaryindex.h"
#include "vocabulary/newwordstore.h"
#include "vocabulary/services/vocabularyservices.h"
#include "words/knewwordstore.h"
#include "words/mainpage/wordmainpage.h"
#include "words/sounds/wordsounds.h"
#include "words/worderrorstore.h"

namespace {

constexpr int IDC_SHEET_VIEW = 1007;
constexpr int IDC_TITLE_VIEW = 1054;
// OnSize gives the title view 55 pixels, not the 28 of the template; the template only places the
// placeholders the views replace.
constexpr int kTitleHeight = 55;
constexpr const char* kSection = "Examine";

constexpr const char* kRightMark =
    "<img src=\"Right.gif\" height=18 hspace=3 width=18 align=absMiddle border=0 />";
constexpr const char* kWrongMark =
    "<img src=\"Error.gif\" height=18 hspace=3 width=18 align=absMiddle border=0 />";

const DlgTemplate& ExaminePageTemplate()
{
    static const DlgTemplate tmpl = {CExaminePage::IDD,
                                     "",
                                     430,
                                     280,
                                     "宋体",
                                     9,
                                     DlgStyle::Child,
                                     {{DlgCtrlKind::Placeholder, IDC_TITLE_VIEW, {0, 0, 430, 28}, "", 0, ""},
                                      {DlgCtrlKind::Placeholder, IDC_SHEET_VIEW, {0, 28, 430, 252}, "", 0, ""}}};
    return tmpl;
}

// Compares only the first strlen(pszPrefix) characters, ignoring case; a shorter text never
// matches.
bool StartsWithNoCase(const std::string& text, const char* pszPrefix)
{
    const std::size_t n = std::char_traits<char>::length(pszPrefix);
    return text.size() >= n && str::EqualsNoCase(std::string_view(text).substr(0, n), pszPrefix);
}

// Question 3, blank 2 gives "Answer3.2"; OnHtmlCommand parses this same shape back out of
// "TextGetFocus_Answer3.2".
std::string BoxId(int nQuestion, int nBlank)
{
    return str::Format("Answer%d.%d", nQuestion, nBlank);
}

}  // namespace

CExaminePage::CExaminePage(QWidget* pParent) : CPropertyPageEx2(ExaminePageTemplate(), pParent)
{
    OnMessage(WM_SIZE, &CExaminePage::OnSize);
    OnMessage(WM_HTML_COMMAND, &CExaminePage::OnHtmlCommand);
    OnMessage(WM_PAGE_ACTIVATE, &CExaminePage::OnPageActivate);
}

CExaminePage::~CExaminePage() = default;

BOOL CExaminePage::OnInitDialog()
{
    CPropertyPageEx2::OnInitDialog();
    // Where m_pParent is tested below, a null main page leaves the page without an ini path,
    // speech, dictionary, stores or step words.
    m_pParent = FindWordMainPage(this);
    m_titleView.CreateFromControl(this, IDC_TITLE_VIEW, nullptr, FALSE);
    // OnHtmlCommand treats "Init1" as the title view having loaded and "Init2" as the sheet view
    // having loaded.
    m_titleView.LoadPage(MakeResUrl("ExamineTitle.html"), "Init1");
    m_sheetView.CreateFromControl(this, IDC_SHEET_VIEW, nullptr, FALSE);
    m_sheetView.LoadPage(MakeResUrl("Examine.html"), "Init2");
    return TRUE;
}

LRESULT CExaminePage::OnSize(WPARAM, LPARAM)
{
    // Sizes are held to at least 1, and each view is placed only when its m_pParentDlg is set.
    const int w = std::max(1, width() - 1);
    if (m_titleView.m_pParentDlg)
        m_titleView.setGeometry(0, 0, w, kTitleHeight);
    if (m_sheetView.m_pParentDlg)
        m_sheetView.setGeometry(0, kTitleHeight, w, std::max(1, height() - kTitleHeight - 1));
    return 0;
}

std::string CExaminePage::IniPath() const
{
    return m_pParent ? m_pParent->Context().strIniPath : std::string();
}

LRESULT CExaminePage::OnPageActivate(WPARAM, LPARAM lParam)
{
    // lParam is the sub-mode of the activation; ExamineKindOfSubMode turns it into the test kind
    // and is also given the current kind.
    m_nTestKind = ExamineKindOfSubMode(static_cast<int>(lParam), m_nTestKind);
    if (m_pParent)
        LoadStepWords(*m_pParent, m_stepWords, m_results, m_nTestKind, 0, TRUE);
    m_nCurQuestion = 1;
    m_nCurBlank = 1;
    if (m_pParent && m_pParent->Context().pSpeech)
        m_pParent->Context().pSpeech->SetEnglishVoice(m_nVoice);
    // A sheet is built on every activation. If a view is still loading, this flag lets its later
    // "Init" command build the sheet instead.
    m_bSheetPending = true;
    ShowSheetWhenLoaded();
    return 0;
}

// The page may be activated before its views have loaded; the sheet then waits for them.
void CExaminePage::ShowSheetWhenLoaded()
{
    if (!m_bSheetPending || !IsPageLoaded())
        return;
    m_bSheetPending = false;
    BuildSheet();
}

void CExaminePage::BuildSheet()
{
    CDictionaryIndex* pDict = m_pParent ? m_pParent->Context().pMainDict : nullptr;
    // The dictionary keeps the result of Lookup as its current entry, so the two calls must run in
    // this order. With no dictionary, the lookup returns an empty WordInfo.
    const CExamineSheet::DictionaryLookup lookup = [pDict](const std::string& strWord) {
        if (!pDict)
            return WordInfo();
        pDict->Lookup(strWord);
        return pDict->CurrentEntry();
    };
    // Build takes the pool by reference, so a static empty map is used when there is no main page.
    static const WordInfoMap kNoPool;
    const std::string html = m_sheet.Build(m_nTestKind, m_nChoiceType, m_stepWords,
                                           m_pParent ? m_pParent->ChoicePool : kNoPool, lookup);
    m_sheetView.SetElementHtml("Question", html);
    if (m_pParent)
        ShowLessonTitle(*m_pParent, &m_titleView, m_sheet.QuestionCount());
    // A new sheet clears the counts and the answered set before SetCounts, so the title shows 0
    // right, 0 wrong and every question unfilled.
    m_nRightCount = 0;
    m_nErrorCount = 0;
    m_answered.clear();
    m_sheetView.SetElementText("Result", "");
    SetCounts();
    m_nCurQuestion = 1;
    m_nCurBlank = 1;
    // With a blank count of 1, MoveFocus(0) skips the next-blank step and focuses blank 1 of
    // QuestionAtOrAfter(1), after loading that question's own blank count.
    m_nBlankCount = 1;
    // A sentence with several gaps starts in its first gap.
    if (m_sheet.QuestionCount() > 0)
        MoveFocus(0);
}

void CExaminePage::SetCounts()
{
    m_titleView.SetElementText("RightCount", IntToString(m_nRightCount));
    m_titleView.SetElementText("ErrorCount", IntToString(m_nErrorCount));
    // The answered set never holds a graded question, so nothing is counted twice. For example, 20
    // questions with 5 right, 2 wrong and 3 typed but ungraded leave 10.
    const int nUnanswered = m_sheet.QuestionCount() - m_nRightCount - m_nErrorCount - static_cast<int>(m_answered.size());
    m_titleView.SetElementText("NullCount", IntToString(std::max(0, nUnanswered)));
}

void CExaminePage::OnTitleLoaded()
{
    m_bTitleLoaded = true;
    // For traditional characters, the title page's own "GB2Big5" script runs once the page has
    // loaded.
    if (m_pParent && m_pParent->Context().bTraditional)
        m_titleView.ExecFuncNoArgs("GB2Big5", nullptr);
    const std::string strIni = IniPath();
    // Each of the three options defaults to on when the ini file has no value for it.
    m_bPassAll = GetPrivateProfileInt(kSection, "SetKnewWordAfterPassAllTest", 1, strIni) ? TRUE : FALSE;
    m_bOneByOne = GetPrivateProfileInt(kSection, "ExamineOneByOne", 1, strIni) ? TRUE : FALSE;
    m_bOpenVoice = GetPrivateProfileInt(kSection, "OpenVoice", 1, strIni) ? TRUE : FALSE;
    m_titleView.SetElementChecked("chk_SetKnewWordAfterPassAllTest", m_bPassAll);
    m_titleView.SetElementChecked("chk_ExamineOneByOne", m_bOneByOne);
    m_titleView.SetElementChecked("chk_OpenVoice", m_bOpenVoice);
}

LRESULT CExaminePage::OnHtmlCommand(WPARAM wParam, LPARAM)
{
    // wParam carries a pointer to the command string, which is read only during this call.
    const auto* pCommand = reinterpret_cast<const std::string*>(wParam);
    if (!pCommand)
        return 0;
    const std::string& cmd = *pCommand;
    const std::string strIni = IniPath();
    if (str::EqualsNoCase(cmd, "Init1")) {
        OnTitleLoaded();
        ShowSheetWhenLoaded();
    } else if (str::EqualsNoCase(cmd, "Init2")) {
        m_bSheetLoaded = true;
        // ChoiceType is 1 only when the ini file holds exactly 1; every other value becomes 0. It
        // is read before the sheet is built because Build uses it.
        m_nChoiceType = GetPrivateProfileInt(kSection, "ChoiceType", 0, strIni) == 1 ? 1 : 0;
        ShowSheetWhenLoaded();
    } else if (str::EqualsNoCase(cmd, "Click_chk_OpenVoice")) {
        m_bOpenVoice = m_titleView.IsElementChecked("chk_OpenVoice");
        WritePrivateProfileString(kSection, "OpenVoice", m_bOpenVoice ? "1" : "0", strIni);
    } else if (StartsWithNoCase(cmd, "Speech")) {
        // "Speech" is 6 characters long, so "Speech4" speaks the word of question 4.
        Speak(m_sheet.WordOf(str::ToInt(cmd.substr(6))).strWord);
    } else if (StartsWithNoCase(cmd, "TextGetFocus_")) {
        // "Answer<question>.<box>"
        const std::string strId = cmd.substr(13);
        if (!StartsWithNoCase(strId, "Answer"))
            return 0;
        // "TextGetFocus_" is 13 characters and "Answer" is 6, so "TextGetFocus_Answer3.2" gives
        // the parts "3" and "2".
        const std::vector<std::string> parts = str::Split(strId.substr(6), '.');
        if (parts.size() != 2 || !m_sheet.HasQuestion(str::ToInt(parts[0])))
            return 0;
        // The box left may have been filled without a key (pasted, or by an input method).
        if (m_sheet.HasQuestion(m_nCurQuestion))
            UpdateAnswered(m_nCurQuestion);
        m_nCurQuestion = str::ToInt(parts[0]);
        m_nCurBlank = std::max(1, str::ToInt(parts[1]));
        m_nBlankCount = m_sheet.BlankCount(m_nCurQuestion);
        // In the sound test, the word is spoken each time one of its boxes gains focus.
        if (m_nTestKind == kExamineSound)
            Speak(m_sheet.WordOf(m_nCurQuestion).strWord);
    } else if (str::EqualsNoCase(cmd, "Click_CheckAnswer")) {
        CheckAllAnswers();
    } else if (str::EqualsNoCase(cmd, "Click_chk_ExamineOneByOne")) {
        m_bOneByOne = m_titleView.IsElementChecked("chk_ExamineOneByOne");
        WritePrivateProfileString(kSection, "ExamineOneByOne", m_bOneByOne ? "1" : "0", strIni);
    } else if (str::EqualsNoCase(cmd, "Click_chk_SetKnewWordAfterPassAllTest")) {
        m_bPassAll = m_titleView.IsElementChecked("chk_SetKnewWordAfterPassAllTest");
        WritePrivateProfileString(kSection, "SetKnewWordAfterPassAllTest", m_bPassAll ? "1" : "0", strIni);
    } else if (StartsWithNoCase(cmd, "Click_Answer")) {
        // "Click_Answer<question>_<slot>"
        const std::vector<std::string> parts = str::Split(cmd.substr(12), '_');
        const int nQuestion = parts.size() == 2 ? str::ToInt(parts[0]) : 0;
        const int nSlot = parts.size() == 2 ? str::ToInt(parts[1]) : -1;
        // A graded question keeps the answer it was graded on: another letter in its box
        // would stand beside the cross as if the right answer had been marked wrong.
        if (!m_sheet.HasQuestion(nQuestion) || nSlot < 0 || nSlot > 3 || m_sheet.IsGraded(nQuestion))
            return 0;
        m_nCurQuestion = nQuestion;
        m_sheetView.SetElementValue(BoxId(nQuestion, 1), std::string(1, static_cast<char>('A' + nSlot)));
        // One by one, the click grades the question at once; otherwise it only counts the question
        // as answered.
        if (m_bOneByOne)
            CheckAnswer(nQuestion);
        else
            UpdateAnswered(nQuestion);
    } else if (StartsWithNoCase(cmd, "TextKeyPress")) {
        PlaySoundIfOn(kKeySound);
    } else if (StartsWithNoCase(cmd, "TextKeyUp_Answer")) {
        // "TextKeyUp_Answer" is 16 characters long, so "TextKeyUp_Answer3.2" updates question 3.
        UpdateAnswered(str::ToInt(str::Split(cmd.substr(16), '.').front()));
    } else if (str::EqualsNoCase(cmd, "Click_ReLearn")) {
        Relearn();
    } else if (StartsWithNoCase(cmd, "RadioClick_ChoiceType_radio")) {
        // A command ending in '1' selects type 1 and anything else selects 0. Rebuilding the sheet
        // replaces its questions and resets the counts.
        m_nChoiceType = cmd.back() == '1' ? 1 : 0;
        WritePrivateProfileString(kSection, "ChoiceType", IntToString(m_nChoiceType), strIni);
        BuildSheet();
    } else if (str::EqualsNoCase(cmd, "Click_SelectBook")) {
        if (m_pParent) {
            // The command is passed to the main page as a local copy; SendMessage returns only
            // after the main page has handled it.
            std::string strForward = cmd;
            m_pParent->SendMessage(WM_HTML_COMMAND, reinterpret_cast<WPARAM>(&strForward), 0);
        }
    }
    return 0;
}

std::string CExaminePage::TypedAnswer(int nQuestion)
{
    // Reads each blank of the question, from 1 to BlankCount, trims it and joins the results with
    // JoinTypedAnswer; a non-empty result means the question counts as answered.
    std::vector<std::string> boxes;
    for (int b = 1; b <= m_sheet.BlankCount(nQuestion); ++b) {
        std::string strValue;
        m_sheetView.GetElementValue(BoxId(nQuestion, b), strValue);
        boxes.push_back(str::Trimmed(strValue));
    }
    return JoinTypedAnswer(boxes);
}

void CExaminePage::UpdateAnswered(int nQuestion)
{
    if (!m_sheet.HasQuestion(nQuestion) || m_sheet.IsGraded(nQuestion))
        return;
    const bool bAnswered = !TypedAnswer(nQuestion).empty();
    // The title is redrawn only when the answered state of the question actually changes.
    if (bAnswered == (m_answered.count(nQuestion) != 0))
        return;
    if (bAnswered)
        m_answered.insert(nQuestion);
    else
        m_answered.erase(nQuestion);
    SetCounts();
}

void CExaminePage::CheckAnswer(int nQuestion)
{
    if (!m_sheet.HasQuestion(nQuestion) || m_sheet.IsGraded(nQuestion))
        return;
    GradeQuestion(nQuestion);
    SetCounts();
    // Focus goes to the question's last blank, so a following MoveFocus(+1) leaves the question
    // instead of stepping through its blanks.
    FocusBox(nQuestion, m_sheet.BlankCount(nQuestion));
}

void CExaminePage::GradeQuestion(int nQuestion)
{
    if (!m_sheet.HasQuestion(nQuestion) || m_sheet.IsGraded(nQuestion))
        return;
    const std::string strTyped = TypedAnswer(nQuestion);
    m_answered.erase(nQuestion);
    // An empty answer leaves the question ungraded, so it can still be filled in and checked
    // later.
    if (!strTyped.empty()) {
        const WordInfo word = m_sheet.WordOf(nQuestion);
        const bool bRight = IsRightExamineAnswer(strTyped, m_sheet.Expected(nQuestion));
        // The question is marked graded before the stores change, so it is counted and recorded
        // only once.
        m_sheet.MarkGraded(nQuestion);
        if (bRight) {
            GradeRight(word);
            ++m_nRightCount;
        } else {
            GradeWrong(word);
            ++m_nErrorCount;
        }
        m_sheetView.SetElementHtml(str::Format("Image%d", nQuestion), bRight ? kRightMark : kWrongMark);
        // The expected answer is shown beside the mark for right answers as well as wrong ones.
        m_sheetView.SetElementText(str::Format("RightAnswer%d", nQuestion), m_sheet.Expected(nQuestion));
    }
}

void CExaminePage::GradeRight(const WordInfo& word)
{
    WordRounds record;
    // Under the lesson's spelling, the key under which the step loaded the word's rounds:
    // "Monday" must find its earlier kinds when it is checked for becoming known.
    if (m_pParent)
        RecordTestResult(*m_pParent, record, word.strWord, m_results, m_nTestKind, "P");
    // Without "pass all", every right answer makes the word known; with it, only when
    // PassedAllKinds holds. The known word also leaves the vocabulary's new-word list.
    if ((!m_bPassAll || PassedAllKinds(word)) && m_pParent) {
        if (CKnewWordStore* pKnew = m_pParent->Context().pKnewWordStore)
            pKnew->AddWord(word.strWord, word.strPhonetic, word.strExplain, "");
        if (CNewWordStore* pNewWords = Vocabulary().pNewWords)
            pNewWords->RemoveWord(word.strWord);
    }
    if (m_bOneByOne)
        PlaySoundIfOn(kRightSound);
}

void CExaminePage::GradeWrong(const WordInfo& word)
{
    // A wrong answer removes the word from the known store, records an "E" result and adds the
    // word to the error store under the current test kind.
    if (m_pParent) {
        if (CKnewWordStore* pKnew = m_pParent->Context().pKnewWordStore)
            pKnew->RemoveWord(word.strWord);
        WordRounds record;
        RecordTestResult(*m_pParent, record, word.strWord, m_results, m_nTestKind, "E");
        if (CWordErrorStore* pErrors = m_pParent->Context().pWordErrorStore)
            pErrors->AddError(word.strWord, word.strPhonetic, word.strExplain, m_nTestKind);
    }
    if (m_bOneByOne)
        PlaySoundIfOn(kWrongSound);
}

// With "pass all" a word is known once it passed every kind that can ask it: the typed
// kinds and the choice, and the sentence test when the dictionary has sentences for
// it. A phrase that the typed kinds leave out needs the choice alone.
bool CExaminePage::PassedAllKinds(const WordInfo& word)
{
    const WordRounds record = FindWordRounds(m_results, word.strWord);
    WordInfo probe = word;
    // LearnAll comes from the [Word] section, defaulting to on. When it is off, a phrase needs
    // only its last choice result to pass.
    const bool bLearnAll = GetPrivateProfileInt("Word", "LearnAll", 1, IniPath()) != 0;
    if (!bLearnAll && MarkPhraseItem(probe))
        return IsLastResultPassed(record, kExamineChoice);
    for (int nKind : {kExamineMeaning, kExamineSound, kExamineChoice})
        if (!IsLastResultPassed(record, nKind))
            return false;
    bool bHasSentences = false;
    // The word counts as having sentences if DictExampleMap holds it in any letter case.
    for (const auto& [strWord, examples] : m_pParent->DictExampleMap)
        bHasSentences = bHasSentences || str::EqualsNoCase(strWord, word.strWord);
    // Example: a word that passed meaning, sound and choice and has no sentences counts as passed.
    return !bHasSentences || IsLastResultPassed(record, kExamineSentence);
}

// The sheet is handed in: every question is graded where it stands, and the learner is
// taken back to the top, where the score waits, rather than left at the last box.
void CExaminePage::CheckAllAnswers()
{
    // Questions are graded in the sheet's order. GradeQuestion skips those already graded and
    // those left empty.
    for (int nQuestion : m_sheet.Questions())
        GradeQuestion(nQuestion);
    SetCounts();
    m_nCurQuestion = 1;
    m_nCurBlank = 1;
    m_nBlankCount = 1;
    if (m_sheet.QuestionCount() > 0)
        ShowHandInResult();
}

void CExaminePage::ShowHandInResult()
{
    // After every question has gone through GradeQuestion, the answered set is empty, so the
    // ungraded rest are exactly the questions left blank.
    const int nFirst = m_sheet.QuestionAtOrAfter(1);
    m_nBlankCount = m_sheet.BlankCount(nFirst);
    FocusBox(nFirst, 1);
    const int nUnanswered = m_sheet.QuestionCount() - m_nRightCount - m_nErrorCount;
    m_sheetView.ExecFuncOneArg(
        "ShowResult",
        str::Format("已交卷：答对 %d 题，答错 %d 题，未填 %d 题", m_nRightCount, m_nErrorCount, std::max(0, nUnanswered)),
        nullptr);
}

void CExaminePage::FocusBox(int nQuestion, int nBlank)
{
    m_nCurQuestion = nQuestion;
    m_nCurBlank = nBlank;
    // The keys must reach the sheet, not whatever had the focus before (the search box of
    // the tool bar when the page was chosen from it).
    if (isVisible())
        m_sheetView.setFocus(Qt::OtherFocusReason);
    m_sheetView.FocusElement(BoxId(nQuestion, nBlank));
}

void CExaminePage::MoveFocus(int nDirection)
{
    // Inside a question with several blanks, any move, even upward, goes to the next blank first.
    if (m_nCurBlank < m_nBlankCount) {
        FocusBox(m_nCurQuestion, m_nCurBlank + 1);
        return;
    }
    m_nCurBlank = 1;
    m_nBlankCount = 1;
    int nTarget = 0;
    if (nDirection < 0) {
        nTarget = m_sheet.PreviousQuestion(m_nCurQuestion);
    } else if (nDirection > 0) {
        nTarget = m_sheet.NextQuestion(m_nCurQuestion);
        // Moving forward past the last question hands the sheet in. Moving up from the first
        // question finds no target, so the focus stays where it is, but the blank tracking has
        // already been reset to 1.
        if (nTarget == 0) {
            CheckAllAnswers();
            return;
        }
    } else {
        nTarget = m_sheet.QuestionAtOrAfter(m_nCurQuestion);
    }
    if (nTarget == 0)
        return;
    m_nBlankCount = m_sheet.BlankCount(nTarget);
    FocusBox(nTarget, 1);
}

BOOL CExaminePage::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN) {
        switch (pMsg->wParam) {
        case VK_RETURN:
        case VK_DOWN:
        case VK_UP:
            // One by one, Enter or an arrow key in the last blank grades the question before the
            // focus moves. These keys and Escape are consumed here, so the view never receives
            // them.
            if (m_bOneByOne && m_nCurBlank >= m_nBlankCount)
                CheckAnswer(m_nCurQuestion);
            MoveFocus(pMsg->wParam == VK_UP ? -1 : +1);
            return TRUE;
        case VK_ESCAPE: return TRUE;
        default: break;
        }
    }
    return CPropertyPageEx2::PreTranslateMessage(pMsg);
}

void CExaminePage::Relearn()
{
    if (!m_pParent)
        return;
    WordInfoMap words;
    // A question goes back to learning when what is typed now is empty or wrong. Its graded state
    // plays no part, so blank ungraded questions are included. The words are numbered from 1 and
    // handed to the relearn hook, if one is set.
    for (int nQuestion : m_sheet.Questions()) {
        const std::string strTyped = TypedAnswer(nQuestion);
        if (strTyped.empty() || !IsRightExamineAnswer(strTyped, m_sheet.Expected(nQuestion)))
            words.emplace(static_cast<int>(words.size()) + 1, m_sheet.WordOf(nQuestion));
    }
    if (m_pParent->Hooks().relearnWords)
        m_pParent->Hooks().relearnWords(*m_pParent, words);
}

void CExaminePage::Speak(const std::string& strText)
{
    // Empty text is never sent to the speech engine.
    if (m_pParent && m_pParent->Context().pSpeech && !strText.empty())
        m_pParent->Context().pSpeech->Speak(strText, FALSE, FALSE, TRUE);
}

void CExaminePage::PlaySoundIfOn(int nSound)
{
    // The option "OpenVoice" gates every sound effect on this page.
    if (m_bOpenVoice)
        PlayWordSound(nSound);
}
