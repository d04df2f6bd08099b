/*
 * Tests owner-drawn controls: CButtonST's greyed image and its hover and focus handling, the
 * colour helpers and tab colours of CEnTabCtrl, CFlatComboBox hover frames and CFlatEdit defaults.
 * Widget tests show real widgets and send synthetic enter and leave events through the two helpers
 * below. They then read pixels from grab() to check what was painted. The tab tests change
 * process-wide state, namely the flags given to the static EnableDraw and the skin settings from
 * GetSkinSettings. So each tab test sets its own flags, and the skin tests save the settings first
 * and restore them at the end.
 */
#include "uikit/controls/entabctrl.h"
#include "uikit/controls/flatcombo.h"
#include "uikit/controls/flatedit.h"
#include "uikit/controls/ownerdrawbutton.h"
#include "uikit/skin/skinsettings.h"
#include "platform/fonts.h"

#include <QApplication>
#include <QEnterEvent>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

void SendEnter(QWidget* w)
{
    // QEnterEvent takes local, window and global positions; (2, 2) lies inside every widget these
    // tests hover.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(w, &enter);
}

void SendLeave(QWidget* w)
{
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(w, &leave);
}

}  // namespace

TEST(ButtonStIcon, GreyCopyKeepsBlackAndTransparency)
{
    struct Row {
        QRgb in, out;
    };
    // Full red maps to grey 76 and full green to 149, while alpha is carried over unchanged; black
    // and fully transparent white come back as they went in.
    const Row rows[] = {
        {qRgba(255, 0, 0, 255), qRgba(76, 76, 76, 255)},
        {qRgba(0, 255, 0, 128), qRgba(149, 149, 149, 128)},
        {qRgba(0, 0, 0, 255), qRgba(0, 0, 0, 255)},
        {qRgba(255, 255, 255, 0), qRgba(255, 255, 255, 0)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.in);
        QImage image(1, 1, QImage::Format_ARGB32);
        image.setPixel(0, 0, row.in);
        EXPECT_EQ(CButtonST::MakeGrey(image).pixel(0, 0), row.out);
    }
}

TEST(ButtonStDraw, SameBackgroundsShowHoverOnlyThroughTheRaisedFrame)
{
    QWidget parent;
    auto* pButton = new QPushButton("查询", &parent);
    pButton->setGeometry(10, 10, 60, 24);
    CButtonST st;
    ASSERT_TRUE(st.SubclassButton(pButton));
    // All three backgrounds get one colour so the fill cannot change on hover; only the edge pixel
    // at x = 0 can differ between the normal and hot grabs.
    for (int i : {CButtonST::BTNST_COLOR_BK_IN, CButtonST::BTNST_COLOR_BK_OUT, CButtonST::BTNST_COLOR_BK_FOCUS})
        st.SetColor(i, RGB(0xE1, 0xF0, 0xFF));
    parent.show();
    const QImage normal = pButton->grab().toImage();
    SendEnter(pButton);
    ASSERT_TRUE(st.IsHot());
    const QImage hot = pButton->grab().toImage();
    EXPECT_EQ(normal.pixel(4, 12), hot.pixel(4, 12)) << "same fill inside";
    EXPECT_NE(normal.pixel(0, 12), hot.pixel(0, 12)) << "the frame rises";
    SendLeave(pButton);
    EXPECT_FALSE(st.IsHot());
}

TEST(ButtonStDraw, DisablingAFocusedButtonMovesTheFocusOn)
{
    QWidget parent;
    auto* pFirst = new QPushButton("一", &parent);
    auto* pSecond = new QPushButton("二", &parent);
    pSecond->move(0, 40);
    CButtonST st;
    st.SubclassButton(pFirst);
    parent.show();
    // The window is activated and qWaitFor polls until focus has really arrived, because focus is
    // only given to a widget in the active window.
    QApplication::setActiveWindow(&parent);
    pFirst->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pFirst->hasFocus(); }));
    pFirst->setEnabled(false);
    EXPECT_FALSE(pFirst->hasFocus());
}

