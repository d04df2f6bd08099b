/*
 * Tests CReExamQuestions, the question model behind re-examination. It splits stage words into
 * groups of ten, builds question HTML for each test kind, grades typed or chosen answers, and
 * keeps right, error and unanswered tallies. It writes results to the known-word and error stores
 * only for words with a stage, moves the answer focus, and lists failed words. IsPhraseWord is
 * tested as well. The fixture wires the stores in a temporary folder to a fixed clock. Start()
 * loads the words, provides a choice pool only from four words up, shows all words and renders the
 * list. Seeding the word random source makes choice letters and question order repeatable.
 */
#include "words/reexam/reexamquestions.h"

#include "platform/strutil.h"
#include "words/knewwordstore.h"
#include "words/steps/wordrandom.h"
#include "words/storetesting.h"
#include "words/worderrorstore.h"
#include "words/wordrecordstore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

namespace {

WordBrief Brief(const std::string& strWord, const std::string& strExplain = "n. 词")
{
    WordBrief brief;
    brief.strWord = strWord;
    brief.strExplain = strExplain;
    return brief;
}

WordBriefMap Briefs(std::initializer_list<const char*> words)
{
    WordBriefMap map;
    for (const char* pWord : words)
        map.emplace(static_cast<int>(map.size()) + 1, Brief(pWord, std::string("释义") + pWord));
    return map;
}

WordBriefMap Numbered(int nCount)
{
    WordBriefMap map;
    for (int i = 1; i <= nCount; ++i)
        map.emplace(i, Brief("w" + std::to_string(i)));
    return map;
}

// The questions over stage words, all shown, with the stores of a temporary folder.
class ReExamQuestionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fixed seed makes the shuffled choices and letters the same on every run.
        SeedWordRandom(7);
        m_clock.Set(2024, 3, 10, 12, 0, 0);
        m_knew.SetRootFolder(m_app.App());
        m_knew.SetClock(m_clock.Clock());
        m_knew.SetWordRecordStore(&m_records);
        m_records.SetRootFolder(m_app.App());
        m_records.SetClock(m_clock.Clock());
        m_errors.SetRootFolder(m_app.App());
        m_q.SetStores(&m_knew, &m_errors);
    }

    std::string Start(const WordBriefMap& words, int nKind = kReExamMeaning, BOOL bLearnAll = TRUE)
    {
        m_q.m_StageWords = words;
        // Below four words there is no pool, which is the case the too-few warning in ListsByKind
        // relies on.
        m_q.m_ChoicePool = words.size() >= 4 ? words : WordBriefMap{};
        m_q.m_nTestKind = nKind;
        m_q.ShowAllWords();
        CReExamQuestions::ListOptions options;
        options.bLearnAll = bLearnAll;
        options.crPage = 0xFFF0E1;
        return m_q.RefreshQuestions(options);
    }

    // The question that asks the word.
    int QuestionOf(const std::string& strWord) const
    {
        // Tests look words up here instead of assuming a number, because the number a word gets is
        // not fixed by its key. A word that is not shown gives 0.
        for (const auto& [n, record] : m_q.m_ShowWords)
            if (record.strWord == strWord)
                return n;
        return 0;
    }

    StoreTestFolder m_app;
    StoreTestClock m_clock;
    CKnewWordStore m_knew;
    CWordErrorStore m_errors;
    CWordRecordStore m_records;
    CReExamQuestions m_q;
};

TEST_F(ReExamQuestionsTest, GroupsOfTen)
{
    m_q.m_StageWords = Numbered(23);
    // 23 words make ceil(23 / 10) = 3 groups. BuildGroup both returns the group label and fills
    // m_ShowWords for m_nGroupIndex.
    m_q.CountGroups();
    EXPECT_EQ(m_q.m_nGroupCount, 3);
    const char* labels[3] = {"第1组/共3组", "第2组/共3组", "第3组/共3组"};
    for (int i = 0; i < 3; ++i) {
        m_q.m_nGroupIndex = i;
        EXPECT_EQ(m_q.BuildGroup(), labels[i]);
    }
    // The third group holds words 21 to 23, numbered from 1.
    ASSERT_EQ(m_q.m_ShowWords.size(), 3u);
    EXPECT_EQ(m_q.m_ShowWords.at(1).strWord, "w21");
    EXPECT_EQ(m_q.m_ShowWords.at(3).strWord, "w23");

    // With no stage words there are no groups at all, not one empty group.
    m_q.m_StageWords.clear();
    m_q.CountGroups();
    EXPECT_EQ(m_q.m_nGroupCount, 0);
}

