/*
 * Draws a grouped bar chart (type 0) or a multi-line chart (type 1) over a grid of items by
 * sub-items held in nested maps. Draw clears every hit rectangle and checks the counts, the axis
 * and the margins. DrawFrame then paints the plot, the axes and the value ticks, and returns a
 * Frame whose step size ValueY uses to place values. Each bar or point that gets drawn stores its
 * area in m_rcHit, and a left click inside one sends WM_CHART_CLICK with the item and sub-item
 * index to the window FindSeventhAncestor returns. The item and sub-item counts only grow, and the
 * value axis only rises.
 */
#include "controls/stackora/stackoractrl.h"

#include "controls/stackora/stackoraids.h"
#include "platform/fonts.h"
#include "platform/gbk.h"
#include "platform/strutil.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kChartWindowId = 46;
// How far a bar's or point's clickable area reaches up: its value label stands there.
constexpr int kLabelReach = 20;

QColor ToColor(COLORREF clr)
{
    return QColor(GetRValue(clr), GetGValue(clr), GetBValue(clr));
}

// A rectangle given by its edges, right and bottom one past the last pixel.
QRect FromEdges(int nLeft, int nTop, int nRight, int nBottom)
{
    return QRect(nLeft, nTop, nRight - nLeft, nBottom - nTop);
}

int RightOf(const QRect& rc) { return rc.x() + rc.width(); }
int BottomOf(const QRect& rc) { return rc.y() + rc.height(); }

// Centred on one line; a text wider than `nSpace` pixels is elided to it, so that it
// never runs into its neighbour.
void DrawCentred(QPainter& painter, const QRect& box, const QString& text, int nSpace)
{
    if (nSpace <= 0)
        return;
    const QFontMetrics metrics(painter.font());
    const QString shown = metrics.horizontalAdvance(text) > nSpace
        ? metrics.elidedText(text, Qt::ElideRight, nSpace)
        : text;
    // TextDontClip lets unelided text wider than the box spill past it instead of being cut.
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, shown);
}

QString ValueText(double dValue)
{
    // The value is rounded to a whole number, so 12.6 shows as 13.
    return QString::fromLatin1(str::Format("%.0f", dValue));
}

}  // namespace

CStackoraCtrl::CStackoraCtrl(QWidget* pParent) : Window(pParent)
{
    SetDlgCtrlID(kChartWindowId);
    setCursor(Qt::ArrowCursor);
    setFocusPolicy(Qt::TabFocus);
    m_font = MakeFont("Arial", -12, FW_NORMAL);
}

CItemInfo* CStackoraCtrl::Item(std::int32_t lIndex)
{
    if (lIndex < 0 || lIndex >= kStackoraMaxItems)
        return nullptr;
    return &m_items[lIndex];
}

// A valid item index creates its item even when the sub-index is then refused.
CSubItemInfo* CStackoraCtrl::SubItem(std::int32_t lIndex, std::int32_t lSubIndex)
{
    CItemInfo* pItem = Item(lIndex);
    if (!pItem || lSubIndex < 0 || lSubIndex >= kStackoraMaxSubItems)
        return nullptr;
    return &pItem->m_subItems[lSubIndex];
}

void CStackoraCtrl::SetGraphType(std::int32_t nType)
{
    m_nGraphType = nType;
}

void CStackoraCtrl::SetBkColor(COLORREF clr)
{
    m_clrBk = clr;
    update();
}

void CStackoraCtrl::SetGraphBkColor(COLORREF clr)
{
    m_clrGraphBk = clr;
    update();
}

void CStackoraCtrl::SetValueFormat(double dMax, double dMin, double dUnit)
{
    // Only a positive maximum at least as large as the current one is taken: with the axis at 50,
    // a call with 40 is ignored. dMin and dUnit are stored unchecked, but Draw paints nothing when
    // min is not below max or unit is not positive.
    if (dMax > 0 && dMax >= m_dMax) {
        m_dMax = dMax;
        m_dMin = dMin;
        m_dUnit = dUnit;
    }
}

// The margins are distances in from each client edge to the plot area; nothing is repainted here.
void CStackoraCtrl::SetMargin(std::int32_t lLeft, std::int32_t lTop, std::int32_t lRight, std::int32_t lBottom)
{
    m_nMarginLeft = lLeft;
    m_nMarginTop = lTop;
    m_nMarginRight = lRight;
    m_nMarginBottom = lBottom;
}

void CStackoraCtrl::SetItemTitle(std::int32_t lIndex, const std::string& strTitle)
{
    CItemInfo* pItem = Item(lIndex);
    if (!pItem)
        return;
    // Setting index 4 on an empty chart makes the count 5, and indexes 0 to 3 are drawn as
    // default, untitled items.
    m_nItemCount = std::max(m_nItemCount, lIndex + 1);
    pItem->m_strTitle = strTitle;
    update();
}

