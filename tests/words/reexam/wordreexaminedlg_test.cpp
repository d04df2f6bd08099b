/*
 * Tests CWordReExamineDlg, the dialog that shows CReExamQuestions in an HTML page and records the
 * grades. Open() builds a dialog from the fixture context with stage words and a stage map. It
 * attaches the main page, replaces the relearn step with a recorder of failed lists and waits for
 * the page to load. Helpers type into the Answer<n> box and grade it, read the three score cells,
 * feed keys through PreTranslateMessage and send HTML commands. Message boxes are recorded and
 * answered with m_nBoxAnswer, which is IDNO unless a test changes it. The closing scenario runs a
 * word from the review schedule through the dialog, into the stores and onto the records chart.
 */
#include "words/reexam/wordreexaminedlg.h"

#include "platform/messagebox.h"
#include "platform/profile.h"
#include "platform/strutil.h"
#include "words/mainpage/wordmessages.h"
#include "words/records/recordtesting.h"
#include "words/records/wordallrecordpage.h"
#include "words/review/reviewschedule.h"
#include "words/sounds/wordsounds.h"
#include "words/steps/wordrandom.h"

#include <gtest/gtest.h>

namespace {

WordBriefMap Briefs(std::initializer_list<const char*> words)
{
    WordBriefMap map;
    for (const char* pWord : words) {
        WordBrief brief;
        brief.strWord = pWord;
        brief.strExplain = std::string("n. 释义") + pWord;
        map.emplace(static_cast<int>(map.size()) + 1, brief);
    }
    return map;
}

class ReExamDialogTest : public ::testing::Test {
protected:
    void SetUp() override { SeedWordRandom(3); }

    // Opens the dialog on the words and waits for its page.
    std::unique_ptr<CWordReExamineDlg> Open(const WordBriefMap& words, const ReExamStageMap& stages = {})
    {
        // The fixture page starts only once, so a second Open in the same test reuses it.
        if (!m_fixture.m_pPage)
            m_fixture.Start();
        auto pDlg = std::make_unique<CWordReExamineDlg>(m_fixture.Context());
        pDlg->StageWords() = words;
        pDlg->StageMap() = stages;
        pDlg->m_pWordMainPage = m_fixture.m_pPage.get();
        // Failed lists are collected here instead of opening a relearning dialog.
        pDlg->m_runRelearn = [this](CWordReExamineDlg&, const WordBriefMap& failed) { m_relearnLists.push_back(failed); };
        EXPECT_TRUE(pDlg->Create());
        pDlg->show();
        EXPECT_TRUE(WaitUntil([&] { return pDlg->IsPageLoaded(); }));
        return pDlg;
    }

    // Types into the answer box of the word's question and grades it.
    static void Answer(CWordReExamineDlg& dlg, const std::string& strWord, const std::string& strTyped)
    {
        // A word that is not shown is skipped silently, and nothing is graded.
        for (const auto& [n, record] : dlg.Questions().m_ShowWords)
            if (record.strWord == strWord) {
                dlg.Html().SetElementValue("Answer" + std::to_string(n), strTyped);
                dlg.CheckAnswer(n);
            }
    }

    // The score reads as right/error/unanswered.
    static std::string Score(CWordReExamineDlg& dlg)
    {
        return ElementText(dlg.Html(), "RightCount") + "/" + ElementText(dlg.Html(), "ErrorCount") + "/" +
               ElementText(dlg.Html(), "NullCount");
    }

    static BOOL Key(CWordReExamineDlg& dlg, UINT nKey)
    {
        MSG msg;
        msg.message = WM_KEYDOWN;
        msg.wParam = nKey;
        return dlg.PreTranslateMessage(&msg);
    }

    static LRESULT Command(CWordReExamineDlg& dlg, std::string strCommand)
    {
        return dlg.SendMessage(WM_HTML_COMMAND, reinterpret_cast<WPARAM>(&strCommand), 0);
    }