TEST_F(ReExamQuestionsTest, TypedAnswersCountOnlyLettersInOrder)
{
    struct Row {
        const char* pTyped;
        bool bRight;
    };
    // Case, outer spaces, hyphens and punctuation are ignored, while an extra letter or swapped
    // words fail. Start runs for every row, so each typed text is graded on an ungraded question
    // and sets the result to 1 or 0.
    const Row rows[] = {
        {"Ice-Cream", true},   {"  ice cream ", true}, {"ice.cream!", true},
        {"icecreams", false},  {"cream ice", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pTyped);
        Start(Briefs({"ice cream"}));
        const ReExamGrade grade = m_q.CheckAnswer(1, row.pTyped);
        EXPECT_TRUE(grade.bGraded);
        EXPECT_EQ(grade.bRight, row.bRight);
        EXPECT_EQ(grade.strExpected, "ice cream");
        EXPECT_EQ(m_q.Results().at("ice cream"), row.bRight ? 1 : 0);
    }
}

TEST_F(ReExamQuestionsTest, ChoiceLetterInLowerCaseIsRight)
{
    const std::string html = Start(Briefs({"apple", "bread", "cheese", "dates", "figs"}), kReExamChoice);
    // Five words reach the four-word pool, so every question gets a one-letter answer.
    ASSERT_EQ(m_q.m_RightAnswers.size(), 5u);
    const int n = QuestionOf("cheese");
    const std::string letter = m_q.m_RightAnswers.at(n);
    ASSERT_EQ(letter.size(), 1u);
    // The right slot shows the word's explanation.
    EXPECT_NE(html.find(str::Format("<tr id=\"Answer%d_%d\" class=\"td_Answer\" onClick=\"external.OnHtmlClick(id)\">"
                                    "<td class=\"td_index\">%s.</td><td class=\"td_Explain\">释义cheese</td>",
                                    n, letter[0] - 'A', letter.c_str())),
              std::string::npos)
        << html;
    // The letter is compared without regard to case.
    EXPECT_TRUE(m_q.CheckAnswer(n, str::ToLower(letter)).bRight);
}

TEST_F(ReExamQuestionsTest, GradedOnceAndEmptyAnswersGradeNothing)
{
    Start(Briefs({"apple", "bread", "cheese"}));
    const int n = QuestionOf("apple");
    // An answer of only spaces is not graded, and all 3 questions stay unanswered.
    ReExamGrade grade = m_q.CheckAnswer(QuestionOf("bread"), "   ");
    EXPECT_FALSE(grade.bGraded);
    EXPECT_EQ(grade.nNull, 3);
    EXPECT_TRUE(m_q.Results().empty());

    grade = m_q.CheckAnswer(n, "aple");
    EXPECT_TRUE(grade.bGraded);
    // Enter again on the graded question, even with the right word now.
    grade = m_q.CheckAnswer(n, "apple");
    EXPECT_FALSE(grade.bGraded);
    EXPECT_EQ(grade.nRight, 0);
    EXPECT_EQ(grade.nError, 1);
    EXPECT_EQ(grade.nNull, 2);
    EXPECT_EQ(m_q.Results().at("apple"), 0);
}

TEST_F(ReExamQuestionsTest, QuestionWithoutRightAnswerIsNeverGraded)
{
    // A choice of meanings for a word without explanation gets no right answer.
    WordBriefMap words = Numbered(6);
    // In choice mode 1 a word without an explanation gets no right answer, so only 5 of the 6
    // questions have one. Its stage entry would otherwise let a grade reach the store.
    words[3].strExplain.clear();
    m_knew.AddWord("w3", "", "n. 词", "2024-03-01");
    m_q.m_StageMap = {{"w3", 0}};
    m_q.m_nChoiceMode = 1;
    Start(words, kReExamChoice);
    const int n = QuestionOf("w3");
    EXPECT_FALSE(m_q.HasRightAnswer(n));
    EXPECT_EQ(m_q.m_RightAnswers.size(), 5u);
    // Typed text, a letter and a repeated letter all leave the question ungraded, and the other 5
    // questions stay unanswered.
    for (const char* pTyped : {"123", "w3", "A", "A"}) {
        const ReExamGrade grade = m_q.CheckAnswer(n, pTyped);
        EXPECT_FALSE(grade.bGraded) << pTyped;
        EXPECT_EQ(grade.nRight + grade.nError, 0);
        EXPECT_EQ(grade.nNull, 5);
    }
    EXPECT_TRUE(m_q.Results().empty());
    // The sentinel is not checked afterwards; only state and time must come back empty.
    int nStage = -5;
    std::string state, time;
    m_knew.GetReviewState("w3", nStage, state, time);
    EXPECT_EQ(state + time, "") << "nothing may be recorded";
}