TEST(TabColors, DarkenAndLighten)
{
    struct Row {
        const char* name;
        COLORREF in;
        bool lighten;
        double factor;
        COLORREF out;
    };
    // DarkenColor clamps its factor to 0..1 and scales each channel (200 × 0.5 = 100);
    // LightenColor raises a factor below 1 to 1 and caps channels at 255 (200 × 1.5 = 300 becomes
    // 255, 100 × 1.5 = 150).
    const Row rows[] = {
        {"darken by half", RGB(200, 100, 50), false, 0.5, RGB(100, 50, 25)},
        {"darken factor above 1 is 1", RGB(200, 100, 50), false, 1.7, RGB(200, 100, 50)},
        {"darken factor below 0 is 0", RGB(200, 100, 50), false, -1, RGB(0, 0, 0)},
        {"lighten caps at 255", RGB(200, 100, 50), true, 1.5, RGB(255, 150, 75)},
        {"lighten factor below 1 is 1", RGB(200, 100, 50), true, 0.5, RGB(200, 100, 50)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.lighten ? LightenColor(row.in, row.factor) : DarkenColor(row.in, row.factor), row.out);
    }
}

TEST(TabColors, FlatGradientTabsOnThePageColour)
{
    CEnTabCtrl::EnableDraw(CEnTabCtrl::ETC_FLAT | CEnTabCtrl::ETC_GRADIENT);
    CEnTabCtrl tabs;
    const COLORREF page = RGB(0xE1, 0xF0, 0xFF);
    tabs.SetBkgndColor(page);
    tabs.SetPaintMode(2);
    // Flat without the back-tabs flag: unselected tabs wear the back colour.
    EXPECT_EQ(tabs.GetTabBackColor(false), page);
    // No selection flag: the selected tab is button face.
    EXPECT_EQ(tabs.GetTabBackColor(true), RGB(tabs.palette().color(QPalette::Button).red(),
                                              tabs.palette().color(QPalette::Button).green(),
                                              tabs.palette().color(QPalette::Button).blue()));
    // Unselected tab text is the page colour darkened by half.
    EXPECT_EQ(tabs.GetTabTextColor(false), DarkenColor(page, 0.5));
    // UsesGradient takes a colour depth in bits: 32 allows the gradient while ETC_GRADIENT is set,
    // 8 never does, and clearing the flag turns it off at 32 too.
    EXPECT_TRUE(CEnTabCtrl::UsesGradient(32));
    EXPECT_FALSE(CEnTabCtrl::UsesGradient(8)) << "a 256-colour display gets flat tabs";
    CEnTabCtrl::EnableDraw(CEnTabCtrl::ETC_FLAT);
    EXPECT_FALSE(CEnTabCtrl::UsesGradient(32));
}

TEST(TabColors, PaintedTabsFadeToThePageColour)
{
    // The skin settings are shared by every control, so they are copied here and written back at
    // the end of the test.
    SkinSettings saved = GetSkinSettings();
    GetSkinSettings().crPageBK = RGB(0, 0, 255);
    CEnTabCtrl::EnableDraw(CEnTabCtrl::ETC_FLAT | CEnTabCtrl::ETC_COLOR | CEnTabCtrl::ETC_SELECTION |
                           CEnTabCtrl::ETC_GRADIENT);
    CEnTabCtrl tabs;
    tabs.SetBkgndColor(RGB(255, 0, 0));
    tabs.SetPaintMode(2);
    tabs.addTab(new QWidget, "第一");
    tabs.addTab(new QWidget, "第二");
    tabs.resize(300, 200);
    tabs.show();
    const QRect rc = tabs.tabBar()->tabRect(0);
    const QImage bar = tabs.tabBar()->grab().toImage();
    // Tab 0 is current, so these sample the selected tab one row below its top and two rows above
    // its bottom, where a red-to-blue fade shows as red at the top and blue at the bottom.
    const QColor top(bar.pixel(rc.left() + 3, rc.top() + 1));
    const QColor bottom(bar.pixel(rc.left() + 3, rc.bottom() - 2));
    EXPECT_GT(top.red(), top.blue()) << "the selected tab starts in its own colour";
    EXPECT_GT(bottom.blue(), bottom.red()) << "and ends in the page colour";
    GetSkinSettings() = saved;
}

