/*
 * Drives the re-examination page "WordReExamine.html". The page's commands arrive in
 * OnHtmlCommand, which turns clicks, focus changes and radio choices into calls on the
 * CReExamQuestions member and writes the HTML, marks and score cells it returns back into the
 * page. Nothing is written before the page's "Init" command sets m_bPageLoaded; OnInit then shows
 * all words or the first group and builds the list. A box is graded on Enter or an arrow key, a
 * choice on its click, and every question with a right answer on "交卷"; failed words can then go to
 * the relearning callback.
 */
#include "words/reexam/wordreexaminedlg.h"

#include "common/lessons/wordlesson.h"
#include "common/system/filehelpers.h"
#include "common/text/texthelpers.h"
#include "common/text/traditional.h"
#include "common/wrappers/voxtrelctrl.h"
#include "platform/profile.h"
#include "platform/strutil.h"
#include "resources/words/records/recorddialogs.h"
#include "resources/words/worddialogs.h"
#include "uikit/skin/skinsettings.h"
#include "vocabulary/dictionaryindex.h"
#include "words/mainpage/wordmainpage.h"
#include "words/mainpage/wordmessages.h"
#include "words/records/wordrelearndlg.h"
#include "words/sounds/wordsounds.h"

namespace {

constexpr const char* kRightMark = "<img src=\"Right.gif\" height=18 hspace=3 width=18 align=absMiddle border=0 />";
constexpr const char* kErrorMark = "<img src=\"Error.gif\" height=18 hspace=3 width=18 align=absMiddle border=0 />";

// Compares only the first strlen(prefix) characters of the text, ignoring case, so
// "click_answer3_1" matches "Click_Answer".
bool StartsWithNoCase(const std::string& strText, const char* pszPrefix)
{
    const int nLength = static_cast<int>(std::string_view(pszPrefix).size());
    return str::EqualsNoCase(str::Left(strText, nLength), pszPrefix);
}

// The id of question n's answer box, e.g. 7 gives "Answer7"; FocusAnswer and CheckAnswer both
// address the boxes this way.
std::string AnswerId(int n)
{
    return "Answer" + IntToString(n);
}

}  // namespace

CWordReExamineDlg::CWordReExamineDlg(const WordModuleContext& context, QWidget* pParent)
    : CSkinDialog(WordReExamineTemplate(), pParent), m_context(context)
{
    SetOKButtonText("交卷");
    m_bShowOK = true;
    SetCancelButtonText("退出");
    // "交卷" grades; only "退出" closes.
    m_bOKEndsDialog = false;
    m_questions.SetStores(context.pKnewWordStore, context.pWordErrorStore);
    // The default relearn step runs a modal relearning dialog on the failed words, sharing this
    // dialog's context and main page; Relearn does nothing when the callback is empty.
    m_runRelearn = [this](CWordReExamineDlg&, const WordBriefMap& words) {
        CWordRelearnDlg dlg(m_context, this);
        dlg.m_words = words;
        dlg.m_pWordMainPage = m_pWordMainPage;
        dlg.DoModal();
    };
    OnMessage(WM_HTML_COMMAND, &CWordReExamineDlg::OnHtmlCommand);
    OnMessage(WM_SKIN_BUTTON, &CWordReExamineDlg::OnSkinButton);
    OnMessage(WM_WORD_RELEARNED, &CWordReExamineDlg::OnWordRelearned);
    OnMessage(WM_COMMAND, &CWordReExamineDlg::OnCommand);
}

CWordReExamineDlg::~CWordReExamineDlg() = default;

BOOL CWordReExamineDlg::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    CreateSkinButtons();
    // Groups are counted from the stage words the opener filled in before the dialog ran;
    // Click_Next bounds the group index by this count.
    m_questions.CountGroups();
    if (DlgItem box = GetDlgItem(IDC_SHOW_DICT_EXPLAIN)) {
        const int nWidth = box->GetClientRect().width();
        // Keeps the checkbox's width, places it 12 pixels from the left and 22 above the bottom,
        // 14 high, and checks it from [DictionaryExplain] "Show".
        box->MoveWindow(12, height() - 22, nWidth, 14);
        CheckDlgButton(IDC_SHOW_DICT_EXPLAIN, GetPrivateProfileInt("DictionaryExplain", "Show", 0, Ini()) ? 1 : 0);
    }
    ScaleForDpi();
    m_html.CreateFromControl(this, IDC_WORD_HTML, nullptr, FALSE);
    // The page reports "Init" once loaded, which reaches OnInit through OnHtmlCommand; until then
    // RefreshQuestions returns early.
    m_html.LoadPage(MakeResUrl("WordReExamine.html"), "Init");
    LoadChoicePool();
    return TRUE;
}