TEST_F(ReExamQuestionsTest, NullCountNeverGoesNegative)
{
    Start(Briefs({"apple", "bread", "cheese", "dates", "figs"}));
    for (const auto& [n, record] : m_q.m_ShowWords)
        m_q.CheckAnswer(n, "x");
    // The counts go on in a shorter list of two questions.
    Start(Briefs({"grape", "kiwi"}));
    // After five errors, the two-question list would give 2 - 5 = -3 unanswered; the count stops
    // at 0 instead.
    const ReExamGrade grade = m_q.CheckAnswer(1, "");
    EXPECT_EQ(grade.nError, 5);
    EXPECT_EQ(grade.nNull, 0);
}

TEST_F(ReExamQuestionsTest, ResultsGoToTheStoresOnlyForWordsWithAStage)
{
    m_knew.AddWord("Apple", "", "n. 苹果", "2024-03-01");
    m_knew.AddWord("bread", "", "n. 面包", "2024-03-01");
    m_knew.AddWord("cheese", "", "n. 奶酪", "2024-03-01");
    // The stage map uses lower case while the question word is "Apple", and the results below show
    // that apple still gets its stage written.
    m_q.m_StageMap = {{"apple", 4}, {"bread", 4}};
    Start(Briefs({"Apple", "bread", "cheese"}));
    m_q.CheckAnswer(QuestionOf("Apple"), "apple");
    m_q.CheckAnswer(QuestionOf("bread"), "brad");
    // Both misspellings are wrong, but only bread has a stage, so only bread reaches the stores.
    m_q.CheckAnswer(QuestionOf("cheese"), "chese");

    struct Row {
        const char* pWord;
        int nStage;
        const char* pState;
        int nErrors;  // of kind 1004
    };
    // Cheese got no review fields: its absent stage reads as 0.
    const Row rows[] = {{"apple", 4, "P", 0}, {"bread", 4, "F", 1}, {"cheese", 0, "", 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pWord);
        int nStage = -1;
        std::string state, time;
        m_knew.GetReviewState(row.pWord, nStage, state, time);
        EXPECT_EQ(nStage, row.nStage);
        EXPECT_EQ(state, row.pState);
        // The review time is the fixture clock and is written only together with a state.
        EXPECT_EQ(time, *row.pState ? "2024-03-10 12:00:00" : "");
        WordErrorRecord errors;
        m_errors.LoadErrorCounts(row.pWord, errors);
        EXPECT_EQ(errors.counts[1004], row.nErrors);
    }
    // The word failed without a stage is still a failed result of the dialog.
    EXPECT_EQ(m_q.Results().at("cheese"), 0);
}

TEST_F(ReExamQuestionsTest, ListsByKind)
{
    struct Row {
        const char* pName;
        int nWords;
        int nKind;
        BOOL bLearnAll;
        int nQuestions;   // right answers
        const char* pMust;
    };
    // Four words are too few for a choice test, while five get one answer each with the first type
    // radio checked. Listening questions link a speech command per question, and meaning questions
    // show the explanation with a mark span.
    const Row rows[] = {
        {"choice with four words is too few", 4, kReExamChoice, TRUE, 0, "本单元的单词太少，不合适词义选择！"},
        {"choice with five words", 5, kReExamChoice, TRUE, 5, "ChoiceType_radio0\" onClick=\"external.OnRadioClick(id)\" checked"},
        {"listening", 3, kReExamListen, TRUE, 3, "<A href=\"app:Speech3\">"},
        {"meaning", 3, kReExamMeaning, TRUE, 3, "<td class=\"Chinese\">n. 词<span id=\"Image3\">"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pName);
        // Cleared for every row, so the size checked belongs only to this row's Start.
        m_q.m_RightAnswers.clear();
        const std::string html = Start(Numbered(row.nWords), row.nKind, row.bLearnAll);
        EXPECT_EQ(static_cast<int>(m_q.m_RightAnswers.size()), row.nQuestions);
        EXPECT_NE(html.find(row.pMust), std::string::npos) << html;
    }
    // With no words there is nothing to render, not even the too-few warning.
    EXPECT_EQ(Start({}, kReExamChoice), "");
}

