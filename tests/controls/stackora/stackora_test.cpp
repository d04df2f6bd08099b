/*
 * Tests the chart control directly. Each test builds a chain of ClickLog windows with the control
 * hosted in the innermost one. It calls the control's dispatch methods by name or by id, then
 * checks the chart window's rendering, its value axis and the click messages that travel upward.
 * Build discards any previous chain, so a test may rebuild with another depth or size as often as
 * it needs. Clicks are mouse presses sent straight to the chart window. They hit only after a
 * paint, and only the window seven levels above the chart window hears them.
 */
#include "controls/stackora/stackoraids.h"
#include "controls/stackora/stackoraocxctrl.h"

#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr COLORREF kRed = RGB(220, 0, 0);
constexpr COLORREF kGreen = RGB(0, 170, 0);
constexpr COLORREF kGrey = RGB(240, 240, 240);
constexpr COLORREF kPlot = RGB(250, 250, 235);
// Inside the one bar of a 300 x 200 chart: a group of 244 pixels centres its bar of 32.
constexpr int kLoneBarX = 36 + (244 - 32) / 2 + 10;

// COLORREF keeps red in its low byte and QRgb in its high bytes, so colours are converted before
// being compared with pixels.
QRgb Rgb(COLORREF clr)
{
    return qRgb(GetRValue(clr), GetGValue(clr), GetBValue(clr));
}

// A window that keeps the chart clicks it receives.
class ClickLog : public Window {
public:
    explicit ClickLog(QWidget* pParent = nullptr) : Window(pParent)
    {
        // The click is recorded before onClick runs, so a handler that destroys windows still
        // leaves the click in the log.
        OnMessage(WM_CHART_CLICK, [this](WPARAM w, LPARAM l) -> LRESULT {
            clicks.emplace_back(static_cast<int>(w), static_cast<int>(l));
            if (onClick)
                onClick();
            return 0;
        });
    }
    std::vector<std::pair<int, int>> clicks;
    std::function<void()> onClick;
};

using Clicks = std::vector<std::pair<int, int>>;

// The bar chart control as a dialog hosts it: `levels` windows above the control.
class StackoraTest : public ::testing::Test {
public:
    // Six levels put the top window seventh above the chart window, the depth at which clicks are
    // delivered.
    void SetUp() override { Build(6, 300, 200); }

    // Windows 1 .. levels stand above the control; the chart window's parent (the
    // control) is its first ancestor, window k its (k + 1)th.
    void Build(int levels, int w, int h)
    {
        // control holds only a QPointer, so resetting it frees the guard and not the widget. The
        // widget is destroyed with top as its descendant, and windows is cleared because its raw
        // pointers then dangle.
        control.reset();
        top.reset();
        windows.clear();
        top = std::make_unique<ClickLog>();
        // With this attribute, show() makes the widgets visible and paintable without a window
        // appearing on screen.
        top->setAttribute(Qt::WA_DontShowOnScreen);
        top->resize(w, h);
        QWidget* parent = top.get();
        windows.push_back(top.get());
        // With levels = 6, windows[0] is top and windows[5] hosts the control. The chart's
        // ancestors are then the control, windows[5], and so on up to windows[0] in seventh place.
        for (int i = 1; i < levels; ++i) {
            auto* next = new ClickLog(parent);
            next->resize(w, h);
            windows.push_back(next);
            parent = next;
        }
        // The QPointer becomes null when a parent deletes the control, which the test where the
        // owner closes the chart checks.
        control = std::make_unique<QPointer<CStackoraOcxCtrl>>(new CStackoraOcxCtrl(parent));
        Ctrl().resize(w, h);
        top->show();
    }

    // Valid only while the control is alive; after it is destroyed this dereferences a null
    // pointer.
    CStackoraOcxCtrl& Ctrl() { return *control->data(); }
    CStackoraCtrl& Chart() { return *Ctrl().GetChartWindow(); }

    HRESULT Call(const char* name, std::vector<Variant> args = {})
    {
        return Ctrl().InvokeByName(name, DISPATCH_METHOD, args, nullptr);
    }

