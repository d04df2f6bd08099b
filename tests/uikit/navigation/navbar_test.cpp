/*
 * Drives the navigation bar by sending window messages straight to it, with no real mouse.
 * NavFixture builds a 150-wide bar inside NavHost, which logs each command the bar sends. It fills
 * the bar's folders with items keyed "F<i>I<j>" and lays them out. The tests then read folder and
 * item rectangles, the selection and the scroll offset. Cases cover layout with 22-pixel headings
 * and 24-pixel items, clicks, selection by key, the scroll bar's geometry and its input, odd
 * sizes, and a screenshot under the application skin.
 */
#include "uikit/navigation/outlookbarctrl.h"

#include "uikit/html/htmlctrl.h"
#include "uikit/skin/skinsettings.h"

#include <QDir>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int IDC_BAR = 1200;

// A page that records the commands the bar sends it.
class NavHost : public Window {
public:
    NavHost()
    {
        resize(400, 600);
        OnMessage(WM_HTML_COMMAND, [this](WPARAM w, LPARAM) -> LRESULT {
            commands.push_back(*reinterpret_cast<const std::string*>(w));
            return 0;
        });
    }
    std::vector<std::string> commands;
};

// A bar of width 150 and the given height whose folders hold the given numbers of
// items; item j of folder i has the key "F<i>I<j>".
struct NavFixture {
    NavFixture(int nHeight, std::vector<int> counts)
    {
        EXPECT_TRUE(bar.Create(QRect(0, 0, 150, nHeight), &host, IDC_BAR));
        for (int f = 0; f < static_cast<int>(counts.size()); ++f) {
            bar.AddFolder(f, "文件夹" + std::to_string(f));
            for (int i = 0; i < counts[static_cast<std::size_t>(f)]; ++i)
                bar.AddItem(f, i, "项目" + std::to_string(i), "F" + std::to_string(f) + "I" + std::to_string(i));
        }
        // Layout is computed once after all adds; a test that adds more must call RecalcLayout
        // again.
        bar.RecalcLayout();
    }
    LRESULT Send(UINT msg, int x, int y, WPARAM w = 0)
    {
        // MAKELPARAM puts x in the low word and y in the high word, as mouse messages carry them.
        return bar.SendMessage(msg, w, MAKELPARAM(static_cast<unsigned>(x), static_cast<unsigned>(y)));
    }
    void Click(int x, int y)
    {
        Send(WM_LBUTTONDOWN, x, y, MK_LBUTTON);
        Send(WM_LBUTTONUP, x, y);
    }
    // Notches towards the user (negative: away), one message each.
    void Wheel(int nNotches)
    {
        // A positive count means towards the user, which is a negative wheel delta; Wheel(3) sends
        // three messages of one WHEEL_DELTA each.
        const int nDelta = nNotches > 0 ? -WHEEL_DELTA : WHEEL_DELTA;
        for (int i = 0; i < std::abs(nNotches); ++i)
            bar.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<unsigned>(nDelta)), 0);
    }
    int FolderTop(int f) const { return bar.Folders().at(f).rect.top; }
    // Tops of the shown items of folder f, in index order.
    std::vector<int> ItemTops(int f) const
    {
        std::vector<int> tops;
        for (const auto& [nItem, item] : bar.Items().at(f)) {
            // Items left unplaced, in a closed folder or scrolled out of the column, have an empty
            // rectangle and are skipped.
            if (!item.rect.IsEmpty())
                tops.push_back(item.rect.top);
        }
        return tops;
    }

    NavHost host;
    COutlookBarCtrl bar;
};

}  // namespace