void CStackoraCtrl::SetSubItemInfo(std::int32_t lIndex, std::int32_t lSubIndex, const std::string& strTitle,
                                   COLORREF clr, double dValue)
{
    CSubItemInfo* pSub = SubItem(lIndex, lSubIndex);
    if (!pSub)
        return;
    m_nItemCount = std::max(m_nItemCount, lIndex + 1);
    m_nSubItemCount = std::max(m_nSubItemCount, lSubIndex + 1);
    pSub->m_strTitle = strTitle;
    pSub->m_dValue = dValue;
    pSub->m_clr = clr;
    // A value above the current maximum raises the axis and resets its minimum and unit.
    RaiseValueAxis(dValue);
    update();
}

void CStackoraCtrl::RaiseValueAxis(double dValue)
{
    // The negated test also ignores NaN.
    if (!(dValue > m_dMax))
        return;
    // Rounded up past the next multiple of ten: 23 gives 33, while 40 stays 40.
    // Computed in doubles, so a huge value cannot overflow an integer.
    double a = std::trunc(dValue);
    if (std::fmod(a, 10.0) > 0)
        a = std::trunc((dValue / 10 + 1) * 10);
    m_dMax = a;
    m_dMin = 0;
    m_dUnit = std::trunc(a / 10);
}

int CStackoraCtrl::ValueY(const Frame& frame, double dValue) const
{
    // A value below the axis' minimum stands on the axis, never below the plot.
    const double dOffset = std::max(0.0, dValue - m_dMin);
    // Each unit spans two steps. With the bottom at 300, min 0, unit 10 and step 12, a value of 25
    // lands at 300 - 25 * 2 / 10 * 12 = 240.
    return static_cast<int>(BottomOf(frame.plot) - dOffset * 2 / m_dUnit * frame.nStep);
}

void CStackoraCtrl::Draw(QPainter& painter, const QRect& client)
{
    // A bar that this paint does not draw must not stay clickable.
    for (auto& [index, item] : m_items)
        for (auto& [subIndex, sub] : item.m_subItems)
            sub.m_rcHit = QRect();

    painter.fillRect(client, ToColor(m_clrBk));
    // Negated comparisons let NaN settings fail these tests too.
    if (m_nItemCount <= 0 || !(m_dMax > 0) || !(m_dMin < m_dMax) || !(m_dUnit > 0))
        return;
    if (m_nGraphType != 0 && m_nGraphType != 1)
        return;
    const QRect plot = FromEdges(client.left() + m_nMarginLeft, client.top() + m_nMarginTop,
                                 RightOf(client) - m_nMarginRight, BottomOf(client) - m_nMarginBottom);
    if (plot.width() <= 0 || plot.height() <= 0)
        return;

    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const Frame frame = DrawFrame(painter, client, plot);
    if (m_nGraphType == 0)
        DrawBarChart(painter, frame);
    else
        DrawLineChart(painter, frame);
    painter.restore();
}

CStackoraCtrl::Frame CStackoraCtrl::DrawFrame(QPainter& painter, const QRect& client, const QRect& plot)
{
    Frame frame;
    frame.plot = plot;
    const QRect& p = frame.plot;
    painter.fillRect(p, ToColor(m_clrGraphBk));

    // An axis of less than one unit still has one; one with more half units than
    // pixels gets no ticks rather than millions of them on one spot.
    const double dUnits = std::max(1.0, std::trunc((m_dMax - m_dMin) / m_dUnit));
    if (2 * dUnits <= p.height()) {
        frame.nUnits = static_cast<int>(dUnits);
        frame.nStep = p.height() / (2 * frame.nUnits);
    }

    painter.setFont(m_font);
    const QFontMetrics metrics(m_font);
    frame.nTextHeight = metrics.height();
    painter.setPen(QPen(ToColor(m_clrAxis), 2, Qt::SolidLine));
    painter.drawLine(QPoint(p.left(), p.top()), QPoint(p.left(), BottomOf(p)));
    painter.drawLine(QPoint(p.left(), BottomOf(p)), QPoint(RightOf(p), BottomOf(p)));

    const QPen majorPen(ToColor(m_clrTick), 2, Qt::SolidLine);
    const QPen minorPen(ToColor(m_clrTick), 1, Qt::SolidLine);
    // Value labels end 10 pixels left of the vertical axis.
    const int nLabelRight = p.left() - 10;
    // On a short axis the labels come closer than their height; one that would
    // cover the label below it is left out.
    int nLastLabelTop = BottomOf(client);
    int y = BottomOf(p);
    // i counts half units up from the axis. Odd steps get a 6-pixel minor tick; even steps get a
    // 5-pixel major tick and a label, with no tick at i = 0, where the x axis lies.
    for (int i = 0; frame.nUnits > 0 && i <= 2 * frame.nUnits; ++i, y -= frame.nStep) {
        if (i % 2 == 1) {
            painter.setPen(minorPen);
            painter.drawLine(QPoint(p.left(), y), QPoint(p.left() - 6, y));
            continue;
        }
        if (i > 0) {
            painter.setPen(majorPen);
            painter.drawLine(QPoint(p.left(), y), QPoint(p.left() - 5, y));
        }
        // With unit 3 and min 0, step i = 4 is labelled 6.
        const QString text = ValueText(i * m_dUnit * 0.5 + m_dMin);
        const int nSpace = nLabelRight - client.left();
        if (nSpace <= 0)
            continue;
        const int h = frame.nTextHeight;
        // Labels go bottom-up, and one whose bottom would pass below the last drawn label's top is
        // skipped. With 14-pixel text and labels 10 pixels apart, every other label is dropped.
        if (y + h / 2 > nLastLabelTop)
            continue;
        nLastLabelTop = y - h / 2;
        const QString shown = metrics.elidedText(text, Qt::ElideRight, nSpace);
        const int w = metrics.horizontalAdvance(shown);
        painter.setPen(ToColor(m_clrText));
        painter.drawText(FromEdges(nLabelRight - w, y - h / 2, nLabelRight, y + h / 2),
                         Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, shown);
    }
    return frame;
}

