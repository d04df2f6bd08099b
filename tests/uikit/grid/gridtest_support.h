#pragma once

// A grid on a shown, active owner window, and mouse and key input in the order the
// grid receives it.

#include "platform/window.h"
#include "uikit/grid/listgridctrl.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

class GridOwner : public Window {
public:
    GridOwner()
    {
        OnMessage(WM_GRID_CELL_DBLCLK, [this](WPARAM w, LPARAM l) -> LRESULT {
            m_dblClicks.emplace_back(static_cast<int>(static_cast<std::intptr_t>(w)), static_cast<int>(l));
            return 0;
        });
    }
    std::vector<std::pair<int, int>> m_dblClicks;
};

// Tests run side by side on one display, where another test's window may take the
// focus; the events of these tests go straight to the grid, so a lost activation is
// tried again but is no failure.
inline void Activate(QWidget* pWnd)
{
    for (int i = 0; i < 3 && !pWnd->isActiveWindow(); ++i) {
        QApplication::setActiveWindow(pWnd);
        pWnd->activateWindow();
        if (QTest::qWaitForWindowActive(pWnd, 1000))
            break;
    }
}

class GridFixture : public ::testing::Test {
protected:
    // A grid of nCols columns and nRows rows below the header, texts "r,c".
    void MakeGrid(int nCols, int nRows, QSize size = QSize(400, 300))
    {
        m_owner.resize(size.width() + 20, size.height() + 20);
        m_pGrid = new CListGridCtrl(nCols);
        ASSERT_TRUE(m_pGrid->Create(&m_owner, QRect(QPoint(10, 10), size)));
        m_pGrid->SetShowRowNumber(TRUE);
        for (int c = 0; c < nCols; ++c)
            m_pGrid->SetItemText(0, c, "列" + std::to_string(c), TRUE);
        for (int r = 1; r <= nRows; ++r) {
            m_pGrid->AddRow();
            for (int c = 0; c < nCols; ++c)
                m_pGrid->SetItemText(r, c, std::to_string(r) + "," + std::to_string(c));
        }
        m_owner.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_owner));
        Activate(&m_owner);
    }


    // Client point of a cell's inside.
    QPoint Inside(int nRow, int nCol, int dx = 5, int dy = 5) const
    {
        CRect rc;
        EXPECT_TRUE(m_pGrid->GetCellRect(nRow, nCol, &rc));
        return QPoint(rc.left + dx, rc.top + dy);
    }

    void Mouse(QEvent::Type type, QPoint client, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods = {})
    {
        const QPoint widget = client + m_pGrid->contentsRect().topLeft();
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent ev(type, widget, m_pGrid->mapToGlobal(widget), button, buttons, mods);
        QApplication::sendEvent(m_pGrid, &ev);
    }
    void Move(QPoint pt, bool bHeld = false) { Mouse(QEvent::MouseMove, pt, bHeld ? Qt::LeftButton : Qt::NoButton); }
    void Press(QPoint pt) { Mouse(QEvent::MouseButtonPress, pt, Qt::LeftButton); }
    void Release(QPoint pt) { Mouse(QEvent::MouseButtonRelease, pt, Qt::NoButton); }
    void Click(QPoint pt)
    {
        Move(pt);
        Press(pt);
        Release(pt);
    }
    // Down, up, double click, up: the order in which a double click arrives.
    void DoubleClick(QPoint pt)
    {
        Click(pt);
        Mouse(QEvent::MouseButtonDblClick, pt, Qt::LeftButton);
        Release(pt);
    }
    void Key(Qt::Key key, const QString& text = {}, Qt::KeyboardModifiers mods = {})
    {
        QWidget* pTarget = QApplication::focusWidget() ? QApplication::focusWidget() : m_pGrid;
        QKeyEvent press(QEvent::KeyPress, key, mods, text);
        QApplication::sendEvent(pTarget, &press);
        QKeyEvent release(QEvent::KeyRelease, key, mods, text);
        QApplication::sendEvent(pTarget, &release);
    }
    void Drain()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    GridOwner m_owner;
    CListGridCtrl* m_pGrid = nullptr;  // owned by m_owner
};