TEST(NavBarLayout, OpensAllFoldersThatFitElseOnlyTheSelectedOne)
{
    struct Row {
        const char* name;
        int height;
        std::vector<int> counts;
        int selFolder;  // -1: no selection
        std::vector<int> headingTops;
        std::vector<std::vector<int>> itemTops;
    };
    // Total height of 3 + 2 items under two headings: 2 x 22 + 5 x 24 = 164.
    const Row rows[] = {
        {"fits exactly into the inner height", 166, {3, 2}, -1, {0, 94}, {{22, 46, 70}, {116, 140}}},
        {"one pixel short: the first folder opens", 165, {3, 2}, -1, {0, 143}, {{22, 46, 70}, {}}},
        {"the selected last folder opens", 165, {3, 2}, 1, {0, 22}, {{}, {44, 68}}},
        // Limit 140 - 22 = 118: the item whose top is exactly there is still placed.
        {"an item at the limit is kept", 140, {6, 1}, 0, {0, 118}, {{22, 46, 70, 94, 118}, {}}},
    };
    // With {3, 2} at 166 both folders open: folder 1's heading is at 22 + 3 x 24 = 94 and its
    // items at 116 and 140. One pixel lower, folder 1's heading moves to the bottom at 165 - 22 =
    // 143. Selecting folder 1 puts its heading at 22, with its items at 44 and 68.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        NavFixture fx(row.height, row.counts);
        if (row.selFolder >= 0)
            fx.bar.SetSelection(row.selFolder, -1);
        for (std::size_t f = 0; f < row.counts.size(); ++f) {
            SCOPED_TRACE(f);
            EXPECT_EQ(fx.FolderTop(static_cast<int>(f)), row.headingTops[f]);
            EXPECT_EQ(fx.ItemTops(static_cast<int>(f)), row.itemTops[f]);
        }
    }
}

TEST(NavBarLayout, FolderWithoutItemsIsNotShown)
{
    NavFixture fx(400, {2});
    fx.bar.AddFolder(1, "空文件夹");
    fx.bar.AddItem(2, 0, "项目", "F2I0");
    fx.bar.RecalcLayout();
    // The empty folder gets no Items() entry and takes no space, so folder 2's heading follows
    // folder 0's heading and two items, at 70, with its item at 92.
    EXPECT_EQ(fx.bar.Items().count(1), 0u);
    EXPECT_TRUE(fx.bar.Folders().at(1).rect.IsEmpty());
    // An item of a folder never added still gets a heading above it.
    EXPECT_EQ(fx.FolderTop(2), 22 + 2 * 24);
    EXPECT_EQ(fx.ItemTops(2), std::vector<int>{22 + 2 * 24 + 22});
}

TEST(NavBarClick, ItemsSendTheirKeyHeadingsSelectSilently)
{
    NavFixture fx(400, {3, 2});
    // Headings at 0 and 94; folder 0's items at 22, 46, 70; folder 1's at 116, 140.
    struct Row {
        const char* name;
        int y;
        std::vector<std::string> commands;
        int selFolder, selItem;
    };
    const Row rows[] = {
        {"second item of the first folder", 50, {"F0I1"}, 0, 1},
        {"first item of the second folder", 120, {"F1I0"}, 1, 0},
        {"a heading selects the folder without an item", 100, {}, 1, -1},
        {"below everything nothing changes", 300, {}, 1, -1},
    };
    // Rows share one fixture, so a row that changes nothing keeps the selection left by the row
    // before. At x 40, y 50 falls in item 1 (46 to 70), y 120 in folder 1's first item, y 100 in
    // its heading (94 to 116), and y 300 below everything.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fx.host.commands.clear();
        fx.Click(40, row.y);
        EXPECT_EQ(fx.host.commands, row.commands);
        EXPECT_EQ(fx.bar.GetSelFolder(), row.selFolder);
        EXPECT_EQ(fx.bar.GetSelItem(), row.selItem);
    }
    // The second click of a double-click does not send the command again.
    fx.host.commands.clear();
    fx.Click(40, 50);
    // Down, up, double-click, up is what a double-click delivers; only the first pair may send.
    fx.Send(WM_LBUTTONDBLCLK, 40, 50, MK_LBUTTON);
    fx.Send(WM_LBUTTONUP, 40, 50);
    EXPECT_EQ(fx.host.commands, std::vector<std::string>{"F0I1"});
}

