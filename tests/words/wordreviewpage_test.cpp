#include "words/review/wordreviewpage.h"

#include "common/system/filehelpers.h"
#include "platform/messagebox.h"
#include "words/mainpage/wordmessages.h"
#include "words/wordpagetesting.h"

#include <QWebEngineView>

#include <gtest/gtest.h>

#include <regex>

namespace {

// The review page on a known-word store whose words became known or were reviewed at
// fixed times; now is 2024-03-10 12:00:00.
class WordReviewPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Known("apple", 2024, 3, 9, 12);     // 24 hours: due at 8 hours
        Known("bread", 2024, 3, 10, 10);    // 2 hours: not yet due
        Known("cheese", 2024, 3, 1, 9);     // reviewed below
        Known("dates", 2024, 3, 1, 9);
        Known("figs", 2024, 3, 1, 9);
        m_fixture.m_knew.SetReviewResult("cheese", 0, "P", "2024-03-10 08:00:00");  // done at 8 hours
        m_fixture.m_knew.SetReviewResult("dates", 0, "P", "2024-03-08 08:00:00");   // due at 1 day
        m_fixture.m_knew.SetReviewResult("figs", 7, "F", "2024-03-09 08:00:00");    // due at 7 days
        m_fixture.m_errors.AddError("grape", "", "n. 葡萄", 1001);
        m_fixture.m_clock.Set(2024, 3, 10, 12, 0, 0);
        m_fixture.m_savedWords = MakeWords({"apple"});
    }

    void Known(const char* pWord, int nYear, int nMonth, int nDay, int nHour)
    {
        m_fixture.m_clock.Set(nYear, nMonth, nDay, nHour, 0, 0);
        m_fixture.m_knew.AddWord(pWord, "", "n. 词", "");
    }

    CWordReviewPage& Start()
    {
        SpyWordMainPage& page = m_fixture.Start(true);
        page.Hooks().reExamine = [this](CWordMainPage&, const WordBriefMap& words, const ReExamStageMap* pStages) {
            m_reExamined.push_back({words, pStages ? *pStages : ReExamStageMap{}, pStages != nullptr});
            return m_bAnswered;
        };
        page.SendMessage(WM_PAGE_ACTIVATE, 0, 0);
        m_fixture.Command("WordReview");
        CWordReviewPage* pReview = page.Review();
        EXPECT_NE(pReview, nullptr);
        EXPECT_TRUE(WaitUntil([&] { return pReview->IsPageLoaded(); }));
        EXPECT_NE(Html(*pReview, "ChartOcx").find("Stackora"), std::string::npos);
        return *pReview;
    }

    static std::string Html(CWordReviewPage& page, const char* pId)
    {
        std::string text;
        Variant result;
        if (page.Html().ExecFunc("eval", {std::string("(document.getElementById('") + pId + "')||{}).innerHTML||''"},
                                 &result))
            text = result.ToString();
        return text;
    }

    static std::string Words(const WordBriefMap& words)
    {
        std::string list;
        for (const auto& [key, record] : words)
            list += std::to_string(key) + ":" + record.strWord + " ";
        return list;
    }

    struct ReExam {
        WordBriefMap words;
        ReExamStageMap stages;
        bool bWithStages;
    };
    void TearDown() override { EXPECT_TRUE(m_boxes.empty()) << m_boxes.front().strText; }

    WordPageFixture m_fixture;
    // A failed script call would show a box; none may appear.
    std::vector<MessageBoxRequest> m_boxes;
    ScopedMessageBoxAnswerer m_answerer{[this](const MessageBoxRequest& request) {
        m_boxes.push_back(request);
        return IDOK;
    }};
    std::vector<ReExam> m_reExamined;
    BOOL m_bAnswered = FALSE;
};