void CWordReExamineDlg::LoadChoicePool()
{
    // Four stage words are enough to draw the choices from; with fewer, the pool is the first
    // words of the current book, named by the main page when there is one and by [Word] "Type" and
    // "Book" otherwise.
    if (m_questions.m_StageWords.size() >= 4) {
        m_questions.m_ChoicePool = m_questions.m_StageWords;
        return;
    }
    const std::string strType =
        m_pWordMainPage ? m_pWordMainPage->m_strType : GetPrivateProfileString("Word", "Type", "", 260, Ini());
    const std::string strBook =
        m_pWordMainPage ? m_pWordMainPage->m_strBook : GetPrivateProfileString("Word", "Book", "", 260, Ini());
    CWordLesson lesson;
    // A book that cannot be opened leaves the pool empty: choices then have no answers.
    if (lesson.Open(strType, strBook))
        lesson.LoadFirstWordsBrief(m_questions.m_ChoicePool);
}

bool CWordReExamineDlg::IsDictExplainChecked() const
{
    return IsDlgButtonChecked(IDC_SHOW_DICT_EXPLAIN) != 0;
}

std::string CWordReExamineDlg::ExplanationText(const WordBrief& record) const
{
    if (!IsDictExplainChecked() || !m_context.pMainDict)
        return record.strExplain;
    m_context.pMainDict->Lookup(record.strWord);
    const WordInfo& entry = m_context.pMainDict->CurrentEntry();
    // The lookup may land on another entry; only an entry whose word equals the record's, ignoring
    // case, adds its text.
    if (!str::EqualsNoCase(entry.strWord, record.strWord))
        return record.strExplain;
    // The three steps tidy the dictionary text: "n. a|b#c" becomes "n.ab；c", and the meaning reads
    // the explanation followed by "【n.ab；c】".
    std::string strDict = entry.strExplain;
    str::Replace(strDict, "#", "；");
    str::Remove(strDict, '|');
    str::Replace(strDict, ". ", ".");
    return record.strExplain + "【" + strDict + "】";
}

void CWordReExamineDlg::RefreshQuestions()
{
    // Nothing is written before the page's Init; OnInit sets m_bPageLoaded and then calls this, so
    // the first list is still built.
    if (!m_bPageLoaded)
        return;
    CReExamQuestions::ListOptions options;
    options.bLearnAll = GetPrivateProfileInt("Word", "LearnAll", 1, Ini()) ? TRUE : FALSE;
    options.crPage = GetSkinSettings().crPageBK;
    options.explanationText = [this](const WordBrief& record) { return ExplanationText(record); };
    // Taken before the rebuild: when a choice test has four or fewer shown words the list is only
    // a note, so no answer box gets the focus.
    const bool bTooFew = m_questions.TooFewForChoice();
    m_html.SetElementHtml("Question", m_questions.RefreshQuestions(options));
    if (bTooFew)
        return;
    if (const int n = m_questions.FocusAfterRefresh())
        FocusAnswer(n);
}

void CWordReExamineDlg::FocusAnswer(int n)
{
    m_html.FocusElement(AnswerId(n));
}

void CWordReExamineDlg::PlayPromptSound(int nSound)
{
    if (m_html.IsElementChecked("chk_OpenVoice"))
        PlayWordSound(nSound);
}

void CWordReExamineDlg::CheckAnswer(int n)
{
    std::string strTyped;
    m_html.GetElementValue(AnswerId(n), strTyped);
    const ReExamGrade grade = m_questions.CheckAnswer(n, strTyped);
    // Only a fresh grading sets the mark and expected text and plays a sound; a repeated or empty
    // answer leaves them, but the score cells are written in every case.
    if (grade.bGraded) {
        m_html.SetElementHtml("Image" + IntToString(n), grade.bRight ? kRightMark : kErrorMark);
        m_html.SetElementText("RightAnswer" + IntToString(n), grade.strExpected);
        PlayPromptSound(grade.bRight ? kRightSound : kWrongSound);
    }
    m_html.SetElementTextInt("RightCount", grade.nRight);
    m_html.SetElementTextInt("ErrorCount", grade.nError);
    m_html.SetElementTextInt("NullCount", grade.nNull);
    // The focus returns to box n, so a following MoveAnswerFocus moves on from the graded
    // question.
    FocusAnswer(n);
}