TEST(NavBarClick, SelectItemByKeyIgnoresCaseOfLettersOnly)
{
    NavFixture fx(400, {1});
    fx.bar.AddItem(0, 1, "复习", "Review");
    // Two different double-byte characters whose trail bytes are 'A' and 'a'.
    fx.bar.AddItem(0, 2, "扩展", "\x81\x41Word");
    struct Row {
        int folder;
        const char* key;
        int selItem;  // -1: selection unchanged
    };
    // "\x81\x41word" matches because only the ASCII 'W' differs in case, while "\x81\x61word"
    // fails because the trail byte is compared exactly.
    const Row rows[] = {
        {0, "review", 1}, {0, "REVIEW", 1}, {0, "\x81\x41word", 2}, {0, "\x81\x61word", -1},
        {0, "nothing", -1}, {7, "Review", -1}, {0, "", -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        // Cleared first, so -1 in a row means no match; folder 7 does not exist.
        fx.bar.SetSelection(-1, -1);
        fx.bar.SelectItemByKey(row.folder, row.key);
        EXPECT_EQ(fx.bar.GetSelItem(), row.selItem);
        EXPECT_EQ(fx.bar.GetSelFolder(), row.selItem < 0 ? -1 : 0);
    }
    EXPECT_TRUE(fx.host.commands.empty()) << "selecting by key sends nothing";
}

// Folder 0 holds 20 items, folder 1 two, in a bar 300 high: the column of folder 0
// runs from 22 to 278 (256 high), ten scroll positions, a thumb 226 x 226 / 480 =
// 106 high that starts at 37 and moves 120 x offset / 10.
class NavBarScroll : public ::testing::Test {
protected:
    // Selecting an item of folder 0 opens the long folder, so folder 1's heading drops to the
    // bottom at 278.
    NavBarScroll() : fx(300, {20, 2}) { fx.bar.SetSelection(0, 0); }
    NavFixture fx;
};

TEST_F(NavBarScroll, GeometryOfTheScrollBar)
{
    EXPECT_EQ(fx.bar.ScrollSteps(), 10);
    // A 16-pixel strip at the right edge, with 15-high arrows at each end that leave a 226-pixel
    // track.
    EXPECT_EQ(fx.bar.ScrollBarRect(), (CRect{133, 22, 149, 278}));
    EXPECT_EQ(fx.bar.UpRect(), (CRect{133, 22, 149, 37}));
    EXPECT_EQ(fx.bar.DownRect(), (CRect{133, 263, 149, 278}));
    EXPECT_EQ(fx.bar.ThumbRect(), (CRect{133, 37, 149, 143}));
    fx.Wheel(3);
    // Offset 3 moves the thumb 120 x 3 / 10 = 36 down, and item 3 becomes the first in the column,
    // at 22.
    EXPECT_EQ(fx.bar.ThumbRect().top, 37 + 36);
    EXPECT_EQ(fx.ItemTops(0).size(), 11u) << "items 3 to 13 fill the column";
    EXPECT_EQ(fx.bar.Items().at(0).at(3).rect.top, 22);
}

TEST_F(NavBarScroll, WheelAndTrackClicksStayInRange)
{
    struct Row {
        const char* name;
        int wheel;      // notches towards the user; negative away
        int trackY;     // a click in the track at this y, 0 for none
        int offset;
    };
    const Row rows[] = {
        {"three notches down", 3, 0, 3},
        {"far down stops at the last position", 15, 0, 9},
        {"far up stops at the first", -30, 0, 0},
        {"a click in the track jumps there", 0, 200, 7},
        // 10 x 211 / 211 would be one position past the end.
        {"a click at the track's end takes the last position", 0, 250, 9},
    };
    // Rows run in order on one fixture: 3 notches give 3, 15 more stop at 9, 30 up stop at 0, and
    // the track clicks jump to their own positions.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.wheel)
            fx.Wheel(row.wheel);
        if (row.trackY)
            fx.Click(140, row.trackY);
        EXPECT_EQ(fx.bar.GetScrollOffset(), row.offset);
        EXPECT_TRUE(fx.host.commands.empty());
    }
}

