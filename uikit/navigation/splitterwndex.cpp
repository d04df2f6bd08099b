/*
 * Implements a draggable splitter bar. A press places a dark tracker widget on the bar, and mouse
 * moves slide it within clamped limits. On release, the offset from the bar to the tracker moves
 * the bar and resizes or moves the siblings attached to it, and the parent gets WM_SPLITTER_MOVED.
 * Type 1 is a horizontal bar that moves up and down; type 0 moves left and right. Create or
 * SubclassDlgItem must run first, because they call PreSubclassWindow, which makes the tracker and
 * records the placement that OnParentResize scales from.
 */
#include "uikit/navigation/splitterwndex.h"

#include <QCursor>
#include <QPalette>

#include <cmath>
#include <vector>

namespace {

// The control id given to the tracker widget.
constexpr int kTrackerID = 0xFFFF;
constexpr int kBarThickness = 2;

}  // namespace

CSplitterWndEx::CSplitterWndEx()
{
    OnMessage(WM_LBUTTONDOWN, &CSplitterWndEx::OnLButtonDown);
    OnMessage(WM_MOUSEMOVE, &CSplitterWndEx::OnMouseMove);
    OnMessage(WM_LBUTTONUP, &CSplitterWndEx::OnLButtonUp);
}

CSplitterWndEx::~CSplitterWndEx()
{
    // The tracker belongs to the parent, not to the bar, so it is deleted here. The QPointer is
    // null if the parent already destroyed it.
    delete m_wndTracker.data();
}

BOOL CSplitterWndEx::Create(const std::string& strText, const QRect& rect, QWidget* pParent, int nID)
{
    if (!pParent)
        return FALSE;
    setParent(pParent);
    QRect rc = rect;
    // A horizontal bar keeps the given width and is thin in height; any other type is thin in
    // width.
    if (m_nType == 1)
        rc.setHeight(kBarThickness);
    else
        rc.setWidth(kBarThickness);
    setGeometry(rc);
    SetDlgCtrlID(nID);
    SetWindowText(strText);
    PreSubclassWindow();
    show();
    return TRUE;
}

BOOL CSplitterWndEx::SubclassDlgItem(int nID, Window* pParent)
{
    if (!pParent || !pParent->ReplaceDlgItem(nID, this))
        return FALSE;
    PreSubclassWindow();
    return TRUE;
}

void CSplitterWndEx::PreSubclassWindow()
{
    CreateTracker();
    m_nLeft = geometry().left();
    m_nTop = geometry().top();
    if (QWidget* pParent = parentWidget()) {
        m_cxParent = pParent->width();
        m_cyParent = pParent->height();
    }
    UpdateCursor();
}

void CSplitterWndEx::CreateTracker()
{
    QWidget* pParent = parentWidget();
    // A tracker needs a parent to live in, and a second call keeps the tracker that already
    // exists.
    if (!pParent || m_wndTracker)
        return;
    auto* pTracker = new QWidget(pParent);
    pTracker->setAutoFillBackground(true);
    QPalette palette = pTracker->palette();
    palette.setColor(QPalette::Window, Qt::black);
    pTracker->setPalette(palette);
    pTracker->setAttribute(Qt::WA_TransparentForMouseEvents);
    ::SetDlgCtrlID(pTracker, kTrackerID);
    pTracker->setGeometry(0, 0, 0, 0);
    pTracker->hide();
    m_wndTracker = pTracker;
}

HWND CSplitterWndEx::GetTrackerWnd() const
{
    return m_wndTracker ? GetWidgetHandle(m_wndTracker.data()) : 0;
}

void CSplitterWndEx::SetType(unsigned nType)
{
    // Only 0 and 1 are accepted; a larger value leaves the type unchanged.
    if (nType > 1)
        return;
    m_nType = static_cast<int>(nType);
    UpdateCursor();
}

void CSplitterWndEx::AttachSibling(int nID, int nMode)
{
    // A mode outside Stay to Edge is stored as AttachStay, and a repeated id replaces its earlier
    // mode.
    m_attached[nID] = nMode >= AttachStay && nMode <= AttachEdge ? nMode : AttachStay;
}

void CSplitterWndEx::UpdateCursor()
{
    setCursor(m_nType == 1 ? Qt::SizeVerCursor : Qt::SizeHorCursor);
}

void CSplitterWndEx::SetBarPos(int nPos)
{
    if (nPos < 0)
        return;
    // The offset is measured from the bar's current edge: a bar at left 200 given 250 gets offset
    // 50. An offset of 0 moves nothing.
    m_nOffset = nPos - (m_nType == 1 ? geometry().top() : geometry().left());
    if (m_nOffset != 0)
        MoveAttached();
}

void CSplitterWndEx::OnParentResize(int cx, int cy)
{
    if (m_bKeepRatio) {
        // With ratio 0.5, a parent growing from 800 to 1000 wide and a bar at left 300 give (200 ×
        // 0.5) + 300 = 400. A negative result is rejected by SetBarPos.
        const double dPos = m_nType == 1 ? (cy - m_cyParent) * m_dRatio + m_nTop : (cx - m_cxParent) * m_dRatio + m_nLeft;
        SetBarPos(static_cast<int>(std::trunc(dPos)));
    }
    // The parent size is recorded even when the ratio is off, so a later ratio scales from the
    // latest size.
    m_cxParent = cx;
    m_cyParent = cy;
}