    ScopedBuiltSkin m_skin;
    WordPageFixture m_fixture;
    std::vector<MessageBoxRequest> m_boxes;
    int m_nBoxAnswer = IDNO;
    ScopedMessageBoxAnswerer m_answerer{[this](const MessageBoxRequest& request) {
        m_boxes.push_back(request);
        return m_nBoxAnswer;
    }};
    std::vector<WordBriefMap> m_relearnLists;
};

TEST_F(ReExamDialogTest, GradesWithMarksAndScoreCells)
{
    std::vector<int> sounds;
    SetWordSoundListener([&](int nSound) { sounds.push_back(nSound); });
    auto pDlg = Open(Briefs({"apple", "bread", "cheese"}));
    EXPECT_EQ(pDlg->GetWindowText(), "单词测验");
    EXPECT_NE(ElementHtml(pDlg->Html(), "Question").find("n. 释义apple"), std::string::npos);
    // Case and outer spaces do not matter, "bred" is wrong and cheese stays blank, which gives
    // 1/1/1.
    Answer(*pDlg, "apple", " Apple ");
    Answer(*pDlg, "bread", "bred");
    EXPECT_EQ(Score(*pDlg), "1/1/1");
    // The wrong question shows the expected word beside its mark.
    for (const auto& [n, record] : pDlg->Questions().m_ShowWords) {
        if (record.strWord != "bread")
            continue;
        EXPECT_EQ(ElementText(pDlg->Html(), "RightAnswer" + std::to_string(n)), "bread");
        EXPECT_NE(ElementHtml(pDlg->Html(), "Image" + std::to_string(n)).find("Error.gif"),
                  std::string::npos);
    }
    // Grading again changes nothing.
    Answer(*pDlg, "bread", "bread");
    EXPECT_EQ(Score(*pDlg), "1/1/1");
    // The right and the wrong sound, once each; then silence once the option is off.
    EXPECT_EQ(sounds, (std::vector<int>{kRightSound, kWrongSound}));
    pDlg->Html().SetElementChecked("chk_OpenVoice", FALSE);
    Command(*pDlg, "TextKeyPress_Answer3");
    EXPECT_EQ(sounds.size(), 2u);
    SetWordSoundListener(nullptr);
    EXPECT_TRUE(SaveScreen(*pDlg, "word-reexamine.png"));
}

TEST_F(ReExamDialogTest, KeysGradeAndMoveTheFocusAndEscapeStays)
{
    auto pDlg = Open(Briefs({"apple", "bread"}));
    ASSERT_EQ(pDlg->Questions().m_nCurAnswer, 1);
    pDlg->Html().SetElementValue("Answer1", pDlg->Questions().m_ShowWords.at(1).strWord);
    // Return grades question 1 and moves the focus to 2. Up moves it back without grading the
    // empty question 2. Escape is consumed, yet the dialog stays open.
    EXPECT_TRUE(Key(*pDlg, VK_RETURN));
    EXPECT_EQ(Score(*pDlg), "1/0/1");
    EXPECT_EQ(pDlg->Questions().m_nCurAnswer, 2);
    EXPECT_TRUE(Key(*pDlg, VK_UP));  // question 2 is empty: nothing graded
    EXPECT_EQ(Score(*pDlg), "1/0/1");
    EXPECT_EQ(pDlg->Questions().m_nCurAnswer, 1);
    EXPECT_TRUE(Key(*pDlg, VK_ESCAPE));
    EXPECT_TRUE(pDlg->isVisible());
}

TEST_F(ReExamDialogTest, SubmitNeverClosesAndOffersTheFailedWords)
{
    auto pDlg = Open(Briefs({"apple", "bread", "cheese"}));
    Answer(*pDlg, "apple", "apple");
    // Answering yes to the failed-words box sends the failed list to the relearn step, and the
    // dialog stays open after OK.
    m_nBoxAnswer = IDYES;
    pDlg->SendMessage(WM_SKIN_BUTTON, CSkinDialog::ID_OK);
    EXPECT_TRUE(pDlg->isVisible());
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].strText, "您有单词没有通过，是否查看？");
    // Only the yes/no bits of the box type are compared.
    EXPECT_EQ(m_boxes[0].nType & MB_YESNO, static_cast<UINT>(MB_YESNO));
    ASSERT_EQ(m_relearnLists.size(), 1u);
    EXPECT_EQ(m_relearnLists[0].size(), 2u) << "bread and cheese were left blank";

    // Declared known in the relearning dialog: no longer failed, not asked again.
    for (const char* pWord : {"bread", "cheese"}) {
        WordBrief brief;
        brief.strWord = pWord;
        // The word travels as a WordBrief pointer in WPARAM, and only its word is set. Once both
        // words are relearned nothing has failed, so the next OK shows no box.
        pDlg->SendMessage(WM_WORD_RELEARNED, reinterpret_cast<WPARAM>(&brief), 0);
    }
    pDlg->SendMessage(WM_SKIN_BUTTON, CSkinDialog::ID_OK);
    EXPECT_EQ(m_boxes.size(), 1u);
}