// The glyphs of a tab's text stand in the middle of the tab as drawn (unselected tabs
// 2 pixels inside the row at both ends, the selected one the whole row less its bottom
// line): a CJK font's line box holds more room above its glyphs than below, and
// centring the box set the glyphs on the tab's lower edge.
TEST(TabColors, TabTextGlyphsStandInTheMiddleOfTheirTab)
{
    SkinSettings saved = GetSkinSettings();
    GetSkinSettings().crPageBK = RGB(225, 240, 255);
    CEnTabCtrl::EnableDraw(CEnTabCtrl::ETC_FLAT | CEnTabCtrl::ETC_COLOR | CEnTabCtrl::ETC_GRADIENT);
    CEnTabCtrl tabs;
    tabs.SetBkgndColor(RGB(225, 240, 255));
    tabs.SetPaintMode(2);
    tabs.setFont(MakeFont("宋体", -12, FW_NORMAL));
    // A fixed tab padding keeps the tab height, and so the blank rows measured below, the same for
    // every style.
    tabs.tabBar()->setStyleSheet("QTabBar::tab { padding: 2px 8px; }");
    for (const char* pText : {"媒体列表", "所有字幕", "字幕单词"})
        tabs.addTab(new QWidget, QString::fromUtf8(pText));
    tabs.resize(201, 22);
    tabs.show();
    const QImage bar = tabs.tabBar()->grab().toImage();
    for (int i = 0; i < tabs.count(); ++i) {
        const bool bSelected = i == tabs.currentIndex();
        // The rectangle skips 3 pixels at each side and the tab's border rows: 1 at top and bottom
        // for the selected tab, 2 for the others.
        const QRect rc = tabs.tabBar()->tabRect(i).adjusted(3, bSelected ? 1 : 2, -3, bSelected ? -1 : -2);
        // Ink: a pixel far from the first pixel of its row inside the tab (the gradient
        // changes from row to row only).
        int nTop = -1, nBottom = -1;
        for (int y = rc.top(); y <= rc.bottom(); ++y) {
            const QColor back(bar.pixel(rc.left(), y));
            for (int x = rc.left(); x <= rc.right(); ++x) {
                const QColor c(bar.pixel(x, y));
                // A summed channel difference above 90 counts as ink, far more than the gradient
                // changes within one row.
                if (std::abs(c.red() - back.red()) + std::abs(c.green() - back.green()) + std::abs(c.blue() - back.blue()) > 90) {
                    nTop = nTop < 0 ? y : nTop;
                    nBottom = y;
                    break;
                }
            }
        }
        ASSERT_GE(nTop, 0) << i;
        // Blank rows above and below the glyphs: for a rectangle spanning rows 2..17 with ink on
        // rows 6..13, nAbove = 4 and nBelow = 4, a difference within the 1 allowed.
        const int nAbove = nTop - rc.top();
        const int nBelow = rc.bottom() - nBottom;
        EXPECT_LE(std::abs(nAbove - nBelow), 1) << i << (bSelected ? " selected" : "") << ": " << nAbove
                                                << " rows above the glyphs, " << nBelow << " below";
    }
    GetSkinSettings() = saved;
}

TEST(FlatComboBox, FrameRisesUnderTheMouseAndOnlyOneIsRaised)
{
    QWidget parent;
    auto* pFirst = new CFlatComboBox(&parent);
    auto* pSecond = new CFlatComboBox(&parent);
    pSecond->move(0, 40);
    parent.show();
    EXPECT_EQ(pFirst->CurrentFrame(), CFlatComboBox::FrameStyle::Normal);
    SendEnter(pFirst);
    EXPECT_EQ(pFirst->CurrentFrame(), CFlatComboBox::FrameStyle::Raised);
    // Entering the second combo must lower the first, so at most one frame is raised at a time,
    // and IsAnyHot is false once the last one is left.
    SendEnter(pSecond);
    EXPECT_EQ(pSecond->CurrentFrame(), CFlatComboBox::FrameStyle::Raised);
    EXPECT_EQ(pFirst->CurrentFrame(), CFlatComboBox::FrameStyle::Normal);
    SendLeave(pSecond);
    EXPECT_EQ(pSecond->CurrentFrame(), CFlatComboBox::FrameStyle::Normal);
    EXPECT_FALSE(CFlatComboBox::IsAnyHot());
}

TEST(FlatEdit, BoldArialOnWhite)
{
    CFlatEdit edit;
    EXPECT_EQ(edit.font().weight(), QFont::Bold);
    // The family is compared through MapFontFamily, not with the literal name, so the check holds
    // on whatever family the platform maps Arial to.
    EXPECT_EQ(edit.font().family(), MapFontFamily("Arial"));
    EXPECT_EQ(edit.palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_FALSE(edit.hasFrame());
}
