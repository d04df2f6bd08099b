#pragma once

// A tab control whose tabs and frame can be drawn by the class itself (paint mode
// 2): the frame around the pages, then every tab but the selected one from last to
// first, then the selected tab a little taller, so that it overlaps its neighbours.

#include "platform/types.h"

#include <QRect>
#include <QTabWidget>

class QPainter;

// What one tab painting step gets: the tab, its state and its rectangle.
struct TabDrawItem {
    QPainter* pDC = nullptr;
    int nItem = -1;
    bool bSelected = false;
    QRect rcItem;
};

COLORREF DarkenColor(COLORREF crColor, double dFactor);   // factor limited to [0, 1]
COLORREF LightenColor(COLORREF crColor, double dFactor);  // factor at least 1, channels capped at 255

class CBaseTabCtrl : public QTabWidget {
    Q_OBJECT

public:
    explicit CBaseTabCtrl(QWidget* pParent = nullptr);
    ~CBaseTabCtrl() override;

    void SetBkgndColor(COLORREF crColor);
    void SetPaintMode(int nMode);
    // The tab-bar band drawn by PaintTabs.
    void PaintTabs(QPainter& dc);

    virtual void PaintTab(const TabDrawItem& item);
    virtual void PaintMainFrame(const TabDrawItem& item);
    virtual void PaintTabFrame(const TabDrawItem& item);
    virtual COLORREF GetTabBackColor(bool bSelected) const;
    virtual COLORREF GetTabTextColor(bool bSelected) const;

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    COLORREF ButtonFace() const;
    COLORREF WindowText() const;

    COLORREF m_crTabBack = static_cast<COLORREF>(-1);  // -1: the button-face colour
    int m_nPaintMode = 0;                                // 2: the class draws everything
};