TEST_F(NavBarScroll, ArrowsRepeatUntilTheThumbReachesThem)
{
    // The move makes the down arrow (263 to 278) hot before it is pressed; timer 1 is sent while
    // it is held, and timer 0 for the up arrow.
    fx.Send(WM_MOUSEMOVE, 140, 270);
    fx.Send(WM_LBUTTONDOWN, 140, 270, MK_LBUTTON);
    for (int i = 0; i < 30; ++i)
        fx.bar.SendMessage(WM_TIMER, 1, 0);
    // Thirty ticks are more than enough, and the repeat stops at the last position instead of
    // going past it.
    EXPECT_EQ(fx.bar.GetScrollOffset(), 9);
    fx.Send(WM_LBUTTONUP, 140, 270);

    // Leaving the arrow while it is held stops the repeat.
    fx.Send(WM_MOUSEMOVE, 140, 30);
    fx.Send(WM_LBUTTONDOWN, 140, 30, MK_LBUTTON);
    fx.bar.SendMessage(WM_TIMER, 0, 0);
    fx.bar.SendMessage(WM_TIMER, 0, 0);
    // Two ticks on the up arrow take 9 to 7.
    EXPECT_EQ(fx.bar.GetScrollOffset(), 7);
    fx.Send(WM_MOUSEMOVE, 40, 100);
    fx.bar.SendMessage(WM_TIMER, 0, 0);
    EXPECT_EQ(fx.bar.GetScrollOffset(), 7);
    fx.Send(WM_LBUTTONUP, 40, 100);

    fx.Send(WM_MOUSEMOVE, 140, 30);
    fx.Send(WM_LBUTTONDOWN, 140, 30, MK_LBUTTON);
    for (int i = 0; i < 30; ++i)
        fx.bar.SendMessage(WM_TIMER, 0, 0);
    EXPECT_EQ(fx.bar.GetScrollOffset(), 0);
    fx.Send(WM_LBUTTONUP, 140, 30);
}

TEST_F(NavBarScroll, ThumbDragFollowsTheMouseWithoutRunningAway)
{
    // The press at y 50 lands inside the thumb (37 to 143), which starts the drag.
    fx.Send(WM_LBUTTONDOWN, 140, 50, MK_LBUTTON);
    // Thumb top 37 + 60 gives p = 60, offset 10 x 60 / 211 = 2, however often it moves there.
    for (int i = 0; i < 3; ++i) {
        fx.Send(WM_MOUSEMOVE, 140, 110, MK_LBUTTON);
        // The offset stays at 2 however often the same move repeats, so repeated moves do not add
        // up.
        EXPECT_EQ(fx.bar.GetScrollOffset(), 2);
    }
    fx.Send(WM_MOUSEMOVE, 140, 10, MK_LBUTTON);
    // Dragging above the track clamps the offset to the first position.
    EXPECT_EQ(fx.bar.GetScrollOffset(), 0);
    fx.Send(WM_LBUTTONUP, 140, 10);
    fx.Send(WM_MOUSEMOVE, 140, 200);
    EXPECT_EQ(fx.bar.GetScrollOffset(), 0) << "moves after the release do not drag";
}