void CStackoraCtrl::DrawBarChart(QPainter& painter, const Frame& frame)
{
    const QRect& p = frame.plot;
    const int n = m_nItemCount;
    const int s = m_nSubItemCount;
    // Each item gets an equal group width: 400 pixels for 4 items gives 100.
    const int g = p.width() / n;
    const int h = frame.nTextHeight;
    const int nAxisY = BottomOf(p);

    // The loop runs to n inclusive so the last group boundary also gets its tick.
    for (int b = 0; b <= n; ++b) {
        const int x = p.left() + b * g;
        if (b > 0) {
            painter.setPen(QPen(ToColor(m_clrTick), 2, Qt::SolidLine));
            painter.drawLine(QPoint(x, nAxisY), QPoint(x, nAxisY + 5));
        }
        if (b == n)
            break;
        painter.setPen(ToColor(m_clrText));
        DrawCentred(painter, FromEdges(x, nAxisY - h / 2 + 16, x + g, nAxisY + h / 2 + 16),
                    GbkToQString(Item(b)->m_strTitle), g);
    }

    // Without sub-items, or in groups too narrow for a pixel per bar, there are no bars.
    if (s <= 0)
        return;
    // The bars share the group width minus a 5-pixel inset on each side. Above 32 pixels they are
    // capped and centred: g = 100 with 2 bars gives 45, capped to 32, with an inset of (100 - 64)
    // / 2 = 18.
    int bw = (g - 10) / s;
    int nInset = 5;
    if (bw > 32) {
        bw = 32;
        nInset = (g - 32 * s) / 2;
    }
    if (bw < 1)
        return;
    for (int i = 0; i < n; ++i) {
        for (int m = 0; m < s; ++m) {
            CSubItemInfo& sub = *SubItem(i, m);
            const int x0 = p.left() + i * g + nInset + m * bw;
            const int nTop = ValueY(frame, sub.m_dValue);
            // Ending one pixel short on the right and above the axis leaves a gap between
            // neighbouring bars and keeps the bar off the axis line.
            const QRect bar = FromEdges(x0, nTop, x0 + bw - 1, nAxisY - 1);
            // A value at or below the minimum gets no fill, but its label and hit area are still
            // set.
            if (bar.height() > 0)
                painter.fillRect(bar, ToColor(sub.m_clr));
            painter.setPen(ToColor(m_clrText));
            DrawCentred(painter, FromEdges(x0, nTop - 20, x0 + bw - 1, nTop), ValueText(sub.m_dValue), bw);
            sub.m_rcHit = bar;
        }
    }
}

