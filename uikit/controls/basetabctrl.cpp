/*
 * Gives a tab widget an owner-drawn mode. In paint mode 2, the widget fills its own background and
 * calls PaintMainFrame for the page frame, and its tab bar hands its painting to PaintTabs, which
 * calls PaintTab and PaintTabFrame for each tab. Any other mode leaves both to Qt. SetPaintMode
 * keeps the bar's flag in step with the widget's mode, so the mode has to be changed through it.
 * The colour helpers scale each RGB channel by a factor to darken or lighten a colour.
 */
#include "uikit/controls/basetabctrl.h"

#include "uikit/skin/drawtext.h"

#include <QPainter>
#include <QPaintEvent>
#include <QTabBar>

#include <algorithm>

namespace {

int Scale(int channel, double factor)
{
    // The value is truncated, then clamped to a channel's range: 200 × 1.5 = 300 gives 255.
    return std::clamp(static_cast<int>(channel * factor), 0, 255);
}

COLORREF ToColorRef(const QColor& c)
{
    return RGB(c.red(), c.green(), c.blue());
}

// The tab row hands its painting to the control in paint mode 2.
class OwnerDrawnTabBar : public QTabBar {
public:
    explicit OwnerDrawnTabBar(CBaseTabCtrl* pOwner) : QTabBar(pOwner), m_pOwner(pOwner) {}

protected:
    void paintEvent(QPaintEvent* pEvent) override
    {
        if (!m_bOwnerDraw) {
            QTabBar::paintEvent(pEvent);
            return;
        }
        QPainter dc(this);
        m_pOwner->PaintTabs(dc);
    }

public:
    bool m_bOwnerDraw = false;

private:
    CBaseTabCtrl* m_pOwner;
};

}  // namespace

COLORREF DarkenColor(COLORREF crColor, double dFactor)
{
    // The factor is held to 0–1, so (200,100,50) at 0.5 gives (100,50,25), and a factor above 1
    // cannot lighten.
    dFactor = std::clamp(dFactor, 0.0, 1.0);
    return RGB(Scale(GetRValue(crColor), dFactor), Scale(GetGValue(crColor), dFactor),
               Scale(GetBValue(crColor), dFactor));
}

COLORREF LightenColor(COLORREF crColor, double dFactor)
{
    // A factor below 1 becomes 1 and leaves the colour unchanged; at 1.5, (200,100,50) gives
    // (255,150,75).
    dFactor = std::max(dFactor, 1.0);
    return RGB(Scale(GetRValue(crColor), dFactor), Scale(GetGValue(crColor), dFactor),
               Scale(GetBValue(crColor), dFactor));
}

CBaseTabCtrl::CBaseTabCtrl(QWidget* pParent) : QTabWidget(pParent)
{
    // QTabWidget takes ownership of the bar, and the bar has to be set here because SetPaintMode
    // casts tabBar() to this type.
    setTabBar(new OwnerDrawnTabBar(this));
}

CBaseTabCtrl::~CBaseTabCtrl() = default;

void CBaseTabCtrl::SetBkgndColor(COLORREF crColor)
{
    m_crTabBack = crColor;
    update();
    tabBar()->update();
}

void CBaseTabCtrl::SetPaintMode(int nMode)
{
    m_nPaintMode = nMode;
    // The bar draws through its owner only in mode 2, the same test paintEvent makes.
    static_cast<OwnerDrawnTabBar*>(tabBar())->m_bOwnerDraw = nMode == 2;
    update();
    tabBar()->update();
}

COLORREF CBaseTabCtrl::ButtonFace() const
{
    return ToColorRef(palette().color(QPalette::Button));
}

COLORREF CBaseTabCtrl::WindowText() const
{
    return ToColorRef(palette().color(QPalette::WindowText));
}

// The selected flag is ignored, and every tab gets the button face colour.
COLORREF CBaseTabCtrl::GetTabBackColor(bool) const
{
    return ButtonFace();
}

COLORREF CBaseTabCtrl::GetTabTextColor(bool) const
{
    return WindowText();
}

// PaintTab, PaintMainFrame and PaintTabFrame draw nothing here, so mode 2 on this class shows only
// the background fill.
void CBaseTabCtrl::PaintTab(const TabDrawItem&)
{
}

void CBaseTabCtrl::PaintMainFrame(const TabDrawItem&)
{
}

void CBaseTabCtrl::PaintTabFrame(const TabDrawItem&)
{
}

void CBaseTabCtrl::paintEvent(QPaintEvent* pEvent)
{
    if (m_nPaintMode != 2) {
        QTabWidget::paintEvent(pEvent);
        return;
    }
    QPainter dc(this);
    // An m_crTabBack of -1 (all bits set) means no colour was chosen, and the palette's button
    // face is used instead.
    const COLORREF crBack = m_crTabBack == static_cast<COLORREF>(-1) ? ButtonFace() : m_crTabBack;
    dc.fillRect(rect(), ColorRefToQColor(crBack));
    // The frame starts 2 pixels above the page area, under the tab row.
    const QRect rcBar = tabBar()->geometry();
    TabDrawItem item;
    item.pDC = &dc;
    // With the bar's bottom at 20 and a widget height of 200, the frame spans y 19 to 199, which
    // reaches the widget's last row.
    item.rcItem = QRect(0, rcBar.bottom() - 1, width(), height() - rcBar.bottom() + 1);
    PaintMainFrame(item);
}

void CBaseTabCtrl::PaintTabs(QPainter& dc)
{
    QTabBar* pBar = tabBar();
    const COLORREF crBack = m_crTabBack == static_cast<COLORREF>(-1) ? ButtonFace() : m_crTabBack;
    dc.fillRect(pBar->rect(), ColorRefToQColor(crBack));
    dc.setFont(font());
    const int nSelected = pBar->currentIndex();
    TabDrawItem item;
    item.pDC = &dc;
    // Tabs stand 2 pixels inside the row and lose 2 more at the bottom; the selected
    // tab takes the whole row, 2 pixels taller at both ends.
    for (int i = pBar->count() - 1; i >= 0; --i) {
        if (i == nSelected)
            continue;
        item.nItem = i;
        item.bSelected = false;
        item.rcItem = pBar->tabRect(i).adjusted(0, 2, 0, -4);
        PaintTab(item);
        PaintTabFrame(item);
    }
    // currentIndex is -1 when the bar has no tabs, and then no selected tab is drawn.
    if (nSelected >= 0) {
        item.nItem = nSelected;
        item.bSelected = true;
        item.rcItem = pBar->tabRect(nSelected);
        PaintTab(item);
        PaintTabFrame(item);
    }
}