    void SetBar(int item, int sub, COLORREF clr, double value)
    {
        ASSERT_EQ(Call("SetSubItemInfo", {Variant(item), Variant(sub), Variant(std::string("标题")), Variant(clr),
                                          Variant(value)}),
                  S_OK);
    }

    // The magenta fill shows any pixel the chart leaves unpainted. Rendering also counts as the
    // paint that click hits depend on.
    QImage Picture()
    {
        QImage image(Chart().size(), QImage::Format_RGB32);
        image.fill(Qt::magenta);
        Chart().render(&image);
        return image;
    }

    // Only a press is sent, with no release; the click tests show a press alone is enough to
    // report a hit.
    void Click(QPoint pt)
    {
        QMouseEvent press(QEvent::MouseButtonPress, pt, Chart().mapToGlobal(pt), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&Chart(), &press);
    }

    // Clicks received by every window above the control, innermost first.
    std::vector<Clicks> AllClicks() const
    {
        std::vector<Clicks> all;
        // Reversed, so the last entry belongs to top, the only window expected to hear a click.
        for (auto it = windows.rbegin(); it != windows.rend(); ++it)
            all.push_back((*it)->clicks);
        return all;
    }

    std::unique_ptr<ClickLog> top;
    std::vector<ClickLog*> windows;  // top first
    std::unique_ptr<QPointer<CStackoraOcxCtrl>> control;
};

int CountPixelsOf(const QImage& image, QRgb rgb)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == rgb;
    return n;
}

TEST_F(StackoraTest, MethodsAnswerByNameAndById)
{
    using namespace stackora;
    const std::vector<std::pair<const char*, DISPID>> members = {
        {"AboutBox", DISPID_ABOUTBOX},
        {"SetGraphType", DISPID_SETGRAPHTYPE},
        {"SetBkColor", DISPID_SETBKCOLOR},
        {"SetGraphBkColor", DISPID_SETGRAPHBKCOLOR},
        {"SetValueFormat", DISPID_SETVALUEFORMAT},
        {"SetMargin", DISPID_SETMARGIN},
        {"SetItemTitle", DISPID_SETITEMTITLE},
        {"SetSubItemInfo", DISPID_SETSUBITEMINFO},
    };
    for (const auto& [name, id] : members) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Ctrl().GetIDsOfNames(name), id);
        // Names are matched without regard to case: the upper-case spelling yields the same id.
        EXPECT_EQ(Ctrl().GetIDsOfNames(QByteArray(name).toUpper().constData()), id);
    }
    // The control exposes exactly these eight members and no others.
    EXPECT_EQ(Ctrl().GetMembers().size(), members.size());

    // Page script hands every argument over as text.
    ASSERT_EQ(Ctrl().Invoke(DISPID_SETSUBITEMINFO, DISPATCH_METHOD,
                            {Variant(std::string("2")), Variant(std::string("1")), Variant(std::string("到期")),
                             Variant(std::string("255")), Variant(std::string("23"))},
                            nullptr),
              S_OK);
    // Text arguments are converted. Item 2 makes three items, sub-item 1 makes two sub-items, and
    // the value 23 raises the maximum to 33.
    EXPECT_EQ(Chart().GetItemCount(), 3);
    EXPECT_EQ(Chart().GetSubItemCount(), 2);
    EXPECT_EQ(Chart().GetMaximum(), 33);
    ASSERT_EQ(Call("setitemtitle", {Variant(4), Variant(std::string("八小时"))}), S_OK);
    EXPECT_EQ(Chart().GetItemCount(), 5);
    // A wrong argument count is refused with DISP_E_BADPARAMCOUNT rather than partly applied.
    EXPECT_EQ(Call("SetMargin", {Variant(1), Variant(2), Variant(3)}), DISP_E_BADPARAMCOUNT);
}

