/*
 * Tests the all-records sub-page of a word main page. SetUp seeds known words at chosen clock
 * times. Start() opens the page, installs a reExamine hook that records every word map it is
 * handed, switches to sub-page 2, waits for it to load and activates it. The tests then check the
 * 31-day DayWords map, the fallback bar chart HTML, chart clicks arriving through WM_CHART_CLICK
 * and WM_HTML_COMMAND, and resizing. Every message box is answered IDOK and collected, so a test
 * can assert that none appeared.
 */
#include "words/records/wordallrecordpage.h"

#include "platform/messagebox.h"
#include "words/mainpage/wordmessages.h"
#include "words/records/recordtesting.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

// The all-records page of a word page on 10 March 2024 (the chart runs from 9 February):
// words became known on 10 March, on 29 February and on 8 February.
class AllRecordsPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Known("apple", 2024, 3, 10);
        Known("bread", 2024, 3, 10);
        Known("cheese", 2024, 2, 29);
        Known("dates", 2024, 2, 8);
        // This must come after the Known calls, because each of them moves the clock. 20:00 on the
        // last seeded day makes that day today, which is chart index 30.
        m_fixture.m_clock.Set(2024, 3, 10, 20, 0, 0);
    }

    void Known(const char* pWord, int nYear, int nMonth, int nDay)
    {
        // The store dates the word by the fixture clock at the moment AddWord runs, so setting the
        // clock first decides which chart day the word counts on.
        m_fixture.m_clock.Set(nYear, nMonth, nDay, 9, 0, 0);
        m_fixture.m_knew.AddWord(pWord, "", "n. 词", "");
    }

    CWordAllRecordPage& Start()
    {
        m_pPage = StartRecordsPage(m_fixture);
        // The hook keeps each word map in call order and notes whether any call passed a stage
        // map. Returning TRUE reports the re-examination as handled.
        m_pPage->Hooks().reExamine = [this](CWordMainPage&, const WordBriefMap& words, const ReExamStageMap* pStages) {
            m_reExamined.push_back(words);
            m_bWithStages = m_bWithStages || pStages != nullptr;
            return TRUE;
        };
        // Sub-page 2 must be the all-records page, which the cast checks. Loading finishes later,
        // hence the wait before the activate message is sent.
        m_pPage->SwitchSubPage(2, 0);
        auto* pRecords = dynamic_cast<CWordAllRecordPage*>(m_pPage->GetSubPage(2));
        EXPECT_NE(pRecords, nullptr);
        EXPECT_TRUE(WaitUntil([&] { return pRecords->IsPageLoaded(); }));
        pRecords->SendMessage(WM_PAGE_ACTIVATE, 1, 0);
        return *pRecords;
    }

    WordPageFixture m_fixture;
    std::unique_ptr<RecordsWordMainPage> m_pPage;
    std::vector<WordBriefMap> m_reExamined;
    bool m_bWithStages = false;
    std::vector<MessageBoxRequest> m_boxes;
    ScopedMessageBoxAnswerer m_answerer{[this](const MessageBoxRequest& request) {
        m_boxes.push_back(request);
        return IDOK;
    }};
};

TEST_F(AllRecordsPageTest, ThirtyOneDaysEndingToday)
{
    CWordAllRecordPage& page = Start();
    // Index 30 is today and index 0 is 30 days earlier, so index 20 is ten days back, the leap
    // day. The word learned the day before index 0 falls outside, leaving 2 + 1 = 3 words.
    ASSERT_EQ(page.DayWords().size(), 31u);
    EXPECT_EQ(page.DayWords().at(30).size(), 2u);  // today, 10 March
    EXPECT_EQ(page.DayWords().at(20).size(), 1u);  // 29 February
    int nTotal = 0;
    for (const auto& [item, words] : page.DayWords())
        nTotal += static_cast<int>(words.size());
    EXPECT_EQ(nTotal, 3) << "8 February lies before the chart";

    // The page draws the bars itself while the chart control is not installed; titles
    // are days of the month, so the month change jumps from 29 to 01.
    ASSERT_TRUE(WaitUntil([&] { return ElementHtml(page.Html(), "ChartOcx").find("FallbackChart") != std::string::npos; }));
    const std::string chart = ElementHtml(page.Html(), "ChartOcx");
    // The fallback bars carry two-digit day titles in chart order, so day 29 must come before the
    // next month's 01.
    EXPECT_NE(chart.find("BarTitle\">29<"), std::string::npos) << chart;
    EXPECT_LT(chart.find("BarTitle\">29<"), chart.find("BarTitle\">01<"));
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_TRUE(SaveScreen(*m_pPage, "word-all-records.png"));
}

TEST_F(AllRecordsPageTest, ClickOnADayReExaminesItsWordsWithoutStages)
{
    CWordAllRecordPage& page = Start();
    // Index 29 has no words and 99 is outside 0..30, so neither click reaches the hook.
    page.SendMessage(WM_CHART_CLICK, 29, 0);  // 9 March: no words
    page.SendMessage(WM_CHART_CLICK, 99, 0);
    EXPECT_TRUE(m_reExamined.empty());
    page.SendMessage(WM_CHART_CLICK, 30, 0);
    ASSERT_EQ(m_reExamined.size(), 1u);
    EXPECT_EQ(m_reExamined[0].size(), 2u);
    EXPECT_FALSE(m_bWithStages);
    // The page's own bars report their clicks the same way.
    std::string strCommand = "ChartClick:20:0";
    page.SendMessage(WM_HTML_COMMAND, reinterpret_cast<WPARAM>(&strCommand), 0);
    ASSERT_EQ(m_reExamined.size(), 2u);
    EXPECT_EQ(m_reExamined[1].at(1).strWord, "cheese");
}

TEST_F(AllRecordsPageTest, ResizeWritesAChartOfTheNewSize)
{
    CWordAllRecordPage& page = Start();
    // processEvents lets the resize be handled before the HTML is read. The chart ends up 30 px
    // narrower and 72 px shorter than the page, and the regex allows an optional space after each
    // colon and semicolon.
    page.resize(600, 400);
    QCoreApplication::processEvents();
    const std::string chart = ElementHtml(page.Html(), "ChartOcx");
    EXPECT_TRUE(std::regex_search(chart, std::regex("width: ?570px; ?height: ?328px"))) << chart;

    int nOpened = 0;
    // The hook is replaced after Start, so only this command can count; click_showallrecord must
    // call it exactly once.
    m_pPage->Hooks().showAllRecords = [&](CWordMainPage&) { ++nOpened; };
    std::string strCommand = "click_showallrecord";
    page.SendMessage(WM_HTML_COMMAND, reinterpret_cast<WPARAM>(&strCommand), 0);
    EXPECT_EQ(nOpened, 1);
}

}  // namespace