TEST_F(ReExamQuestionsTest, PhraseIsAChoiceOnlyWhenNotLearningAll)
{
    const WordBriefMap words = Briefs({"look up", "apple", "bread", "cheese"});
    // When not learning all, the phrase becomes a letter question among the four explanations,
    // while plain words still expect the typed word. When learning all, the phrase is typed like
    // any word and shows its explanation.
    std::string html = Start(words, kReExamMeaning, FALSE);
    const int n = QuestionOf("look up");
    EXPECT_EQ(m_q.m_RightAnswers.at(n).size(), 1u) << "a letter A to D";
    EXPECT_NE(html.find(str::Format("<td class=\"English\">look up<input type=\"Text\" id=\"Answer%d\"", n)),
              std::string::npos);
    EXPECT_EQ(m_q.m_RightAnswers.at(QuestionOf("apple")), "apple");

    html = Start(words, kReExamMeaning, TRUE);
    EXPECT_EQ(m_q.m_RightAnswers.at(QuestionOf("look up")), "look up");
    EXPECT_NE(html.find("<td class=\"Chinese\">释义look up"), std::string::npos);
}

TEST_F(ReExamQuestionsTest, OutsideTextIsEscaped)
{
    // Explanation text is HTML-escaped, so no tag from the data survives.
    const std::string html = Start({{1, Brief("tag", "<b>粗</b> & \"q\"")}});
    EXPECT_NE(html.find("&lt;b&gt;粗&lt;/b&gt; &amp; &quot;q&quot;"), std::string::npos) << html;
    EXPECT_EQ(html.find("<b>"), std::string::npos);
}

TEST_F(ReExamQuestionsTest, FocusSkipsQuestionsWithoutAnswer)
{
    // Kind 12 gives no question to a word without explanation in choice mode 1.
    WordBriefMap words = Numbered(6);
    words[3].strExplain.clear();
    m_q.m_nChoiceMode = 1;
    Start(words, kReExamChoice);
    const int nEmpty = QuestionOf("w3");
    EXPECT_FALSE(m_q.HasRightAnswer(nEmpty));
    // MoveAnswerFocus returns the next question that has an answer, or 0 at the end. The size
    // assertion stops the loop if it never returns 0. Six questions minus the one without an
    // answer gives 5 visits.
    m_q.m_nCurAnswer = 1;
    std::vector<int> visited = {m_q.FocusAfterRefresh()};
    while (const int n = m_q.MoveAnswerFocus(1)) {
        visited.push_back(n);
        ASSERT_LT(visited.size(), 10u);
    }
    EXPECT_EQ(visited.size(), 5u);
    EXPECT_EQ(std::count(visited.begin(), visited.end(), nEmpty), 0);
    m_q.m_nCurAnswer = visited.front();
    EXPECT_EQ(m_q.MoveAnswerFocus(-1), 0) << "nothing above the first question";
}

TEST_F(ReExamQuestionsTest, FailedWordsLeaveOutPassedAndDeclaredKnown)
{
    // Passed words and words declared known are left out, and the failed list is renumbered from
    // 1. Declaring the last failed word known leaves nothing failed.
    Start(Briefs({"apple", "bread", "cheese"}));
    m_q.CheckAnswer(QuestionOf("apple"), "apple");
    m_q.CheckAnswer(QuestionOf("bread"), "x");
    m_q.MarkKnown("cheese");
    EXPECT_TRUE(m_q.FailedWords().size() == 1 && m_q.FailedWords().at(1).strWord == "bread");
    m_q.MarkKnown("bread");
    EXPECT_FALSE(m_q.AnyFailed());
}

TEST(ReExamPhraseWord, SeparatorsAnywhere)
{
    // A space, hyphen, underscore, slash or backslash anywhere makes a phrase, even at the start.
    // Empty text, a single word and text without separators do not.
    for (const char* pText : {"look up", "-ing", "a_b", "and/or", "a\\b"})
        EXPECT_TRUE(IsPhraseWord(pText)) << pText;
    for (const char* pText : {"", "apple", "苹果"})
        EXPECT_FALSE(IsPhraseWord(pText)) << pText;
}

}  // namespace
