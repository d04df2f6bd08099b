#include "controls/rondagram/rondagramids.h"
#include "controls/rondagram/rondagramocxctrl.h"

#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr COLORREF kRed = RGB(220, 0, 0);
constexpr COLORREF kGreen = RGB(0, 170, 0);
constexpr COLORREF kPaleYellow = RGB(255, 250, 200);
constexpr COLORREF kGrey = RGB(240, 240, 240);

QRgb Rgb(COLORREF clr)
{
    return qRgb(GetRValue(clr), GetGValue(clr), GetBValue(clr));
}

// The pie control as a host creates it, driven through its dispatch interface.
class RondagramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        control = std::make_unique<CRondagramOcxCtrl>();
        // Shown, though never on screen, so that a resize reaches the chart window at once.
        control->setAttribute(Qt::WA_DontShowOnScreen);
        control->resize(300, 200);
        control->show();
    }

    HRESULT Call(const char* name, std::vector<Variant> args = {})
    {
        return control->InvokeByName(name, DISPATCH_METHOD, args, nullptr);
    }

    void Add(const char* title, COLORREF clr, double value)
    {
        ASSERT_EQ(Call("AddItem", {Variant(std::string(title)), Variant(clr), Variant(value)}), S_OK);
    }

    // What the chart window shows at its current size.
    QImage Picture()
    {
        QImage image(control->size(), QImage::Format_RGB32);
        image.fill(Qt::magenta);
        control->render(&image);
        return image;
    }

    CRondagramCtrl& Chart() { return *control->GetChartWindow(); }

    void Click(QPoint pt)
    {
        QMouseEvent press(QEvent::MouseButtonPress, pt, Chart().mapToGlobal(pt), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&Chart(), &press);
    }

    std::unique_ptr<CRondagramOcxCtrl> control;
};

int CountPixelsOf(const QImage& image, QRgb rgb)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == rgb;
    return n;
}

bool OnlyColour(const QImage& image, QRgb rgb)
{
    return CountPixelsOf(image, rgb) == image.width() * image.height();
}

