/*
 * Drives CSplitterWndEx with raw mouse messages on a page that has panes around the bar. It checks
 * the tracking bar during a drag, the bar's final position and offset, and the WM_SPLITTER_MOVED
 * report to the parent. It also checks how attached siblings follow each attach mode, horizontal
 * bars, SetBarPos, parent resizing with and without a kept ratio, and a bar with no parent or an
 * empty one. SplitPage records every reported control ID in moved, so a test can tell whether a
 * change came from a drag.
 */
#include "uikit/navigation/splitterwndex.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// These are dialog control IDs; the bar finds its siblings through them, so each pane needs its
// own.
constexpr int IDC_BAR = 300;
constexpr int IDC_LEFT = 301;
constexpr int IDC_RIGHT = 302;
constexpr int IDC_FOLLOW = 303;
constexpr int IDC_BELOW = 304;
constexpr int IDC_LOOSE = 305;

// A 400 x 300 page with a vertical bar at x = 100 spanning y 0 to 200, a pane on
// each side of it, a small window right of it, one below its end and one that is
// attached to nothing.
class SplitPage : public Window {
public:
    SplitPage()
    {
        resize(400, 300);
        // A finished drag is reported to the parent with the bar's own control ID in wParam, which
        // is what moved collects.
        OnMessage(WM_SPLITTER_MOVED, [this](WPARAM w, LPARAM) -> LRESULT {
            moved.push_back(static_cast<int>(w));
            return 0;
        });
        Pane(IDC_LEFT, QRect(0, 0, 100, 200));
        Pane(IDC_RIGHT, QRect(102, 0, 298, 200));
        Pane(IDC_FOLLOW, QRect(150, 20, 40, 40));
        Pane(IDC_BELOW, QRect(150, 250, 40, 40));
        Pane(IDC_LOOSE, QRect(300, 50, 40, 40));
        // The bar is asked for 7 pixels of width but keeps only 2, as the sibling test shows with
        // QRect(132, 0, 2, 200).
        EXPECT_TRUE(bar.Create("", QRect(100, 0, 7, 200), this, IDC_BAR));
        bar.AttachSibling(IDC_LEFT, CSplitterWndEx::AttachEdge);
        bar.AttachSibling(IDC_RIGHT, CSplitterWndEx::AttachEdge);
        bar.AttachSibling(IDC_FOLLOW, CSplitterWndEx::AttachMove);
        bar.AttachSibling(IDC_BELOW, CSplitterWndEx::AttachMove);
        bar.AttachSibling(IDC_LOOSE, 7);  // out of range: stays
    }
    QRect Rect(int nID) const { return FindDlgItem(this, nID)->geometry(); }
    void Send(UINT msg, int x, int y)
    {
        // MK_LBUTTON is held on every message except the release. x and y are cut to 16 bits, so a
        // negative x travels as its two's complement.
        bar.SendMessage(msg, msg == WM_LBUTTONUP ? 0 : MK_LBUTTON,
                        MAKELPARAM(static_cast<unsigned>(x) & 0xFFFF, static_cast<unsigned>(y) & 0xFFFF));
    }
    QWidget* Tracker() const { return WidgetFromHandle(bar.GetTrackerWnd()); }

    CSplitterWndEx bar;
    std::vector<int> moved;

private:
    // Parents a plain widget to the page and gives it a dialog ID, so AttachSibling and Rect can
    // find it.
    void Pane(int nID, const QRect& rc)
    {
        auto* p = new QWidget(this);
        ::SetDlgCtrlID(p, nID);
        p->setGeometry(rc);
    }
};

}  // namespace