void CWordReExamineDlg::MoveAnswerFocus(int nDirection)
{
    if (const int n = m_questions.MoveAnswerFocus(nDirection))
        FocusAnswer(n);
}

void CWordReExamineDlg::ShowGroup()
{
    m_html.SetElementText("GroupCount", m_questions.BuildGroup());
}

void CWordReExamineDlg::SetShowType(int nShowType)
{
    // Saved to [ReExamine] "ShowType", which OnInit reads next time; either way the group index
    // restarts at the first group.
    WritePrivateProfileString("ReExamine", "ShowType", nShowType ? "1" : "0", Ini());
    m_questions.m_nGroupIndex = 0;
    if (nShowType) {
        ShowGroup();
    } else {
        m_questions.ShowAllWords();
        m_html.SetElementText("GroupCount", "");
    }
    RefreshQuestions();
}

void CWordReExamineDlg::OnInit()
{
    m_bPageLoaded = true;
    m_html.SetBgColor(GetSkinSettings().crPageBK);
    if (m_context.bTraditional)
        m_html.ExecFuncNoArgs("GB2Big5", nullptr);
    m_html.SetElementChecked("chk_OpenVoice", GetPrivateProfileInt("Examine", "OpenVoice", 1, Ini()) ? TRUE : FALSE);
    // Group mode restores the group radio and shows group 0, the index starting at 0; otherwise
    // every stage word is listed.
    if (GetPrivateProfileInt("ReExamine", "ShowType", 0, Ini()) == 1) {
        m_html.SetElementChecked("ShowType_radio1", TRUE);
        ShowGroup();
    } else {
        m_questions.ShowAllWords();
    }
    RefreshQuestions();
}

void CWordReExamineDlg::Relearn()
{
    const WordBriefMap words = m_questions.FailedWords();
    if (m_runRelearn)
        m_runRelearn(*this, words);
}

void CWordReExamineDlg::Submit()
{
    // The question numbers are copied out first, so grading walks a fixed list; only questions
    // with a right answer are graded, in ascending number.
    const std::vector<int> questions = [this] {
        std::vector<int> numbers;
        for (const auto& [n, answer] : m_questions.m_RightAnswers)
            numbers.push_back(n);
        return numbers;
    }();
    for (int n : questions)
        CheckAnswer(n);
    m_questions.m_nCurAnswer = 1;
    if (m_questions.AnyFailed() && ShowMessageBox("您有单词没有通过，是否查看？", MB_YESNO | MB_ICONQUESTION) == IDYES) {
        std::string strCommand = "Click_Relearn";
        // Routed through OnHtmlCommand as "Click_Relearn", the same path as the page's relearn
        // button.
        SendMessage(WM_HTML_COMMAND, reinterpret_cast<WPARAM>(&strCommand), 0);
    }
}