TEST_F(RondagramTest, MethodsAnswerByNameAndById)
{
    using namespace rondagram;
    const std::vector<std::pair<const char*, DISPID>> members = {
        {"AboutBox", DISPID_ABOUTBOX},         {"SetBkColor", DISPID_SETBKCOLOR},
        {"AddItem", DISPID_ADDITEM},           {"SetItemVaule", DISPID_SETITEMVAULE},
        {"SetItemColor", DISPID_SETITEMCOLOR}, {"SetItemTitle", DISPID_SETITEMTITLE},
        {"RemoveAllItem", DISPID_REMOVEALLITEM}, {"RemoveItem", DISPID_REMOVEITEM},
        {"SetGraphType", DISPID_SETGRAPHTYPE},
    };
    for (const auto& [name, id] : members) {
        SCOPED_TRACE(name);
        EXPECT_EQ(control->GetIDsOfNames(name), id);
        EXPECT_EQ(control->GetIDsOfNames(QByteArray(name).toLower().constData()), id);  // script names ignore case
    }
    EXPECT_EQ(control->GetMembers().size(), members.size());
    EXPECT_EQ(control->GetIDsOfNames("SetItemValue"), DISPID_UNKNOWN);  // the misspelt name is the real one

    // The same call by id and by name; colours arrive as numbers or as texts from page script.
    ASSERT_EQ(control->Invoke(DISPID_ADDITEM, DISPATCH_METHOD,
                              {Variant(std::string("已掌握")), Variant(std::int32_t(kRed)), Variant(3.0)}, nullptr),
              S_OK);
    ASSERT_EQ(Call("addItem", {Variant(std::string("未掌握")), Variant(std::string("43520")), Variant(std::string("1"))}),
              S_OK);
    EXPECT_EQ(Chart().GetItemCount(), 2);
    EXPECT_EQ(Call("SetItemVaule", {Variant(std::string("abc")), Variant(1.0)}), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(Call("RemoveItem", {}), DISP_E_BADPARAMCOUNT);
}

TEST_F(RondagramTest, NothingToShareShowsTheBackgroundOnly)
{
    struct Case {
        const char* name;
        std::vector<double> values;
        int nGraphType;
    };
    const std::vector<Case> cases = {
        {"no items", {}, 0},
        {"all zero", {0, 0, 0}, 0},
        {"all zero with legend", {0, 0}, 1},
        {"only negative", {-4, -1}, 0},
        {"unknown graph type", {3, 5}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ASSERT_EQ(Call("SetBkColor", {Variant(kGrey)}), S_OK);
        ASSERT_EQ(Call("SetGraphType", {Variant(c.nGraphType)}), S_OK);
        for (double value : c.values)
            Add("项目", kRed, value);
        EXPECT_TRUE(OnlyColour(Picture(), Rgb(kGrey)));
    }
}

TEST_F(RondagramTest, EmptyWindowsDrawNothingAndDoNotFail)
{
    Add("a", kRed, 2);
    ASSERT_EQ(Call("SetGraphType", {Variant(1)}), S_OK);
    for (QSize size : {QSize(0, 0), QSize(1, 1), QSize(2, 50), QSize(50, 2)}) {
        SCOPED_TRACE(size.width() * 1000 + size.height());
        QImage image(std::max(1, size.width()), std::max(1, size.height()), QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        Chart().Draw(painter, QRect(QPoint(0, 0), size));
        painter.end();
        if (size.width() >= 2 && size.height() >= 2) {
            EXPECT_TRUE(OnlyColour(image, qRgb(255, 255, 255)));
        }
    }
    // A legend wider than the window leaves no room for the pie; the bars still show.
    control->resize(100, 60);
    EXPECT_GT(CountPixelsOf(Picture(), Rgb(kRed)), 0);
}

TEST_F(RondagramTest, OneItemFillsTheWholeEllipseWithItsLabelAtTheCentre)
{
    control->resize(400, 200);  // wider than high: the pie is an ellipse
    Add("全部", kRed, 5);
    Add("无", kGreen, -2);  // a negative value takes no share
    const QImage image = Picture();
    // Inside the ellipse on every side, outside it in the corners.
    for (QPoint pt : {QPoint(10, 100), QPoint(390, 100), QPoint(200, 8), QPoint(200, 192), QPoint(100, 100)})
        EXPECT_EQ(image.pixel(pt), Rgb(kRed)) << pt.x() << "," << pt.y();
    for (QPoint pt : {QPoint(3, 3), QPoint(396, 3), QPoint(3, 196), QPoint(396, 196)})
        EXPECT_EQ(image.pixel(pt), qRgb(255, 255, 255)) << pt.x() << "," << pt.y();
    EXPECT_EQ(CountPixelsOf(image, Rgb(kGreen)), 0);
    // "100.00%" is written across the centre, not beside it.
    int nDark = 0;
    for (int x = 170; x < 230; ++x)
        nDark += qGray(image.pixel(x, 100)) < 100 || qGray(image.pixel(x, 99)) < 100 || qGray(image.pixel(x, 101)) < 100;
    EXPECT_GT(nDark, 3);
    for (int x = 20; x < 120; ++x)
        EXPECT_EQ(image.pixel(x, 100), Rgb(kRed)) << x;
}

TEST_F(RondagramTest, SlicesRunClockwiseFromThreeOClock)
{
    control->resize(201, 201);
    Add("a", kRed, 1);
    Add("b", kGreen, 3);
    const QImage image = Picture();
    // The first quarter (below the right-hand axis) is the first item's; the rest the
    // second's. The points keep clear of the labels at 45 and 225 degrees.
    EXPECT_EQ(image.pixel(130, 170), Rgb(kRed));
    EXPECT_EQ(image.pixel(150, 40), Rgb(kGreen));
    EXPECT_EQ(image.pixel(40, 140), Rgb(kGreen));
    EXPECT_EQ(image.pixel(170, 110), Rgb(kRed));
}

TEST_F(RondagramTest, GapsAndLargeIndexesFollowTheStoreRulesWithinBounds)
{
    Add("a", kRed, 1);
    Add("b", kGreen, 1);
    // An index past the end stores that item at once; the paint fills the gap.
    ASSERT_EQ(Call("SetItemVaule", {Variant(5), Variant(2.0)}), S_OK);
    EXPECT_EQ(Chart().GetItemCount(), 3);
    Picture();
    EXPECT_EQ(Chart().GetItemCount(), 6);

    // Indexes nobody can draw are refused instead of stored.
    for (std::int32_t index : {-1, kRondagramMaxItems, 2000000000}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(Call("SetItemVaule", {Variant(index), Variant(1.0)}), S_OK);
        EXPECT_EQ(Call("SetItemColor", {Variant(index), Variant(kRed)}), S_OK);
        EXPECT_EQ(Call("SetItemTitle", {Variant(index), Variant(std::string("x"))}), S_OK);
        EXPECT_EQ(Chart().GetItemCount(), 6);
    }
    Picture();
    EXPECT_EQ(Chart().GetItemCount(), 6);
}

TEST_F(RondagramTest, AddItemAfterRemoveItemReplacesTheLastItem)
{
    control->resize(300, 100);
    ASSERT_EQ(Call("SetGraphType", {Variant(1)}), S_OK);
    Add("a", kRed, 1);
    Add("b", kGreen, 1);
    Add("c", kGrey, 1);
    ASSERT_EQ(Call("RemoveItem", {Variant(1)}), S_OK);
    Add("d", kPaleYellow, 1);
    EXPECT_EQ(Chart().GetItemCount(), 2);  // under index 2, over "c"
    const QImage image = Picture();
    EXPECT_EQ(Chart().GetItemCount(), 3);  // the gap is filled when painted
    // Legend rows: the last bar ends 5 pixels above the bottom, 25 pixels apart.
    const PieLegendRows rows = LegendRowsFor(QRect(1, 1, 298, 98), 3);
    const int x = 299 - 6;  // right of the row texts
    EXPECT_EQ(image.pixel(x, rows.RowTop(0) + 18), Rgb(kRed));
    EXPECT_EQ(image.pixel(x, rows.RowTop(1) + 18), qRgb(0, 0, 255));  // the gap became a default item
    EXPECT_EQ(image.pixel(x, rows.RowTop(2) + 18), Rgb(kPaleYellow));
    EXPECT_EQ(rows.RowTop(2) + rows.nBarHeight, 99 - 5);
}

TEST(RondagramLegend, RowsShareTheHeightWhenTheyDoNotFit)
{
    struct Case {
        QRect rc;
        int nCount;
        PieLegendRows expected;
    };
    const std::vector<Case> cases = {
        {QRect(1, 1, 298, 198), 2, {149, 20, 5}},  // 199 - 50
        {QRect(1, 1, 298, 198), 8, {4, 19, 4}},    // 199 - 200 < 0: rows of 198 / 8 = 24 pixels
        {QRect(0, 0, 100, 100), 10, {2, 8, 2}},
        {QRect(0, 0, 100, 0), 3, {0, 0, 0}},     // an empty window gives empty rows
        {QRect(0, 0, 100, -20), 3, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nCount);
        const PieLegendRows rows = LegendRowsFor(c.rc, c.nCount);
        EXPECT_EQ(rows.nFirstTop, c.expected.nFirstTop);
        EXPECT_EQ(rows.nBarHeight, c.expected.nBarHeight);
        EXPECT_EQ(rows.nGap, c.expected.nGap);
    }
}

TEST_F(RondagramTest, LegendClickSelectsOneItemUntilAnotherIsClicked)
{
    control->resize(300, 200);
    Add("a", kRed, 1);
    Add("b", kGreen, 3);
    const PieLegendRows rows = LegendRowsFor(QRect(0, 0, 300, 200), 2);
    const QPoint row0(300 - 50, rows.RowTop(0) + 10);
    const QPoint row1(300 - 50, rows.RowTop(1) + 10);

    // The labelled pie ignores clicks.
    Click(row1);
    EXPECT_EQ(Chart().GetSelectedIndex(), -1);

    ASSERT_EQ(Call("SetGraphType", {Variant(1)}), S_OK);
    Click(QPoint(10, 10));  // on the pie, not a row
    EXPECT_EQ(Chart().GetSelectedIndex(), -1);
    Click(row1);
    EXPECT_EQ(Chart().GetSelectedIndex(), 1);
    QImage image = Picture();
    const QPoint bar1(300 - 1 - 6, LegendRowsFor(QRect(1, 1, 298, 198), 2).RowTop(1) + 18);
    const QPoint bar0(bar1.x(), LegendRowsFor(QRect(1, 1, 298, 198), 2).RowTop(0) + 18);
    EXPECT_NE(image.pixel(bar1), Rgb(kGreen));  // highlighted
    EXPECT_EQ(image.pixel(bar0), Rgb(kRed));
    // The highlight lies over the second slice too (upper half of the pie).
    EXPECT_NE(image.pixel(90, 40), Rgb(kGreen));

    Click(row0);
    EXPECT_EQ(Chart().GetSelectedIndex(), 0);
    image = Picture();
    EXPECT_EQ(image.pixel(bar1), Rgb(kGreen));
    EXPECT_NE(image.pixel(bar0), Rgb(kRed));

    // The selection outlives the items: the next item under index 0 is drawn highlighted.
    ASSERT_EQ(Call("RemoveAllItem"), S_OK);
    Add("c", kGreen, 1);
    image = Picture();
    EXPECT_EQ(Chart().GetSelectedIndex(), 0);
    EXPECT_NE(image.pixel(bar1.x(), LegendRowsFor(QRect(1, 1, 298, 198), 1).RowTop(0) + 18), Rgb(kGreen));
}

TEST_F(RondagramTest, LongLegendTextsStayInsideTheirOwnRow)
{
    // Ten rows in 100 pixels: bars of 8 pixels, rows 10 apart, lower than the text.
    control->resize(300, 102);
    ASSERT_EQ(Call("SetGraphType", {Variant(1)}), S_OK);
    for (int i = 0; i < 10; ++i)
        Add(i == 0 ? "一个很长很长很长很长很长很长的标题" : "", kPaleYellow, 1);
    const QImage image = Picture();
    const PieLegendRows rows = LegendRowsFor(QRect(1, 1, 298, 100), 10);
    ASSERT_EQ(rows.nBarHeight, 8);
    // Row 1 shows only ": 10.00% (1)" at its left; its right end is bar colour, since the
    // long title of row 0 ends with its own row.
    const int xL = 299 - CRondagramCtrl::kLegendWidth;
    for (int y = rows.RowTop(1); y < rows.RowTop(1) + rows.nBarHeight; ++y)
        for (int x = xL + 100; x < xL + CRondagramCtrl::kLegendWidth; ++x)
            ASSERT_EQ(image.pixel(x, y), Rgb(kPaleYellow)) << x << "," << y;
    // Row 0's own text is there.
    int nDark = 0;
    for (int x = xL; x < xL + CRondagramCtrl::kLegendWidth; ++x)
        for (int y = rows.RowTop(0); y < rows.RowTop(1); ++y)
            nDark += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(nDark, 10);
}

TEST_F(RondagramTest, AboutBoxNamesTheControl)
{
    QString title, text;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        ASSERT_EQ(box->buttons().size(), 1);
        EXPECT_EQ(box->buttons().front()->text(), QStringLiteral("确定"));
        box->buttons().front()->click();
    });
    ASSERT_EQ(control->Invoke(rondagram::DISPID_ABOUTBOX, DISPATCH_METHOD, {}, nullptr), S_OK);
    EXPECT_EQ(title, QStringLiteral("关于 Rondagram Control"));
    EXPECT_EQ(text, QStringLiteral("Rondagram Control 1.0 版"));
}

}  // namespace