TEST_F(ReExamDialogTest, GroupsPageThroughInAnyLetterCase)
{
    // A ShowType of 1 in the profile makes the dialog page through groups of ten: 23 words give
    // groups of 10, 10 and 3.
    WritePrivateProfileString("ReExamine", "ShowType", "1", m_fixture.m_app.App() + "Korvane.ini");
    WordBriefMap words;
    for (int i = 1; i <= 23; ++i) {
        words[i].strWord = "w" + std::to_string(i);
        words[i].strExplain = "n. 词";
    }
    auto pDlg = Open(words);
    EXPECT_EQ(ElementText(pDlg->Html(), "GroupCount"), "第1组/共3组");
    EXPECT_EQ(pDlg->Questions().m_RightAnswers.size(), 10u);
    Command(*pDlg, "Click_Next");
    // Commands match in any letter case, and Next on the last group stays there.
    Command(*pDlg, "CLICK_NEXT");
    EXPECT_EQ(ElementText(pDlg->Html(), "GroupCount"), "第3组/共3组");
    EXPECT_EQ(pDlg->Questions().m_RightAnswers.size(), 3u);
    Command(*pDlg, "Click_Next");
    EXPECT_EQ(ElementText(pDlg->Html(), "GroupCount"), "第3组/共3组");
    // Radio 0 shows all 23 words, clears the group label and writes ShowType 0 back to the
    // profile.
    Command(*pDlg, "RadioClick_ShowType_radio0");
    EXPECT_EQ(pDlg->Questions().m_RightAnswers.size(), 23u);
    EXPECT_EQ(ElementText(pDlg->Html(), "GroupCount"), "");
    EXPECT_EQ(GetPrivateProfileInt("ReExamine", "ShowType", -1, m_fixture.m_app.App() + "Korvane.ini"), 0);
}

TEST_F(ReExamDialogTest, ChoiceTestAndTooFewWords)
{
    auto pDlg = Open(Briefs({"apple", "bread", "cheese", "dates", "figs"}));
    ClickElement(pDlg->Html(), "ExamineType_radio2");
    // Clicking the radio changes the kind only later, hence the wait.
    ASSERT_TRUE(WaitUntil([&] { return pDlg->Questions().m_nTestKind == kReExamChoice; }));
    const std::string html = ElementHtml(pDlg->Html(), "Question");
    EXPECT_NE(html.find("根据单词选词义"), std::string::npos);
    // A click on a choice row fills the box with its letter and grades it.
    const std::string letter = pDlg->Questions().m_RightAnswers.at(2);
    // Clicking a row fills in the letter whose index from 'A' it carries and grades question 2: 1
    // right, 0 errors and 4 unanswered of 5.
    Command(*pDlg, "Click_Answer2_" + std::to_string(letter[0] - 'A'));
    EXPECT_EQ(Score(*pDlg), "1/0/4");
    // A graded question keeps the answer it was graded on.
    Command(*pDlg, "Click_Answer2_" + std::to_string((letter[0] - 'A' + 1) % 4));
    std::string strBox;
    pDlg->Html().GetElementValue("Answer2", strBox);
    EXPECT_EQ(strBox, letter);
    EXPECT_EQ(Score(*pDlg), "1/0/4");
    EXPECT_TRUE(SaveScreen(*pDlg, "word-reexamine-choice.png"));

    // Four words open a second dialog whose choice test shows the too-few warning.
    auto pSmall = Open(Briefs({"apple", "bread", "cheese", "dates"}));
    Command(*pSmall, "RadioClick_ExamineType_radio2");
    EXPECT_NE(ElementText(pSmall->Html(), "Question").find("本单元的单词太少"), std::string::npos);
}

