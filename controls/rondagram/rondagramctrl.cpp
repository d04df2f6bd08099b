/*
 * Paints a pie chart of up to kRondagramMaxItems items kept in a map keyed by index. It draws
 * either a full-window pie with percentage labels (graph type 0) or a pie beside a column of
 * colour bars (type 1). Draw sums the values once through SumItems and hands the totals to the
 * chosen painter. That painter walks indexes 0 to count-1 in order and adds each sweep to a
 * running start angle, so every slice begins where the one before it ended. Item() inserts a
 * default entry for any absent index in range, so reading by index can add items. In type 1,
 * mousePressEvent recomputes the legend rows with LegendRowsFor and stores the clicked row in
 * m_nSelected, which the next paint highlights.
 */
#include "controls/rondagram/rondagramctrl.h"

#include "platform/fonts.h"
#include "platform/gbk.h"
#include "platform/strutil.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kChartWindowId = 46;
constexpr double kPi = 3.14159265;

// nAlpha below 255 gives the translucent highlight laid over a slice or bar; callers use 100 of
// 255.
QColor ToColor(COLORREF clr, int nAlpha = 255)
{
    return QColor(GetRValue(clr), GetGValue(clr), GetBValue(clr), nAlpha);
}

// Right and bottom edges as the original rectangles keep them: one past the last pixel.
int RightOf(const QRect& rc) { return rc.x() + rc.width(); }
int BottomOf(const QRect& rc) { return rc.y() + rc.height(); }

// A pie segment of the ellipse inscribed in `rc`; angles in degrees, clockwise
// from the positive x axis.
QPainterPath PieSegment(const QRectF& rc, double dStart, double dSweep)
{
    QPainterPath path;
    // A sweep of 360 or more, such as a single item holding the whole total, becomes the whole
    // ellipse with no radius line drawn to the centre.
    if (dSweep >= 360.0) {
        path.addEllipse(rc);
        return path;
    }
    // Starting at the centre makes closeSubpath draw the second radius, which turns the arc into a
    // wedge.
    path.moveTo(rc.center());
    // Qt counts angles counter-clockwise.
    path.arcTo(rc, -dStart, -dSweep);
    path.closeSubpath();
    return path;
}

}  // namespace

// Rows stack upward from the bottom of rc at 25 pixels each. For a bottom of 300 and 4 items, the
// first top is 200 and the rows start at 200, 225, 250 and 275. If they don't fit, each row gets
// height/count pixels, split 80/20 between bar and gap: a height of 100 with 10 items gives a bar
// of 8, a gap of 2 and a first top of 2.
PieLegendRows LegendRowsFor(const QRect& rc, int nCount)
{
    PieLegendRows rows;
    // A zero or negative count returns the default rows untouched.
    if (nCount <= 0)
        return rows;
    rows.nFirstTop = BottomOf(rc) - 25 * nCount;
    if (rows.nFirstTop < 0) {
        // The rows share the height; an empty window gives empty rows, not a
        // negative height read as a huge unsigned one.
        const int nRow = std::max(0, rc.height()) / nCount;
        rows.nBarHeight = static_cast<int>(nRow * 0.8);
        rows.nGap = static_cast<int>(nRow * 0.2);
        rows.nFirstTop = rows.nGap;
    }
    return rows;
}

CRondagramCtrl::CRondagramCtrl(QWidget* pParent) : Window(pParent)
{
    SetDlgCtrlID(kChartWindowId);
    setCursor(Qt::ArrowCursor);
    setFocusPolicy(Qt::TabFocus);
    m_labelFont = MakeFont("Arial", -12, FW_NORMAL);
}

// std::map's operator[] default-constructs a missing key, so any index in range gives a usable
// pointer and may grow the count by one.
CPieItemInfo* CRondagramCtrl::Item(std::int32_t lIndex)
{
    if (lIndex < 0 || lIndex >= kRondagramMaxItems)
        return nullptr;
    return &m_items[lIndex];
}

void CRondagramCtrl::SetBkColor(COLORREF clr)
{
    m_clrBk = clr;
    update();
}

void CRondagramCtrl::AddItem(const std::string& strTitle, COLORREF clr, double dValue)
{
    // The next index is the current count; from kRondagramMaxItems onward Item returns null and
    // the item is dropped.
    CPieItemInfo* pItem = Item(GetItemCount());
    if (!pItem)
        return;
    pItem->m_strTitle = strTitle;
    pItem->m_clr = clr;
    pItem->m_dValue = dValue;
    update();
}

// These setters do not call update(), so the change shows on the next repaint; an absent index in
// range is first created with defaults.
void CRondagramCtrl::SetItemVaule(std::int32_t lIndex, double dValue)
{
    if (CPieItemInfo* pItem = Item(lIndex))
        pItem->m_dValue = dValue;
}