TEST(SplitterDrag, TrackingBarLimitsAndReportedOffset)
{
    struct Row {
        const char* name;
        int minPos, maxMargin;
        std::vector<int> moves;  // mouse x relative to the bar
        int tracker;             // tracking bar's left after the moves
        int offset;              // 0: nothing moves and nothing is sent
    };
    // The tracker lands at the bar's 100 plus the mouse x plus 2, so 30 gives 132. The smallest
    // position clamps before the 2 is added, so -500 gives 102. The margin counts back from the
    // 400-pixel page width, so 1000 gives 350 + 2.
    const Row rows[] = {
        {"thirty pixels right moves by 32", 0, 0, {30}, 132, 32},
        {"the last move counts", 0, 0, {80, -20}, 82, -18},
        {"far left stops at the smallest position", 100, 0, {-500}, 102, 2},
        {"far right stops short of the margin", 0, 50, {1000}, 352, 252},
        {"a click without a move leaves the bar", 0, 0, {}, 100, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SplitPage page;
        page.bar.SetMinPos(row.minPos);
        page.bar.SetMaxMargin(row.maxMargin);
        page.Send(WM_LBUTTONDOWN, 1, 10);
        EXPECT_TRUE(page.bar.IsDragging());
        for (int x : row.moves)
            page.Send(WM_MOUSEMOVE, x, 10);
        ASSERT_NE(page.Tracker(), nullptr);
        // The tracking bar is 3 pixels wide and as tall as the bar.
        EXPECT_EQ(page.Tracker()->geometry(), QRect(row.tracker, 0, 3, 200));
        page.Send(WM_LBUTTONUP, 0, 10);
        EXPECT_FALSE(page.bar.IsDragging());
        EXPECT_TRUE(page.Tracker()->isHidden());
        EXPECT_EQ(page.bar.geometry().left(), 100 + row.offset);
        EXPECT_EQ(page.bar.GetBarPos(), 100 + row.offset);
        EXPECT_EQ(page.moved, row.offset ? std::vector<int>{IDC_BAR} : std::vector<int>{});
    }
}

TEST(SplitterDrag, SiblingsFollowByTheirMode)
{
    SplitPage page;
    page.Send(WM_LBUTTONDOWN, 1, 10);
    page.Send(WM_MOUSEMOVE, 30, 10);
    page.Send(WM_LBUTTONUP, 30, 10);
    ASSERT_EQ(page.bar.GetOffset(), 32);
    struct Row {
        int id;
        QRect rect;
    };
    // After the 32-pixel drag the edge panes meet the 2-pixel bar: the left one ends at 132, and
    // the right one starts at 134 but still ends at 400.
    const Row rows[] = {
        {IDC_BAR, QRect(132, 0, 2, 200)},
        {IDC_LEFT, QRect(0, 0, 132, 200)},      // keeps its left edge, gains width
        {IDC_RIGHT, QRect(134, 0, 266, 200)},   // keeps its right edge, loses width
        {IDC_FOLLOW, QRect(182, 20, 40, 40)},   // moves whole
        {IDC_BELOW, QRect(150, 250, 40, 40)},   // not across the bar
        {IDC_LOOSE, QRect(300, 50, 40, 40)},    // mode out of range
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(page.Rect(row.id), row.rect);
    }
}

TEST(SplitterBar, HorizontalBarWorksOnRows)
{
    Window page;
    page.resize(300, 400);
    auto* pTop = new QWidget(&page);
    ::SetDlgCtrlID(pTop, IDC_LEFT);
    pTop->setGeometry(0, 0, 300, 150);
    auto* pBottom = new QWidget(&page);
    ::SetDlgCtrlID(pBottom, IDC_RIGHT);
    pBottom->setGeometry(0, 152, 300, 248);
    CSplitterWndEx bar;
    bar.SetType(1);
    bar.SetType(2);  // ignored
    EXPECT_EQ(bar.GetType(), 1);
    ASSERT_TRUE(bar.Create("", QRect(0, 150, 300, 9), &page, IDC_BAR));
    // A horizontal bar keeps its width and is cut to 2 pixels high.
    EXPECT_EQ(bar.geometry(), QRect(0, 150, 300, 2));
    bar.AttachSibling(IDC_LEFT, CSplitterWndEx::AttachEdge);
    bar.AttachSibling(IDC_RIGHT, CSplitterWndEx::AttachEdge);
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 1));
    // Mouse y falls from 1 to -40, and with the 2-pixel step the offset is -38. The bar moves from
    // 150 to 112, the top pane shrinks to 112, and the bottom one starts at 114 while still ending
    // at 400.
    bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, static_cast<unsigned>(-40) & 0xFFFF));
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 0));
    EXPECT_EQ(bar.GetOffset(), -38);
    EXPECT_EQ(bar.GetBarPos(), 112);
    EXPECT_EQ(pTop->geometry(), QRect(0, 0, 300, 112));
    EXPECT_EQ(pBottom->geometry(), QRect(0, 114, 300, 286));
}

TEST(SplitterBar, SetBarPosAndParentResize)
{
    struct Row {
        const char* name;
        bool keepRatio;
        double ratio;
        int setPos;      // -2: none
        int parentWidth; // 0: no resize
        int barLeft;
    };
    // With the ratio flag the bar moves by the ratio times the change in parent width. So 100 +
    // 0.5 × (500 − 400) = 150, and 100 + 0.5 × (333 − 400) = 66.5, which the row expects as 66.
    // The left pane's width follows the bar's left edge in every row.
    const Row rows[] = {
        {"a negative position is ignored", false, 1.0, -1, 0, 100},
        {"a position moves the bar and its panes", false, 1.0, 150, 0, 150},
        {"resizing without the ratio flag keeps the bar", false, 1.0, -2, 500, 100},
        {"half the growth with ratio 0.5", true, 0.5, -2, 500, 150},
        {"shrinking moves back, truncated", true, 0.5, -2, 333, 66},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SplitPage page;
        page.bar.SetKeepRatio(row.keepRatio);
        page.bar.SetRatio(row.ratio);
        if (row.setPos != -2)
            page.bar.SetBarPos(row.setPos);
        if (row.parentWidth)
            page.bar.OnParentResize(row.parentWidth, 300);
        EXPECT_EQ(page.bar.geometry().left(), row.barLeft);
        EXPECT_EQ(page.Rect(IDC_LEFT).width(), row.barLeft);
        EXPECT_TRUE(page.moved.empty()) << "only drags are reported";
    }
}

TEST(SplitterBar, ZeroSizeParentAndNoParent)
{
    CSplitterWndEx orphan;
    // Create fails without a parent; the calls after it only have to run through without a crash.
    EXPECT_FALSE(orphan.Create("", QRect(0, 0, 2, 10), nullptr, IDC_BAR));
    orphan.SetBarPos(40);
    orphan.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0);
    orphan.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(30, 0));
    orphan.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(30, 0));

    Window page;
    page.resize(0, 0);
    CSplitterWndEx bar;
    ASSERT_TRUE(bar.Create("", QRect(0, 0, 2, 0), &page, IDC_BAR));
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0);
    bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(30, 0));
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(30, 0));
    EXPECT_EQ(bar.GetBarPos(), 2) << "kept inside the empty parent, plus the 2-pixel step";
}
