#include "modules/audio/typebar/audiotypectrl.h"

#include "uikit/html/htmlctrl.h"

#include <QTest>
#include <gtest/gtest.h>

#include <vector>

TEST(AudioTypeCtrl, RowAtTruncatesTowardZeroAndNeverDividesByZero)
{
    // 146 pixels: rows of (146 - 44 - 2) / 5 = 20 pixels from y = 23.
    struct Case {
        int nHeight;
        int y;
        int nExpectedRow;
    } cases[] = {
        {146, 23, 0}, {146, 42, 0}, {146, 43, 1}, {146, 102, 3}, {146, 122, 4},
        // Inside the header band, less than a row above the first row: still row 0.
        {146, 4, 0}, {146, 3, -1}, {146, 0, -1},
        // The footer band selects nothing.
        {146, 123, -1}, {146, 140, -1},
        // Too small for its rows: nothing, whatever the point.
        {46, 23, -1}, {50, 23, -1}, {0, 0, -1}, {-10, 5, -1},
        {51, 23, 0}, {51, 24, 1}, {51, 27, 4}, {51, 28, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CAudioTypeCtrl::RowAt(c.nHeight, c.y), c.nExpectedRow) << c.nHeight << " high, y " << c.y;
}

TEST(AudioTypeCtrl, SetCurrentTypeMatchesKeysWithoutCaseAndKeepsTheCaptionForUnknownKeys)
{
    CAudioTypeCtrl bar;
    EXPECT_EQ(bar.GetCurrentCaption(), "教学与商务");
    struct Case {
        const char* pszKey;
        const char* pszCaption;
    } cases[] = {
        {"news", "国际时事新闻"}, {"SONG", "英语歌曲"}, {"voa", "英语歌曲"}, {"", "英语歌曲"},
        {"Speech", "演讲与幽默"}, {"meiwen", "有声美文"},
    };
    for (const Case& c : cases) {
        bar.SetCurrentType(c.pszKey);
        EXPECT_EQ(bar.GetCurrentCaption(), c.pszCaption) << "key '" << c.pszKey << "'";
    }
}

namespace {

// A page that keeps the commands its controls send it.
class CommandPage : public Window {
public:
    CommandPage()
    {
        OnMessage(WM_HTML_COMMAND, [this](WPARAM wParam, LPARAM) -> LRESULT {
            commands.push_back(*reinterpret_cast<std::string*>(wParam));
            return 0;
        });
    }
    std::vector<std::string> commands;
};

}  // namespace

TEST(AudioTypeCtrl, AClickOnARowMakesItCurrentAndSendsItsCommandToThePage)
{
    CommandPage page;
    page.resize(200, 200);
    std::vector<std::string>& commands = page.commands;
    CAudioTypeCtrl bar;
    ASSERT_TRUE(bar.Create(&page));
    bar.setGeometry(0, 0, 150, 146);
    page.show();

    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(40, 23 + 2 * 20 + 5));
    EXPECT_EQ(bar.GetCurrentCaption(), "有声美文");
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(40, 23 + 2 * 20 + 5));  // again: sent again
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(40, 140));             // footer: nothing
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(40, 10));              // header, near row 0
    EXPECT_EQ(commands, (std::vector<std::string>{"AUDIOTYPE_meiwen", "AUDIOTYPE_meiwen", "AUDIOTYPE_news"}));
    EXPECT_EQ(bar.GetCurrentCaption(), "国际时事新闻");
    EXPECT_EQ(bar.GetCurrentKey(), "news");
}