void CSplitterWndEx::MoveAttached()
{
    QWidget* pParent = parentWidget();
    if (m_nOffset == 0 || !pParent)
        return;
    // Every sibling is judged against the bar's place before this move, whatever
    // order the siblings come in.
    const QRect bar = geometry();
    const int d = m_nOffset;
    std::vector<QWidget*> siblings;
    // Top-level windows among the children are skipped. The list is gathered first and then
    // walked.
    for (QObject* pChild : pParent->children()) {
        if (auto* pWidget = qobject_cast<QWidget*>(pChild); pWidget && !pWidget->isWindow())
            siblings.push_back(pWidget);
    }
    for (QWidget* pWidget : siblings) {
        if (pWidget == this) {
            const QRect moved = m_nType == 1 ? bar.translated(0, d) : bar.translated(d, 0);
            setGeometry(moved);
            m_nLeft = moved.left();
            m_nTop = moved.top();
            continue;
        }
        const QRect rc = pWidget->geometry();
        // A sibling is affected only when its leading edge falls inside the bar's span along the
        // bar. For a horizontal bar at left 0 and width 600, a sibling at left 0 counts and one at
        // left 600 does not.
        const bool bAcross = m_nType == 1 ? rc.left() >= bar.left() && rc.left() < bar.left() + bar.width()
                                          : rc.top() >= bar.top() && rc.top() < bar.top() + bar.height();
        if (!bAcross)
            continue;
        auto it = m_attached.find(::GetDlgCtrlID(pWidget));
        if (it == m_attached.end() || it->second == AttachStay)
            continue;
        int left = rc.left();
        int top = rc.top();
        int right = rc.left() + rc.width();
        int bottom = rc.top() + rc.height();
        // Edge mode moves only the sibling's edge that faces the bar. With a bar at y 300 moved by
        // +20, a pane above it (bottom 300) gets bottom 320, and a pane below (top 302) gets top
        // 322.
        if (it->second == AttachEdge) {
            if (m_nType == 1)
                (top < bar.top() ? bottom : top) += d;
            else
                (left < bar.left() ? right : left) += d;
        } else if (m_nType == 1) {
            top += d;
            bottom += d;
        } else {
            left += d;
            right += d;
        }
        // The size is clamped at 0 when a moved edge passes the opposite one.
        pWidget->setGeometry(left, top, std::max(right - left, 0), std::max(bottom - top, 0));
    }
    pParent->update();
}

int CSplitterWndEx::TrackerPos() const
{
    if (!m_wndTracker)
        return m_nType == 1 ? geometry().top() : geometry().left();
    return m_nType == 1 ? m_wndTracker->geometry().top() : m_wndTracker->geometry().left();
}

void CSplitterWndEx::PlaceTracker(int nPos)
{
    if (!m_wndTracker)
        return;
    const QRect bar = geometry();
    if (m_nType == 1)
        m_wndTracker->setGeometry(bar.left(), nPos, bar.width(), m_nTrackWidth);
    else
        m_wndTracker->setGeometry(nPos, bar.top(), m_nTrackWidth, bar.height());
    m_wndTracker->raise();
    m_wndTracker->show();
}

LRESULT CSplitterWndEx::OnLButtonDown(WPARAM, LPARAM)
{
    m_bDragging = TRUE;
    // The tracking bar starts on the bar itself, so that a click without a move
    // leaves everything where it is.
    PlaceTracker(m_nType == 1 ? geometry().top() : geometry().left());
    UpdateCursor();
    return 0;
}

LRESULT CSplitterWndEx::OnMouseMove(WPARAM, LPARAM lParam)
{
    UpdateCursor();
    if (!m_bDragging) {
        if (m_wndTracker)
            m_wndTracker->hide();
        return 0;
    }
    const QPoint pt = PointOf(lParam);
    const QRect bar = geometry();
    const int nParentExtent = parentWidget() ? (m_nType == 1 ? parentWidget()->height() : parentWidget()->width()) : 0;
    const int nMouse = m_nType == 1 ? pt.y() : pt.x();
    int nPos = nMouse + (m_nType == 1 ? bar.top() : bar.left());
    // The mouse point is relative to the bar. Moving before the bar clamps to m_nMinPos, and
    // moving after it clamps to the parent extent minus m_nMaxMargin. With a bar at left 200 and
    // parent width 800: mouse x -250 gives -50, clamped to min 0. Mouse x 700 with margin 150
    // gives min(900, 650) = 650.
    if (nMouse < 0)
        nPos = std::max(nPos, m_nMinPos);
    else
        nPos = std::min(nPos, nParentExtent - m_nMaxMargin);
    // The tracker sits 2 pixels past the clamped position. The release reads the tracker, so those
    // 2 pixels become part of the offset.
    PlaceTracker(nPos + 2);
    return 0;
}

LRESULT CSplitterWndEx::OnLButtonUp(WPARAM, LPARAM)
{
    if (!m_bDragging)
        return 0;
    m_bDragging = FALSE;
    const int nTracker = TrackerPos();
    if (m_wndTracker)
        m_wndTracker->hide();
    m_nOffset = nTracker - (m_nType == 1 ? geometry().top() : geometry().left());
    if (m_nOffset == 0)
        return 0;
    MoveAttached();
    // The parent is told only when the bar actually moved; wParam carries the bar's id.
    if (Window* pParent = GetParent())
        pParent->SendMessage(WM_SPLITTER_MOVED, static_cast<WPARAM>(GetDlgCtrlID()), 0);
    return 0;
}
