/*
 * Turns border hit-test codes into Qt edges and cursor shapes, and runs window moves and resizes.
 * StartMove or StartResize asks the window system first; only when it refuses does Begin record
 * the cursor and the geometry. Follow then applies the cursor's offset from that start on each
 * mouse move, and End clears the state on release. The caller therefore routes moves to Follow and
 * the release to End.
 */
#include "uikit/skin/framedrag.h"

#include "platform/messages.h"

#include <QCursor>
#include <QWidget>
#include <QWindow>

#include <algorithm>

Qt::Edges EdgesOfHit(int nHit)
{
    switch (nHit) {
    case HTTOPLEFT: return Qt::TopEdge | Qt::LeftEdge;
    case HTBOTTOMLEFT: return Qt::BottomEdge | Qt::LeftEdge;
    case HTTOPRIGHT: return Qt::TopEdge | Qt::RightEdge;
    case HTBOTTOMRIGHT: return Qt::BottomEdge | Qt::RightEdge;
    case HTLEFT: return Qt::LeftEdge;
    case HTRIGHT: return Qt::RightEdge;
    case HTTOP: return Qt::TopEdge;
    case HTBOTTOM: return Qt::BottomEdge;
    // Codes other than the eight border codes, such as HTCLIENT, move no edge.
    default: return {};
    }
}

Qt::CursorShape CursorOfHit(int nHit)
{
    switch (nHit) {
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: return Qt::SizeFDiagCursor;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: return Qt::SizeBDiagCursor;
    case HTLEFT:
    case HTRIGHT: return Qt::SizeHorCursor;
    case HTTOP:
    case HTBOTTOM: return Qt::SizeVerCursor;
    default: return Qt::ArrowCursor;
    }
}

void CFrameDrag::StartResize(QWidget* pWnd, int nHit)
{
    QWindow* pWindow = pWnd->windowHandle();
    // A widget without a native window yet, or a refused system resize, falls back to the manual
    // drag.
    if (!pWindow || !pWindow->startSystemResize(EdgesOfHit(nHit)))
        Begin(pWnd, Drag::Resize, nHit);
}

void CFrameDrag::StartMove(QWidget* pWnd)
{
    QWindow* pWindow = pWnd->windowHandle();
    if (!pWindow || !pWindow->startSystemMove())
        Begin(pWnd, Drag::Move, 0);
}

void CFrameDrag::Begin(QWidget* pWnd, Drag drag, int nHit)
{
    m_drag = drag;
    m_nEdge = nHit;
    // A global cursor position keeps the offset right while the window moves under the mouse.
    m_ptStart = QCursor::pos();
    m_rcStart = pWnd->geometry();
}

bool CFrameDrag::Follow(QWidget* pWnd, QSize minSize)
{
    if (m_drag == Drag::None)
        return false;
    // The offset is always taken from the start point, not from the last move, so no error builds
    // up over many moves.
    const QPoint delta = QCursor::pos() - m_ptStart;
    if (m_drag == Drag::Move) {
        pWnd->move(m_rcStart.topLeft() + delta);
        return true;
    }
    QRect rc = m_rcStart;
    const Qt::Edges edges = EdgesOfHit(m_nEdge);
    if (edges & Qt::LeftEdge)
        rc.setLeft(std::min(rc.left() + delta.x(), rc.right() - minSize.width() + 1));
    if (edges & Qt::RightEdge)
        rc.setRight(rc.right() + delta.x());
    if (edges & Qt::TopEdge)
        rc.setTop(std::min(rc.top() + delta.y(), rc.bottom() - minSize.height() + 1));
    if (edges & Qt::BottomEdge)
        rc.setBottom(rc.bottom() + delta.y());
    pWnd->setGeometry(rc);
    return true;
}

bool CFrameDrag::End()
{
    if (m_drag == Drag::None)
        return false;
    // Only an own drag is cleared here; system moves never set m_drag, so End returns false for
    // them.
    m_drag = Drag::None;
    return true;
}