void CRondagramCtrl::SetItemColor(std::int32_t lIndex, COLORREF clr)
{
    if (CPieItemInfo* pItem = Item(lIndex))
        pItem->m_clr = clr;
}

void CRondagramCtrl::SetItemTitle(std::int32_t lIndex, const std::string& strTitle)
{
    if (CPieItemInfo* pItem = Item(lIndex))
        pItem->m_strTitle = strTitle;
}

void CRondagramCtrl::RemoveAllItem()
{
    m_items.clear();
}

// Erasing a missing key does nothing. Later items keep their keys, and the gap left behind is
// refilled with a default item the next time indexes are walked.
void CRondagramCtrl::RemoveItem(std::int32_t lIndex)
{
    m_items.erase(lIndex);
}

// Only 0 and 1 are drawn, and only 1 reacts to clicks; any other value paints just the background.
void CRondagramCtrl::SetGraphType(std::int32_t nType)
{
    m_nGraphType = nType;
}

// dTotal adds only positive values, while dMax is the largest raw value, starting from 0. Draw
// uses both to skip charts with nothing positive.
CRondagramCtrl::Totals CRondagramCtrl::SumItems()
{
    Totals totals;
    // Visiting by index stores default items in the gaps, so the count may grow
    // while we walk.
    for (std::int32_t i = 0; i < GetItemCount(); ++i) {
        // With keys {0, 5}, index 1 inserts a default item and the size becomes 3, and so on until
        // keys 0 to 5 all exist and the loop stops at 6.
        const double dValue = Item(i)->m_dValue;
        totals.dTotal += std::max(0.0, dValue);
        totals.dMax = std::max(totals.dMax, dValue);
    }
    return totals;
}

double CRondagramCtrl::SweepOf(const CPieItemInfo& item, double dTotal) const
{
    // The sweep is the item's share of 360 degrees: values 30 and 90 give a total of 120 and
    // sweeps of 90 and 270. The caller must pass a positive dTotal, which Draw checks first.
    return std::max(0.0, item.m_dValue) / dTotal * 360.0;
}

void CRondagramCtrl::Draw(QPainter& painter, const QRect& client)
{
    // The background is always filled, even when one of the early returns below skips the chart.
    painter.fillRect(client, ToColor(m_clrBk));
    if (m_items.empty())
        return;
    const QRect rc = client.adjusted(1, 1, -1, -1);
    if (rc.width() <= 0 || rc.height() <= 0)
        return;
    const Totals totals = SumItems();
    if (totals.dMax <= 0.0 || totals.dTotal <= 0.0)
        return;

    // save/restore keeps the antialiasing hints from leaking into later painting on the same
    // painter.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    if (m_nGraphType == 0)
        DrawLabelledPie(painter, rc, totals);
    else if (m_nGraphType == 1)
        DrawLegendPie(painter, rc, totals);
    painter.restore();
}

void CRondagramCtrl::DrawLabelledPie(QPainter& painter, const QRect& rc, const Totals& totals)
{
    // The label radius comes from the width alone. For a width of 200, r is 100, and a slice from
    // 0 to 90 degrees puts its label at 45 degrees, 3/5 of r out: cx + 42, cy + 42. A positive
    // sine moves the label down, because y grows downward.
    const int cx = rc.left() + rc.width() / 2;
    const int cy = rc.top() + rc.height() / 2;
    const int r = rc.width() / 2;  // both axes, as the labels have always been placed

    struct Label {
        std::int32_t nIndex;
        QPoint pt;
    };
    // Labels are collected and drawn only after every slice, so a later slice's fill cannot cover
    // an earlier label.
    std::vector<Label> labels;
    double dStart = 0.0;
    for (std::int32_t i = 0; i < GetItemCount(); ++i) {
        const double dSweep = SweepOf(*Item(i), totals.dTotal);
        // Zero or negative items get neither a slice nor a label, and they do not advance the
        // start angle.
        if (dSweep <= 0.0)
            continue;
        const QPainterPath segment = PieSegment(QRectF(rc), dStart, dSweep);
        painter.fillPath(segment, ToColor(Item(i)->m_clr));
        if (i == m_nSelected)
            painter.fillPath(segment, ToColor(m_clrHighlight, 100));
        QPoint pt(cx, cy);
        // A slice covering the whole circle keeps its label at the centre.
        if (dSweep < 360.0) {
            const double a = (dStart + dSweep * 0.5) * kPi / 180.0;
            pt = QPoint(static_cast<int>(cx + 3.0 * r * std::cos(a) / 5.0),
                        static_cast<int>(cy + 3.0 * r * std::sin(a) / 5.0));
        }
        labels.push_back({i, pt});
        dStart += dSweep;
    }

    // Only slices get a label; one that would cover an earlier label is left out
    // rather than drawn over it.
    painter.setFont(m_labelFont);
    painter.setPen(ToColor(m_clrLabel));
    const QFontMetrics metrics(m_labelFont);
    std::vector<QRect> drawn;
    for (const Label& label : labels) {
        // For a value of 30 out of 120, the label reads 25.00%.
        const double dPercent = std::max(0.0, Item(label.nIndex)->m_dValue) / totals.dTotal * 100.0;
        const QString text = QString::fromLatin1(str::Format("%.2f%%", dPercent));
        const int w = metrics.horizontalAdvance(text);
        const int h = metrics.height();
        const QRect box(label.pt.x() - w / 2, label.pt.y() - h / 2, w, h);
        if (std::any_of(drawn.begin(), drawn.end(), [&](const QRect& other) { return other.intersects(box); }))
            continue;
        painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, text);
        drawn.push_back(box);
    }
}