TEST(NavBarBadInput, OddSizesAndSelectionsNeitherCrashNorScroll)
{
    struct Row {
        const char* name;
        int height;
        std::vector<int> counts;
        int selFolder, selItem;
    };
    const Row rows[] = {
        {"zero-size bar", 0, {5, 5}, 0, 0},
        {"too low for the arrows", 70, {9, 1}, 0, 0},
        {"empty bar", 200, {}, 0, 0},
        {"selection outside the bar", 100, {4, 4}, 99, 99},
        {"negative selection", 100, {4, 4}, -7, -7},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets a fresh bar; none may have scroll positions, and the mix of wheel, click,
        // drag, timer, leave and paint input must leave the offset at 0 or below.
        NavFixture fx(row.height, row.counts);
        fx.bar.resize(row.height ? 150 : 0, row.height);
        fx.bar.SetSelection(row.selFolder, row.selItem);
        EXPECT_EQ(fx.bar.ScrollSteps(), 0);
        EXPECT_TRUE(fx.bar.ScrollBarRect().IsEmpty());
        fx.Wheel(2);
        fx.Click(140, 40);
        fx.Send(WM_MOUSEMOVE, 140, 60, MK_LBUTTON);
        fx.bar.SendMessage(WM_TIMER, 1, 0);
        fx.bar.SendMessage(WM_MOUSELEAVE, 0, 0);
        fx.bar.grab();
        EXPECT_LE(fx.bar.GetScrollOffset(), 0);
    }
}

TEST(NavBarBadInput, LongCaptionsAndBadgesDrawInsideTheBar)
{
    NavFixture fx(200, {2});
    fx.bar.AddItem(0, 1, std::string(2000, 'W') + "很长的标题", "Long");
    fx.bar.SetBadgeImage("../../Korvane.ini");
    fx.bar.AddItem(1, 1, "徽标", "Badge");  // item 1 of folder 1: no badge
    fx.bar.SetBadgeImage("You.png");
    fx.bar.RecalcLayout();
    // The later badge path replaces the earlier one on item 1 of folder 0, and the item in folder
    // 1 gets none.
    EXPECT_EQ(fx.bar.Items().at(0).at(1).strBadge, "You.png");
    EXPECT_TRUE(fx.bar.Items().at(1).at(1).strBadge.empty());
    const QImage shot = fx.bar.grab().toImage();
    EXPECT_EQ(shot.size(), QSize(150, 200));
}

TEST(NavBarScreenshot, ChineseFoldersWithSelectionAndHotArrow)
{
    // The global skin is saved before the application's skin is loaded, and restored after the
    // block has destroyed the bar and the host.
    const SkinSettings saved = GetSkinSettings();
    const std::string strApp = std::string(KORV_APP_DIR) + "/";
    GetSkinSettings().Load(strApp, strApp + "Skin.ini", "Korvane");
    {
        NavHost host;
        host.resize(190, 330);
        COutlookBarCtrl bar;
        ASSERT_TRUE(bar.Create(QRect(10, 10, 170, 310), &host, IDC_BAR));
        bar.AddFolder(0, "单词学习");
        const char* learn[] = {"学习状态", "复习", "初次学习", "解释学习", "填写字母", "拼写练习", "听音练习",
                               "单词连线", "打字游戏", "考试", "生词本", "熟词表", "学习记录"};
        for (int i = 0; i < 13; ++i)
            bar.AddItem(0, i, learn[i], "Sub" + std::to_string(i), 0x484848, i == 0 ? 700 : 400);
        bar.AddFolder(1, "单词管理");
        bar.AddItem(1, 0, "选择词库", "ChooseBook");
        bar.AddItem(1, 1, "编辑词库", "EditBook");
        bar.AddFolder(2, "导出与打印");
        bar.AddItem(2, 0, "导出 MP3", "Export");
        bar.SetBadgeImage("You.png");
        bar.SetSelection(0, 2);
        host.show();
        // Waits until the host is on screen, so that the grab shows painted content.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        const CRect down = bar.DownRect();
        ASSERT_FALSE(down.IsEmpty());
        // Hovering inside the down arrow draws it in its hot state for the screenshot.
        bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(static_cast<unsigned>(down.left + 8),
                                                    static_cast<unsigned>(down.top + 7)));
        const QString folder = QString(KORV_BUILD_DIR) + "/screens";
        QDir().mkpath(folder);
        EXPECT_TRUE(bar.grab().save(folder + "/navbar.png"));
    }
    GetSkinSettings() = saved;
}
