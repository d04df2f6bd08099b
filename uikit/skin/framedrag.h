#pragma once

// Moving a frameless window by its title and resizing it by its edges. The window
// system is asked first; when it refuses (some window managers do), the drag follows
// the mouse here until the button is released.

#include "platform/types.h"

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// The edges that a border hit-test code (HTLEFT ... HTBOTTOMRIGHT) moves.
Qt::Edges EdgesOfHit(int nHit);
Qt::CursorShape CursorOfHit(int nHit);

class CFrameDrag {
public:
    // nHit is a border hit-test code.
    void StartResize(QWidget* pWnd, int nHit);
    void StartMove(QWidget* pWnd);
    // Follows the mouse while a drag of our own runs; false when none runs. The window
    // never gets smaller than minSize by its left or top edge.
    bool Follow(QWidget* pWnd, QSize minSize);
    // Ends a drag of our own; false when none ran.
    bool End();

private:
    enum class Drag { None, Move, Resize };
    void Begin(QWidget* pWnd, Drag drag, int nHit);

    Drag m_drag = Drag::None;
    int m_nEdge = 0;
    QPoint m_ptStart;
    QRect m_rcStart;
};