// The pie takes rc minus kLegendReserve on the right, and the bars are kLegendWidth wide against
// rc's right edge, which leaves 5 pixels between them. A window narrower than the reserve draws
// the legend without the pie.
void CRondagramCtrl::DrawLegendPie(QPainter& painter, const QRect& rc, const Totals& totals)
{
    const int nCount = GetItemCount();
    const PieLegendRows rows = LegendRowsFor(rc, nCount);
    const int xL = RightOf(rc) - kLegendWidth;
    const QRectF pieRect(rc.left(), rc.top(), rc.width() - kLegendReserve, rc.height());
    const bool bPie = pieRect.width() > 0;

    painter.setPen(Qt::black);
    const QFontMetrics metrics(painter.font());
    double dStart = 0.0;
    for (std::int32_t i = 0; i < nCount; ++i) {
        const CPieItemInfo& item = *Item(i);
        const double dSweep = SweepOf(item, totals.dTotal);
        const QPainterPath segment = PieSegment(pieRect, dStart, dSweep);
        const QRect bar(xL, rows.RowTop(i), kLegendWidth, rows.nBarHeight);
        if (bPie && dSweep > 0.0)
            painter.fillPath(segment, ToColor(item.m_clr));
        // Every item gets a bar, including items with zero or negative values that have no slice.
        painter.fillRect(bar, ToColor(item.m_clr));
        if (i == m_nSelected) {
            if (bPie && dSweep > 0.0)
                painter.fillPath(segment, ToColor(m_clrHighlight, 100));
            painter.fillRect(bar, ToColor(m_clrHighlight, 100));
        }
        dStart += dSweep;

        // The text stays inside its own row and the window: longer titles are elided.
        const double dPercent = std::max(0.0, item.m_dValue) / totals.dTotal * 100.0;
        const QString text = GbkToQString(item.m_strTitle)
            + QString::fromLatin1(str::Format(": %.2f%% (%.0f)", dPercent, item.m_dValue));
        // The text may use the bar height plus the gap, and the width from the bar's left edge to
        // one past rc's right edge.
        const QRect space(xL, rows.RowTop(i), RightOf(rc) + 1 - xL, rows.nBarHeight + rows.nGap);
        // save/restore confines the clip to this one row.
        painter.save();
        painter.setClipRect(space);
        painter.drawText(space, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         metrics.elidedText(text, Qt::ElideRight, space.width()));
        painter.restore();
    }
}

void CRondagramCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Draw(painter, rect());
}

void CRondagramCtrl::resizeEvent(QResizeEvent* pEvent)
{
    Window::resizeEvent(pEvent);
    // A repaint is requested because every position is computed from the current size.
    update();
}

void CRondagramCtrl::mousePressEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() != Qt::LeftButton) {
        Window::mousePressEvent(pEvent);
        return;
    }
    // Clicks outside type 1 or on an empty chart return without reaching the base handler.
    if (m_nGraphType != 1 || m_items.empty())
        return;
    const QRect client = rect();
    const int nCount = GetItemCount();
    const PieLegendRows rows = LegendRowsFor(client, nCount);
    const QPoint pt = pEvent->position().toPoint();
    for (std::int32_t i = 0; i < nCount; ++i) {
        // Left and top edges inside, right and bottom edges outside.
        const QRect row(RightOf(client) - kLegendWidth, rows.RowTop(i), kLegendWidth, rows.nBarHeight);
        if (row.contains(pt)) {
            // The selection stays until another row is clicked; a click outside every row leaves
            // it unchanged.
            m_nSelected = i;
            update();
            break;
        }
    }
    Window::mousePressEvent(pEvent);
}