LRESULT CWordReExamineDlg::OnHtmlCommand(WPARAM wParam, LPARAM)
{
    const auto* pCommand = reinterpret_cast<const std::string*>(wParam);
    if (!pCommand)
        return 0;
    const std::string& cmd = *pCommand;
    CReExamQuestions& q = m_questions;
    if (str::EqualsNoCase(cmd, "Init")) {
        OnInit();
    } else if (str::EqualsNoCase(cmd, "Click_chk_OpenVoice")) {
        WritePrivateProfileString("Examine", "OpenVoice", m_html.IsElementChecked("chk_OpenVoice") ? "1" : "0", Ini());
    } else if (StartsWithNoCase(cmd, "Click_Answer")) {
        // The text after "Click_Answer" is "n_k": "Click_Answer3_2" gives question 3 and choice 2,
        // so box Answer3 gets "C" and is graded.
        const std::vector<std::string> parts = str::Split(str::Mid(cmd, 12), '_');
        if (parts.size() == 2) {
            const int n = str::ToInt(parts[0]);
            const int k = str::ToInt(parts[1]);
            q.m_nCurAnswer = n;
            // A graded question keeps the answer it was graded on: another letter in its
            // box would stand beside the cross as if the right answer had been marked wrong.
            if (k >= 0 && k < 4 && !q.IsGraded(n))
                m_html.SetElementValue(AnswerId(n), std::string(1, static_cast<char>('A' + k)));
            CheckAnswer(n);
        }
    } else if (StartsWithNoCase(cmd, "Speech")) {
        // The number after "Speech" picks a question whose stored right answer is spoken; nothing
        // is spoken without one or without a speech engine.
        const auto it = q.m_RightAnswers.find(str::ToInt(str::Mid(cmd, 6)));
        if (it != q.m_RightAnswers.end() && m_context.pSpeech)
            m_context.pSpeech->Speak(it->second, FALSE, FALSE, TRUE);
    } else if (StartsWithNoCase(cmd, "TextGetFocus_")) {
        // The box that gets the focus becomes the current answer; in the dictation test the shown
        // word of that number is spoken at that moment.
        q.m_nCurAnswer = str::ToInt(str::Mid(cmd, 19));
        const auto it = q.m_ShowWords.find(q.m_nCurAnswer);
        if (q.m_nTestKind == kReExamListen && it != q.m_ShowWords.end() && m_context.pSpeech)
            m_context.pSpeech->Speak(it->second.strWord, FALSE, FALSE, TRUE);
    } else if (str::EqualsNoCase(cmd, "Click_Relearn")) {
        Relearn();
    } else if (StartsWithNoCase(cmd, "TextKeyPress")) {
        PlayPromptSound(kKeySound);
    } else if (str::EqualsNoCase(cmd, "Click_Previous")) {
        // The group index stays within 0 to m_nGroupCount-1; with no groups neither button moves
        // it.
        if (q.m_nGroupIndex > 0) {
            --q.m_nGroupIndex;
            ShowGroup();
            RefreshQuestions();
        }
    } else if (str::EqualsNoCase(cmd, "Click_Next")) {
        if (q.m_nGroupIndex < q.m_nGroupCount - 1) {
            ++q.m_nGroupIndex;
            ShowGroup();
            RefreshQuestions();
        }
    } else if (StartsWithNoCase(cmd, "RadioClick_ExamineType_radio") && cmd.size() == 29) {
        // The command must be the 28-character prefix plus one character: digit 0, 1 or 2 gives
        // kind 10, 11 or 12, e.g. "...radio2" the choice test; other values or the current kind do
        // nothing.
        const int nKind = kReExamMeaning + str::ToInt(str::Right(cmd, 1));
        if (nKind >= kReExamMeaning && nKind <= kReExamChoice && nKind != q.m_nTestKind) {
            q.m_nTestKind = nKind;
            RefreshQuestions();
        }
    } else if (StartsWithNoCase(cmd, "RadioClick_ChoiceType_radio")) {
        const int nMode = str::ToInt(str::Right(cmd, 1));
        if (nMode != q.m_nChoiceMode) {
            q.m_nChoiceMode = nMode;
            RefreshQuestions();
        }
    } else if (str::EqualsNoCase(cmd, "RadioClick_ShowType_radio0")) {
        SetShowType(0);
    } else if (str::EqualsNoCase(cmd, "RadioClick_ShowType_radio1")) {
        SetShowType(1);
    }
    return 0;
}

LRESULT CWordReExamineDlg::OnSkinButton(WPARAM wParam, LPARAM)
{
    // Only the "交卷" button is handled here; it submits and the dialog stays open.
    if (static_cast<int>(wParam) == ID_OK)
        Submit();
    return 0;
}

LRESULT CWordReExamineDlg::OnWordRelearned(WPARAM wParam, LPARAM)
{
    // A relearned word counts as passed, so it drops out of FailedWords and any later relearn.
    if (const auto* pBrief = reinterpret_cast<const WordBrief*>(wParam))
        m_questions.MarkKnown(pBrief->strWord);
    return 0;
}

LRESULT CWordReExamineDlg::OnCommand(WPARAM wParam, LPARAM)
{
    if (LOWORD(wParam) == IDC_SHOW_DICT_EXPLAIN) {
        WritePrivateProfileString("DictionaryExplain", "Show", IsDictExplainChecked() ? "1" : "0", Ini());
        // The meanings in the list depend on the checkbox, so the list is rebuilt after its state
        // is saved.
        RefreshQuestions();
    }
    return 0;
}

BOOL CWordReExamineDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN)
        return Dialog::PreTranslateMessage(pMsg);
    switch (pMsg->wParam) {
    // Enter and Down grade the current box and move the focus forward, Up grades and moves back;
    // the keys are consumed so the dialog takes no default action.
    case VK_RETURN:
    case VK_DOWN:
        CheckAnswer(m_questions.m_nCurAnswer);
        MoveAnswerFocus(1);
        return TRUE;
    case VK_UP:
        CheckAnswer(m_questions.m_nCurAnswer);
        MoveAnswerFocus(-1);
        return TRUE;
    // Escape is swallowed, so only "退出" closes the dialog.
    case VK_ESCAPE: return TRUE;
    case VK_F1: return CSkinDialog::PreTranslateMessage(pMsg);  // help from the main window
    default: return Dialog::PreTranslateMessage(pMsg);
    }
}