TEST_F(WordReviewPageTest, CountsPerStageAndBadge)
{
    CWordReviewPage& review = Start();
    const int due[kReviewStageCount] = {1, 1, 0, 0, 1, 0, 0, 0, 0, 0};
    const int done[kReviewStageCount] = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < kReviewStageCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(review.Schedule().GetDueCount(i), due[i]);
        EXPECT_EQ(review.Schedule().GetDoneCount(i), done[i]);
    }
    ASSERT_NE(m_fixture.m_main.Last(WM_WORD_BADGE), nullptr);
    EXPECT_EQ(m_fixture.m_main.Last(WM_WORD_BADGE)->wParam, 1u);

    // The object element carries its size with units, and the page survives without the
    // chart control: it draws the bars itself, ten titles and the counts.
    const std::string chart = Html(review, "ChartOcx");
    EXPECT_NE(chart.find("classid=\"CLSID:{8F0E8591-74EA-46E8-8C8F-041EE0A4CFE1}\""), std::string::npos);
    EXPECT_TRUE(std::regex_search(chart, std::regex(R"(width: ?\d+px; ?height: ?\d+px)"))) << chart;
    EXPECT_TRUE(WaitUntil([&] { return Html(review, "ChartOcx").find("FallbackChart") != std::string::npos; }));
    EXPECT_NE(Html(review, "ChartOcx").find("180天"), std::string::npos);

    // A new day: the due words are reviewed, nothing is due any more.
    m_fixture.m_knew.SetReviewResult("apple", 0, "P", "2024-03-10 12:00:00");
    m_fixture.m_knew.SetReviewResult("dates", 1, "P", "2024-03-10 12:00:00");
    m_fixture.m_knew.SetReviewResult("figs", 7, "P", "2024-03-10 12:00:00");
    review.SendMessage(WM_PAGE_ACTIVATE, 1, 0);
    EXPECT_FALSE(review.Schedule().AnyDue());
    EXPECT_EQ(m_fixture.m_main.Last(WM_WORD_BADGE)->wParam, 0u);
}

TEST_F(WordReviewPageTest, ReviewAllHandsOverDueWordsWithTheirStages)
{
    CWordReviewPage& review = Start();
    m_bAnswered = TRUE;
    m_fixture.Command("Click_ReviewAllWord", &review);
    ASSERT_EQ(m_reExamined.size(), 1u);
    EXPECT_EQ(Words(m_reExamined[0].words), "1:apple 2:dates 3:figs ");
    EXPECT_TRUE(m_reExamined[0].bWithStages);
    // Dates passed the 8-hour review and is tested at the 1-day stage.
    EXPECT_EQ(m_reExamined[0].stages, (ReExamStageMap{{"apple", 0}, {"dates", 1}, {"figs", 7}}));
}

TEST_F(WordReviewPageTest, ChartClicksTakeTheBarsWords)
{
    CWordReviewPage& review = Start();
    review.SendMessage(WM_CHART_CLICK, 0, 1);  // the green bar of 8 hours: done words
    review.SendMessage(WM_CHART_CLICK, 1, 0);  // the red bar of 1 day
    review.SendMessage(WM_CHART_CLICK, 42, 0);
    ASSERT_EQ(m_reExamined.size(), 3u);
    EXPECT_EQ(Words(m_reExamined[0].words), "1:cheese ");
    EXPECT_EQ(Words(m_reExamined[1].words), "1:dates ");
    // Earlier clicks stay in the stage map.
    EXPECT_EQ(m_reExamined[1].stages, (ReExamStageMap{{"cheese", 0}, {"dates", 1}}));
    EXPECT_TRUE(m_reExamined[2].words.empty());

    // The page's own bars report their clicks the same way.
    m_fixture.Command("ChartClick:4:0", &review);
    ASSERT_EQ(m_reExamined.size(), 4u);
    EXPECT_EQ(Words(m_reExamined[3].words), "1:figs ");
}

TEST_F(WordReviewPageTest, ErrorWordsAndBookChooser)
{
    CWordReviewPage& review = Start();
    m_fixture.Command("Click_ReviewErrorWord", &review);
    ASSERT_EQ(m_reExamined.size(), 1u);
    EXPECT_FALSE(m_reExamined[0].bWithStages);
    EXPECT_EQ(Words(m_reExamined[0].words), "1:grape ");

    int nChooser = 0;
    m_fixture.m_pPage->Hooks().chooseWordBook = [&](CWordMainPage&, ChosenWordBook&) {
        ++nChooser;
        return IDCANCEL;
    };
    m_fixture.Command("Click_SelectBook", &review);
    EXPECT_EQ(nChooser, 1);
}

}  // namespace
