/*
 * Checks the HTML table built from a word's time-line events and the dialog that shows it. Each
 * row case passes one event through BuildTimeRecordTable and looks for its expected row text, the
 * header case passes no events, and the dialog case waits for the page's Info element to list the
 * events before saving a screenshot.
 */
#include "words/timerecord/wordtimerecorddlg.h"

#include "platform/strutil.h"
#include "support/screenshot.h"
#include "uikit/skin/skinsettings.h"
#include "words/wordpagetesting.h"

#include <gtest/gtest.h>

namespace {

// Keys the events 0, 1, 2 in list order, as events.size() grows by one with each emplace.
std::map<int, TimeLineRecord> Events(std::initializer_list<TimeLineRecord> list)
{
    std::map<int, TimeLineRecord> events;
    for (const TimeLineRecord& event : list)
        events.emplace(static_cast<int>(events.size()), event);
    return events;
}

// The row of one event: its colours and its three cells.
struct RowCase {
    const char* pName;
    TimeLineRecord event;
    const char* pExpected;
};

class WordTimeRecordRowTest : public ::testing::TestWithParam<RowCase> {};

TEST_P(WordTimeRecordRowTest, EventBecomesARow)
{
    const RowCase& row = GetParam();
    // The colour argument does not matter here, as only the row text is looked for.
    const std::string table = BuildTimeRecordTable(Events({row.event}), 0xFFB450);
    EXPECT_NE(table.find(row.pExpected), std::string::npos) << table;
}

// These cases expect P and K rows in black on white and F and E rows in white on red. An unknown
// type or state letter leaves its cell empty, and the time text is escaped. Types above 1000 show
// a review's day count, so 1015 gives 15 and 1180 gives 180.
INSTANTIATE_TEST_SUITE_P(
    Events, WordTimeRecordRowTest,
    ::testing::Values(
        RowCase{"ReviewPassed", {"2024-03-10 12:00:00", 1015, "P"},
                "<tr style=\"background:#FFF; color:#000\"><td class=\"td_Time\">2024-03-10 12:00:00</td>"
                "<td class=\"td_Type\">15天复习</td><td class=\"td_State\">通过</td>"},
        RowCase{"Forgotten", {"t", 0, "F"},
                "<tr style=\"background:#F00; color:#FFF\"><td class=\"td_Time\">t</td>"
                "<td class=\"td_Type\">初步记忆</td><td class=\"td_State\">遗忘</td>"},
        RowCase{"Error", {"t", 12, "E"}, "background:#F00; color:#FFF\"><td class=\"td_Time\">t</td><td class=\"td_Type\">词义选择</td><td class=\"td_State\">错误</td>"},
        RowCase{"Known", {"t", 1180, "K"}, "background:#FFF; color:#000\"><td class=\"td_Time\">t</td><td class=\"td_Type\">180天复习</td><td class=\"td_State\">已会</td>"},
        RowCase{"UnknownTypeAndLetter", {"t", 999, "X"}, "<td class=\"td_Type\"></td><td class=\"td_State\"></td>"},
        RowCase{"TimeIsEscaped", {"<b>x</b>", 3, "P"}, "<td class=\"td_Time\">&lt;b&gt;x&lt;/b&gt;</td><td class=\"td_Type\">听写强化</td>"}),
    [](const ::testing::TestParamInfo<RowCase>& info) { return std::string(info.param.pName); });

TEST(WordTimeRecordTable, HeaderTakesTheButtonColourInAFormBrowsersApply)
{
    // Read as a COLORREF, 0x50B4FF is red FF, green B4 and blue 50, so the header must show
    // #ffb450.
    const std::string table = BuildTimeRecordTable({}, 0x50B4FF);  // COLORREF: red in the low byte
    EXPECT_EQ(table.find("<table"), 0u);
    EXPECT_NE(table.find("<tr style=\"background:#ffb450;\"><td class=\"td_title\">日期</td>"
                         "<td class=\"td_title\">类型</td><td class=\"td_title\">状态</td>"),
              std::string::npos);
    // No single quote may appear, because every attribute is written in double quotes.
    EXPECT_EQ(table.find("'"), std::string::npos);
    // Only the header row without events.
    EXPECT_EQ(str::Split(table, "<tr").size(), 2u);
    // The last eight characters are the closing tag, so nothing follows the table.
    EXPECT_EQ(table.substr(table.size() - 8), "</table>");
}

TEST(WordTimeRecordDialog, PageShowsTheEventsInKeyOrder)
{
    CWordTimeRecordDlg dlg;
    // The keys are given out of order. The map sorts them, so the type-0 event of key 1 must come
    // before the type-1 event of key 2.
    dlg.m_events = {{2, {"2024-03-10 09:00:00", 1, "E"}}, {1, {"2024-03-09 08:00:00", 0, "P"}}};
    ASSERT_TRUE(dlg.Create());
    dlg.show();
    EXPECT_EQ(dlg.GetWindowText(), "单词详细记录");
    std::string strInfo;
    // The page fills Info only after it has loaded, so the test polls until the key-2 event's
    // label appears.
    ASSERT_TRUE(WaitUntil([&] {
        dlg.Html().GetElementText("Info", strInfo);
        return strInfo.find("词义强化") != std::string::npos;
    }));
    EXPECT_LT(strInfo.find("初步记忆"), strInfo.find("词义强化"));
    // From the screen: the dialog's own drawing leaves its page out.
    EXPECT_TRUE(SaveScreen(dlg, "word-time-record.png"));
}

}  // namespace