TEST_F(StackoraTest, ValueAxisOnlyGrows)
{
    struct Case {
        const char* name;
        std::vector<double> values;
        double dMax, dMin, dUnit;
    };
    // Values up to 10 keep the default axis of 0 to 10 in units of 1. In every case here that
    // raises the maximum, the unit becomes a tenth of it.
    const std::vector<Case> cases = {
        {"small values keep the default", {3, 10}, 10, 0, 1},
        {"23 goes past 30", {23}, 33, 0, 3},
        {"23.5 too", {23.5}, 33, 0, 3},
        {"a smaller value changes nothing", {23, 20}, 33, 0, 3},
        {"then 45", {23, 20, 45}, 55, 0, 5},
        {"a multiple of ten stays", {40}, 40, 0, 4},
        {"its fraction is dropped", {40.7}, 40, 0, 4},
        {"huge values do not overflow", {5e12}, 5e12, 0, 5e11},
        {"negative values never lower it", {-50}, 10, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh control, because the maximum never falls and would otherwise
        // carry over between cases.
        Build(1, 300, 200);
        for (double v : c.values)
            SetBar(0, 0, kRed, v);
        EXPECT_EQ(Chart().GetMaximum(), c.dMax);
        EXPECT_EQ(Chart().GetMinimum(), c.dMin);
        EXPECT_EQ(Chart().GetUnit(), c.dUnit);
    }

    struct Format {
        const char* name;
        double dMax, dMin, dUnit;
        bool bTaken;
    };
    // SetValueFormat takes effect only when its maximum is at least the current maximum of 10. A
    // maximum of 5, 0 or -20 leaves the default axis untouched.
    const std::vector<Format> formats = {
        {"below the current maximum", 5, 0, 1, false},
        {"zero", 0, 0, 1, false},
        {"negative", -20, -40, 5, false},
        {"equal", 10, 2, 2, true},
        {"above", 100, 0, 20, true},
    };
    for (const Format& f : formats) {
        SCOPED_TRACE(f.name);
        Build(1, 300, 200);
        ASSERT_EQ(Call("SetValueFormat", {Variant(f.dMax), Variant(f.dMin), Variant(f.dUnit)}), S_OK);
        EXPECT_EQ(Chart().GetMaximum(), f.bTaken ? f.dMax : 10);
        EXPECT_EQ(Chart().GetMinimum(), f.bTaken ? f.dMin : 0);
        EXPECT_EQ(Chart().GetUnit(), f.bTaken ? f.dUnit : 1);
    }
}

TEST_F(StackoraTest, IndexesOutsideTheGridAreRefused)
{
    // Bar (1, 1) fixes two items and two sub-items. The out-of-range calls with value 500 must
    // change neither count nor the maximum.
    SetBar(1, 1, kRed, 5);
    for (auto [item, sub] : std::vector<std::pair<int, int>>{
             {-1, 0}, {0, -1}, {kStackoraMaxItems, 0}, {0, kStackoraMaxSubItems}, {2000000000, 2000000000}}) {
        SCOPED_TRACE(item);
        SetBar(item, sub, kRed, 500);
        // An out-of-range title is ignored, yet the call still returns S_OK.
        ASSERT_EQ(Call("SetItemTitle", {Variant(item), Variant(std::string("x"))}), S_OK);
    }
    EXPECT_EQ(Chart().GetItemCount(), 2);
    EXPECT_EQ(Chart().GetSubItemCount(), 2);
    EXPECT_EQ(Chart().GetMaximum(), 10);
    // Painting after the refused calls must still work with the grid as it stands.
    Picture();
}

TEST_F(StackoraTest, BarsAreCappedAndCentredInTheirGroup)
{
    // One group 200 pixels wide: four bars of 32 pixels (not 47), inset 36.
    Build(1, 36 + 200 + 20, 232);
    ASSERT_EQ(Call("SetGraphBkColor", {Variant(kPlot)}), S_OK);
    const COLORREF colours[4] = {kRed, kGreen, RGB(0, 0, 200), RGB(200, 120, 0)};
    for (int m = 0; m < 4; ++m)
        SetBar(0, m, colours[m], 10);
    const QImage image = Picture();
    const int nAxisY = 232 - 32;
    const int y = nAxisY - 40;  // well inside every bar (the axis runs to 10 over 184 pixels)
    for (int m = 0; m < 4; ++m) {
        // Four bars of 32 fill 128 of the 200-pixel group, leaving an inset of (200 - 128) / 2 =
        // 36. Bar m therefore starts at 72 + 32m.
        const int x0 = 36 + 36 + m * 32;
        SCOPED_TRACE(m);
        EXPECT_EQ(image.pixel(x0, y), Rgb(colours[m]));
        EXPECT_EQ(image.pixel(x0 + 30, y), Rgb(colours[m]));
        // Each bar paints only 31 of its 32 columns.
        EXPECT_EQ(image.pixel(x0 + 31, y), Rgb(kPlot));  // a one-pixel seam between bars
    }
    EXPECT_EQ(image.pixel(36 + 35, y), Rgb(kPlot));
    // The full value reaches the top of the axis: 2 x 10 half units of 184 / 20 = 9 pixels.
    EXPECT_EQ(image.pixel(36 + 36 + 30, nAxisY - 180), Rgb(kRed));
    EXPECT_EQ(image.pixel(36 + 36 + 30, nAxisY - 180 - 1), Rgb(kPlot));
}

TEST_F(StackoraTest, EdgeCasesPaintOnlyWhatMakesSense)
{
    struct Case {
        const char* name;
        QSize size;
        std::function<void(StackoraTest&)> setup;
        bool bPlot;  // the plot area is drawn
        bool bBars = false;
    };
    // A graph type of 2 draws no plot. A window of 40 x 30 cannot fit its margins. 200 items leave
    // groups too narrow for bars. An axis of 1e9 in units of 1 has more half units than rows, so
    // its bars paint nothing.
    const std::vector<Case> cases = {
        {"no items", {300, 200}, [](StackoraTest&) {}, false},
        {"titles without values", {300, 200},
         [](StackoraTest& t) { ASSERT_EQ(t.Call("SetItemTitle", {Variant(2), Variant(std::string("第三"))}), S_OK); },
         true},
        {"other graph type", {300, 200},
         [](StackoraTest& t) {
             t.SetBar(0, 0, kRed, 5);
             ASSERT_EQ(t.Call("SetGraphType", {Variant(2)}), S_OK);
         },
         false},
        {"window smaller than its margins", {40, 30}, [](StackoraTest& t) { t.SetBar(0, 0, kRed, 5); }, false},
        {"zero-size window", {0, 0}, [](StackoraTest& t) { t.SetBar(0, 0, kRed, 5); }, false},
        {"axis of less than one unit", {300, 200},
         [](StackoraTest& t) {
             ASSERT_EQ(t.Call("SetValueFormat", {Variant(10.0), Variant(9.5), Variant(1.0)}), S_OK);
             t.SetBar(0, 0, kRed, 9.8);
         },
         true, true},
        {"more half units than pixels", {300, 200},
         [](StackoraTest& t) {
             ASSERT_EQ(t.Call("SetValueFormat", {Variant(1e9), Variant(0.0), Variant(1.0)}), S_OK);
             t.SetBar(0, 0, kRed, 5);
         },
         true},
        {"groups narrower than their bars", {300, 200},
         [](StackoraTest& t) {
             for (int i = 0; i < 200; ++i)
                 t.SetBar(i, 3, kRed, 5);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Widgets need at least one pixel, but Draw is called with the case's own size, which may
        // be 0 x 0.
        Build(1, std::max(1, c.size.width()), std::max(1, c.size.height()));
        ASSERT_EQ(Call("SetBkColor", {Variant(kGrey)}), S_OK);
        ASSERT_EQ(Call("SetGraphBkColor", {Variant(kPlot)}), S_OK);
        c.setup(*this);
        QImage image(std::max(1, c.size.width()), std::max(1, c.size.height()), QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        // Draw is called directly on a painter, bypassing the widget's paint event, so the
        // rectangle passed is the only size used.
        Chart().Draw(painter, QRect(QPoint(0, 0), c.size));
        painter.end();
        if (c.size.isEmpty())
            continue;
        EXPECT_EQ(CountPixelsOf(image, Rgb(kPlot)) > 0, c.bPlot);
        EXPECT_EQ(CountPixelsOf(image, Rgb(kRed)) > 0, c.bBars);
        if (!c.bPlot) {
            // Where no plot is drawn, the background must cover the whole rectangle, so no magenta
            // remains.
            EXPECT_EQ(CountPixelsOf(image, Rgb(kGrey)), image.width() * image.height());
        }
    }
}

TEST_F(StackoraTest, AxisLabelsOfAShortAxisDoNotCoverEachOther)
{
    // 0 .. 33 over 52 pixels: a label every 4 pixels would be due, each 14 or so high.
    Build(1, 300, 100);
    SetBar(0, 0, kRed, 23);
    const QImage image = Picture();
    // Rows with a dark pixel among the label columns form runs. nRuns counts where a run starts,
    // and nLongestRun is the tallest one.
    int nRun = 0, nLongestRun = 0, nRuns = 0;
    for (int y = 0; y < image.height(); ++y) {
        bool bDark = false;
        for (int x = 0; x < 36 - 10; ++x)
            bDark = bDark || qGray(image.pixel(x, y)) < 128;
        nRuns += bDark && nRun == 0;
        nRun = bDark ? nRun + 1 : 0;
        nLongestRun = std::max(nLongestRun, nRun);
    }
    EXPECT_GE(nRuns, 3);           // 0, and labels above it
    EXPECT_LE(nLongestRun, 16);    // never a stack of labels
}

TEST_F(StackoraTest, ValuesBelowTheAxisStayOnIt)
{
    Build(1, 300, 200);
    ASSERT_EQ(Call("SetGraphBkColor", {Variant(kPlot)}), S_OK);
    // A negative value and a value of 0 both draw no bar pixels.
    SetBar(0, 0, kRed, -30);
    SetBar(0, 1, kGreen, 0);
    const QImage image = Picture();
    EXPECT_EQ(CountPixelsOf(image, Rgb(kRed)), 0);
    EXPECT_EQ(CountPixelsOf(image, Rgb(kGreen)), 0);
}

TEST_F(StackoraTest, LineChartPutsASingleItemOnTheAxis)
{
    Build(1, 300, 200);
    ASSERT_EQ(Call("SetGraphType", {Variant(1)}), S_OK);
    ASSERT_EQ(Call("SetGraphBkColor", {Variant(kPlot)}), S_OK);
    SetBar(0, 0, kRed, 5);
    const QImage image = Picture();
    // The point's square straddles the vertical axis at half height.
    const int nAxisY = 200 - 32;
    // The axis is at 168 and (168 - 16) / 20 = 7 pixels per half unit, so the value 5 sits at 168
    // - 70 = 98.
    const int y = nAxisY - 5 * 2 * ((nAxisY - 16) / 20);
    // A single item's point is placed on the vertical axis at x = 36, its square reaching at least
    // from 33 to 38.
    EXPECT_EQ(image.pixel(36 + 2, y), Rgb(kRed));
    EXPECT_EQ(image.pixel(36 - 3, y + 1), Rgb(kRed));
    // No vertical grid line: the plot right of the axis holds no grid colour on a row
    // between the horizontal grid lines.
    for (int x = 60; x < 280; ++x)
        ASSERT_EQ(image.pixel(x, y - 10), Rgb(kPlot)) << x;
}

TEST_F(StackoraTest, ClickOnABarOrItsLabelReachesTheSeventhAncestor)
{
    // Windows 1..6 above the control: the chart window's 7th ancestor is the top.
    Build(6, 36 + 200 + 20, 232);
    SetBar(0, 0, kRed, 10);
    SetBar(0, 1, kGreen, 5);
    SetBar(1, 1, kGreen, 0);  // a bar of value 0 cannot be clicked
    SetBar(1, 0, kRed, 0.6);  // nor one below 1
    Picture();
    // Two groups of 100 pixels: bars of 32, inset (100 - 64) / 2 = 18.
    const int nAxisY = 200;
    // The 200-pixel plot holds two groups of 100, and each group's two bars of 32 leave an inset
    // of 18 on each side.
    const int x00 = 36 + 18, x01 = x00 + 32, x10 = 36 + 100 + 18;
    struct Case {
        const char* name;
        QPoint pt;
        Clicks expected;
    };
    const std::vector<Case> cases = {
        {"bar 0 of item 0", {x00 + 10, nAxisY - 20}, {{0, 0}}},
        {"bar 1 of item 0", {x01 + 10, nAxisY - 20}, {{0, 1}}},
        {"label above bar 1", {x01 + 10, 110 - 10}, {{0, 1}}},  // the bar of 5 starts at 200 - 5 x 2 x 9
        {"top edge of its label", {x01 + 10, 110 - 20}, {{0, 1}}},
        {"above the label", {x01 + 10, 110 - 21}, {}},
        {"right edge is outside", {x00 + 31, nAxisY - 20}, {}},
        {"bar of value 0", {x10 + 32 + 5, nAxisY - 5}, {}},
        {"bar below 1", {x10 + 5, nAxisY - 5}, {}},
        {"empty plot", {250, 30}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (ClickLog* w : windows)
            w->clicks.clear();
        Click(c.pt);
        // Every window below top expects an empty log.
        std::vector<Clicks> expected(windows.size());
        expected.back() = c.expected;  // only the top window hears of it
        EXPECT_EQ(AllClicks(), expected);
    }
}

TEST_F(StackoraTest, OverlappingPointsReportOneClickPerLine)
{
    Build(6, 300, 200);
    // Graph type 1 is the line chart. Item 0's two lines both have value 5, so their points share
    // one spot.
    ASSERT_EQ(Call("SetGraphType", {Variant(1)}), S_OK);
    SetBar(0, 0, kRed, 5);
    SetBar(0, 1, kGreen, 5);
    SetBar(1, 0, kRed, 2);
    SetBar(1, 1, kGreen, 8);
    Picture();
    const int nAxisY = 200 - 32;
    const int y = nAxisY - 5 * 2 * ((nAxisY - 16) / 20);
    Click(QPoint(36 + 1, y));
    // One click at the shared spot reports both lines, in sub-item order.
    EXPECT_EQ(top->clicks, (Clicks{{0, 0}, {0, 1}}));
}

TEST_F(StackoraTest, NoClickWithoutASeventhAncestorOrBeforeAPaint)
{
    // With five levels the top is only the sixth ancestor, so no window at all receives the click.
    Build(5, 300, 200);  // the top is only the 6th ancestor
    SetBar(0, 0, kRed, 10);
    Picture();
    EXPECT_EQ(Chart().FindSeventhAncestor(), nullptr);
    Click(QPoint(kLoneBarX, 150));
    for (const Clicks& clicks : AllClicks())
        EXPECT_TRUE(clicks.empty());

    Build(6, 300, 200);
    SetBar(0, 0, kRed, 10);
    Click(QPoint(kLoneBarX, 150));  // nothing painted yet: nothing to hit
    EXPECT_TRUE(top->clicks.empty());
    Picture();
    Click(QPoint(kLoneBarX, 150));
    EXPECT_EQ(top->clicks, (Clicks{{0, 0}}));
    // A graph type that draws nothing leaves nothing to click.
    ASSERT_EQ(Call("SetGraphType", {Variant(5)}), S_OK);
    Picture();
    Click(QPoint(kLoneBarX, 150));
    EXPECT_EQ(top->clicks.size(), 1u);
}

TEST_F(StackoraTest, TheOwnerMayCloseTheChartWhileItHearsOfAClick)
{
    Build(6, 300, 200);
    SetBar(0, 0, kRed, 10);
    Picture();
    // The owner destroys the page that holds the chart from inside its handler.
    QPointer<QWidget> page = windows[1];
    top->onClick = [&] { delete page.data(); };
    Click(QPoint(kLoneBarX, 150));
    EXPECT_EQ(top->clicks, (Clicks{{0, 0}}));
    EXPECT_TRUE(control->isNull());
}

TEST_F(StackoraTest, AboutBoxNamesTheControl)
{
    QString title, text;
    // The zero-delay timer fires inside the message box's modal loop. It reads the box and presses
    // its only button, which lets Invoke return.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        ASSERT_EQ(box->buttons().size(), 1);
        EXPECT_EQ(box->buttons().front()->text(), QStringLiteral("确定"));
        box->buttons().front()->click();
    });
    ASSERT_EQ(Ctrl().Invoke(stackora::DISPID_ABOUTBOX, DISPATCH_METHOD, {}, nullptr), S_OK);
    EXPECT_EQ(title, QStringLiteral("关于 Stackora Control"));
    EXPECT_EQ(text, QStringLiteral("Stackora Control 1.0 版"));
}

}  // namespace