// A day of the schedule with a fixed clock: two words became known at 09:00 and are due
// for their 8-hour review at 18:00; one is answered right, the other wrong.
TEST(ReExamScenario, DueWordsAnsweredMoveOnTheScheduleAndShowOnTheRecordsChart)
{
    WordPageFixture fixture;
    fixture.m_clock.Set(2024, 3, 10, 9, 0, 0);
    fixture.m_knew.AddWord("apple", "", "n. 苹果", "");
    fixture.m_knew.AddWord("bread", "", "n. 面包", "");
    // Nine hours after learning, both words are past the 8-hour mark and due in bucket 0.
    fixture.m_clock.Set(2024, 3, 10, 18, 0, 0);
    const std::tm now = fixture.Context().clock();

    CReviewSchedule schedule;
    schedule.Classify(fixture.m_knew.LoadAllWords(), now);
    ASSERT_EQ(schedule.GetDueCount(0), 2);
    // The review page hands the bucket over numbered from 1.
    WordBriefMap due;
    ReExamStageMap stages;
    // CountReviewBucket keys its result from 0, so the words are renumbered from 1 for the dialog.
    // Each word gets the stage value of bucket 0.
    for (const auto& [n, record] : schedule.CountReviewBucket(0, ReviewStageValues[0], kReviewDue)) {
        due.emplace(static_cast<int>(due.size()) + 1, record);
        stages[record.strWord] = ReviewStageValues[0];
    }

    auto pPage = StartRecordsPage(fixture);
    {
        // The dialog lives only in this block, so the stores are read after it is gone.
        CWordReExamineDlg dlg(fixture.Context());
        dlg.StageWords() = due;
        dlg.StageMap() = stages;
        dlg.m_pWordMainPage = pPage.get();
        ASSERT_TRUE(dlg.Create());
        dlg.show();
        ASSERT_TRUE(WaitUntil([&] { return dlg.IsPageLoaded(); }));
        for (const auto& [n, record] : dlg.Questions().m_ShowWords) {
            dlg.Html().SetElementValue("Answer" + std::to_string(n), record.strWord == "apple" ? "apple" : "brood");
            dlg.CheckAnswer(n);
        }
    }

    int nStage = -1;
    std::string state, time;
    fixture.m_knew.GetReviewState("apple", nStage, state, time);
    EXPECT_EQ(state + " " + time, "P 2024-03-10 18:00:00");
    fixture.m_knew.GetReviewState("bread", nStage, state, time);
    EXPECT_EQ(state, "F");
    WordErrorRecord errors;
    fixture.m_errors.LoadErrorCounts("bread", errors);
    // The error is counted under kind 1000 here, while the meaning test in the questions file
    // counts kind 1004.
    EXPECT_EQ(errors.counts[1000], 1);

    // The passed word has done its 8-hour review and is next due a day later.
    schedule.Classify(fixture.m_knew.LoadAllWords(), now);
    EXPECT_EQ(schedule.GetDoneCount(0), 1);
    // 25 hours after the passed review, apple is due in bucket 1. Bread failed at the 8-hour
    // stage, so it is not in that bucket.
    fixture.m_clock.Set(2024, 3, 11, 19, 0, 0);
    schedule.Classify(fixture.m_knew.LoadAllWords(), fixture.Context().clock());
    const WordBriefMap dayLater = schedule.CountReviewBucket(1, ReviewStageValues[1], kReviewDue);
    ASSERT_EQ(dayLater.size(), 1u);
    EXPECT_EQ(dayLater.begin()->second.strWord, "apple");

    // Both are still known words of their day: the records chart counts them on 10 March.
    fixture.m_clock.Set(2024, 3, 10, 18, 0, 0);
    pPage->SwitchSubPage(2, 0);
    auto* pRecords = dynamic_cast<CWordAllRecordPage*>(pPage->GetSubPage(2));
    ASSERT_NE(pRecords, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return pRecords->IsPageLoaded(); }));
    pRecords->SendMessage(WM_PAGE_ACTIVATE, 1, 0);
    ASSERT_EQ(pRecords->DayWords().size(), 31u);
    EXPECT_EQ(pRecords->DayWords().at(30).size(), 2u);
}

}  // namespace