void CStackoraCtrl::DrawLineChart(QPainter& painter, const Frame& frame)
{
    const QRect& p = frame.plot;
    const int n = m_nItemCount;
    const int s = m_nSubItemCount;
    // n - 1 intervals put the first point on the left edge and the last on the right: 400 pixels
    // for 5 items gives 100. A single item uses the full width for its label space.
    const int sp = n > 1 ? p.width() / (n - 1) : p.width();
    const int h = frame.nTextHeight;
    const int nAxisY = BottomOf(p);
    const QFontMetrics metrics(painter.font());
    auto xOf = [&](int v) { return p.left() + v * sp; };

    for (int v = 0; v < n; ++v) {
        if (v > 0) {
            painter.setPen(QPen(ToColor(m_clrTick), 2, Qt::SolidLine));
            painter.drawLine(QPoint(xOf(v), nAxisY), QPoint(xOf(v), nAxisY + 5));
        }
        const QString title = GbkToQString(Item(v)->m_strTitle);
        const int w = std::min(metrics.horizontalAdvance(title), sp);
        painter.setPen(ToColor(m_clrText));
        DrawCentred(painter, FromEdges(xOf(v) - w / 2, nAxisY - h / 2 + 16, xOf(v) + w / 2, nAxisY + h / 2 + 16),
                    title, sp);
    }

    painter.setPen(QPen(ToColor(m_clrGrid), 1, Qt::DotLine));
    // Dotted grid lines are drawn at every whole unit, which is two steps.
    for (int k = 1; k <= frame.nUnits; ++k) {
        const int y = nAxisY - 2 * frame.nStep * k;
        painter.drawLine(QPoint(p.left(), y), QPoint(RightOf(p), y));
    }
    for (int v = 1; v < n; ++v)
        painter.drawLine(QPoint(xOf(v), nAxisY), QPoint(xOf(v), p.top()));

    // Antialiasing is turned on only after the grid, so it applies to the lines and markers.
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (int m = 0; m < s; ++m) {
        QPoint previous;
        for (int v = 0; v < n; ++v) {
            CSubItemInfo& sub = *SubItem(v, m);
            const QPoint pt(xOf(v), ValueY(frame, sub.m_dValue));
            // The 6 by 6 marker square is also the point's clickable area.
            const QRect square = FromEdges(pt.x() - 3, pt.y() - 3, pt.x() + 3, pt.y() + 3);
            painter.fillRect(square, ToColor(sub.m_clr));
            if (v > 0) {
                painter.setPen(QPen(ToColor(sub.m_clr), 2, Qt::SolidLine));
                painter.drawLine(previous, pt);
            }
            previous = pt;
            const QString text = ValueText(sub.m_dValue);
            const int w = std::min(metrics.horizontalAdvance(text), sp);
            painter.setPen(ToColor(m_clrText));
            DrawCentred(painter, FromEdges(pt.x() - w / 2, pt.y() - 20, pt.x() + w / 2, pt.y()), text, sp);
            sub.m_rcHit = square;
        }
    }
}

void CStackoraCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Draw(painter, rect());
}

void CStackoraCtrl::resizeEvent(QResizeEvent* pEvent)
{
    Window::resizeEvent(pEvent);
    update();
}

Window* CStackoraCtrl::FindSeventhAncestor() const
{
    // On the original system a control placed in a page sits below the browser's own
    // windows, and the seventh ancestor of its chart window is the window that owns
    // the page's view. The HTML host here links the control straight to that view,
    // a parent outside the widget tree; crossing that link ends at the view's owner.
    Window* pWnd = GetParent();
    // The loop climbs at most six times above the parent, so an unbroken chain returns the seventh
    // ancestor. A chain that ends sooner returns null.
    for (int nLevel = 1; pWnd && nLevel < 7; ++nLevel) {
        Window* pNext = pWnd->GetParent();
        if (pNext && !pNext->isAncestorOf(pWnd))
            return pNext->GetParent();
        pWnd = pNext;
    }
    return pWnd;
}

void CStackoraCtrl::mousePressEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() != Qt::LeftButton) {
        Window::mousePressEvent(pEvent);
        return;
    }
    if (m_nItemCount <= 0)
        return;
    // QPointer reveals whether the target or this chart was destroyed while SendMessage ran.
    QPointer<Window> pTarget = FindSeventhAncestor();
    if (pTarget) {
        const QPoint pt = pEvent->position().toPoint();
        QPointer<CStackoraCtrl> pSelf(this);
        // Sub-items form the outer loop, and a hit breaks only the inner one. A click on
        // overlapping areas of several sub-items therefore sends one message for each of them.
        for (int a = 0; a < m_nSubItemCount; ++a) {
            for (int i = 0; i < m_nItemCount; ++i) {
                const CSubItemInfo& sub = *SubItem(i, a);
                // Values below 1 are not clickable.
                if (std::trunc(sub.m_dValue) <= 0 || sub.m_rcHit.isNull())
                    continue;
                // The area is extended upward by kLabelReach, so clicking the value label above a
                // bar or point also counts.
                if (sub.m_rcHit.adjusted(0, -kLabelReach, 0, 0).contains(pt)) {
                    // WPARAM carries the item index and LPARAM the sub-item index.
                    pTarget->SendMessage(WM_CHART_CLICK, static_cast<WPARAM>(i), static_cast<LPARAM>(a));
                    // The owner may have closed the page, and this chart with it.
                    if (!pSelf || !pTarget)
                        return;
                    break;
                }
            }
        }
    }
    // The base handler runs after the hit test, including when no target was found.
    Window::mousePressEvent(pEvent);
}
