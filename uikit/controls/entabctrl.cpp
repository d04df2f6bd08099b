/*
 * Works out tab background and text colours from the look flags in s_nLook and the optional back
 * colour, and draws the tabs, tab edges and page frame for the class-drawn paint mode. PaintTab
 * fills a tab with two-pixel bands blending from its back colour to the skin page colour, or with
 * one flat colour. It then draws the icon and the text, centred by its ink. Both frame painters
 * draw one-pixel lines in a highlight lightened by 1.5 and a shadow darkened by 0.75. Because
 * s_nLook is static, EnableDraw changes the next paint of every such control.
 */
#include "uikit/controls/entabctrl.h"

#include "uikit/skin/drawtext.h"
#include "uikit/skin/skinsettings.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTabBar>

// Zero sets no look flags: selected tabs get the button face and unselected ones a darkened button
// face.
int CEnTabCtrl::s_nLook = 0;

CEnTabCtrl::CEnTabCtrl(QWidget* pParent) : CBaseTabCtrl(pParent)
{
}

COLORREF CEnTabCtrl::GetTabBackColor(bool bSelected) const
{
    // The set back colour is used only when one is set (not -1) and ETC_COLOR is on; otherwise
    // tabs are based on the button face.
    const COLORREF crColored = (HasBack() && (s_nLook & ETC_COLOR)) ? m_crTabBack : ButtonFace();
    if (bSelected)
        return (s_nLook & ETC_SELECTION) ? LightenColor(crColored, 1.4) : ButtonFace();
    // Flat tabs without back tabs take exactly the back colour, so an unselected tab merges with
    // the ground.
    if (HasBack() && (s_nLook & ETC_FLAT) && !(s_nLook & ETC_BACKTABS))
        return m_crTabBack;
    return DarkenColor(crColored, 0.9);
}

COLORREF CEnTabCtrl::GetTabTextColor(bool bSelected) const
{
    if (bSelected)
        return WindowText();
    // Unselected text is darkened by 0.5 from the set back colour when ETC_COLOR or ETC_FLAT is
    // on, else from the button face.
    const COLORREF crBase = (HasBack() && (s_nLook & (ETC_COLOR | ETC_FLAT))) ? m_crTabBack : ButtonFace();
    return DarkenColor(crBase, 0.5);
}

void CEnTabCtrl::PaintTab(const TabDrawItem& item)
{
    QPainter& dc = *item.pDC;
    QRect rc = item.rcItem;
    // The selected fill stops one pixel short of its rectangle, while an unselected fill runs two
    // pixels below it.
    if (item.bSelected)
        rc.setBottom(rc.bottom() - 1);
    else
        rc.setBottom(rc.bottom() + 2);
    const QColor from = ColorRefToQColor(GetTabBackColor(item.bSelected));
    if (UsesGradient(dc.device()->depth())) {
        const COLORREF crPage = GetSkinSettings().crPageBK;
        // A selected tab fades into the page colour. An unselected one fades into 0.7 of the back
        // colour, or of the page colour when no coloured back applies.
        const QColor to = ColorRefToQColor(
            item.bSelected ? crPage : DarkenColor((HasBack() && (s_nLook & ETC_COLOR)) ? m_crTabBack : crPage, 0.7));
        // This gives one band per two rows, rounded up. For a height of 21 there are 11 bands, and
        // t steps by 0.1 from 0 at the top to 1 at the bottom band.
        const int nBands = std::max(1, (rc.height() + 1) / 2);
        for (int i = 0; i < nBands; ++i) {
            const double t = nBands > 1 ? static_cast<double>(i) / (nBands - 1) : 0;
            const QColor c = QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * t,
                                              from.greenF() + (to.greenF() - from.greenF()) * t,
                                              from.blueF() + (to.blueF() - from.blueF()) * t);
            // Intersecting with rc trims the last band to one row when the height is odd.
            dc.fillRect(QRect(rc.left(), rc.top() + 2 * i, rc.width(), 2).intersected(rc), c);
        }
    } else {
        // Screens below 16 bits, or looks without ETC_GRADIENT, get a single flat fill.
        dc.fillRect(rc, from);
    }
    QRect rcText = rc;
    // The frame draws its top line over these tabs' first row.
    if (item.bSelected || (s_nLook & ETC_BACKTABS))
        rcText.setTop(rc.top() + 1);
    // The icon is drawn at 16x16, 3 px in from the left and 2 px down, and the text area then
    // starts 19 px from the left.
    const QIcon icon = tabBar()->tabIcon(item.nItem);
    if (!icon.isNull()) {
        icon.paint(&dc, QRect(rc.left() + 3, rc.top() + 2, 16, 16));
        rcText.setLeft(rc.left() + 19);
    }
    dc.setPen(ColorRefToQColor(GetTabTextColor(item.bSelected)));
    const QString text = tabBar()->tabText(item.nItem).left(99);
    // The text is cut to 99 characters before eliding, and it is elided 3 px narrower than its
    // area.
    const QString shown = ElideSkinText(dc, text, rcText.width() - 3, DT_END_ELLIPSIS);
    // The glyphs, not the font's line box, are centred: a CJK font keeps much more of
    // its line above its glyphs than below, which set them on the tab's lower edge.
    const QFontMetrics fm = dc.fontMetrics();
    const QRect ink = fm.tightBoundingRect(shown);
    const int x = rcText.left() + (rcText.width() - fm.horizontalAdvance(shown)) / 2;
    // ink.top is negative above the baseline. For rcText top 0 and height 20, with ink height 12
    // and ink.top -10, the baseline is 0 + 4 + 10 = 14, so the ink spans rows 4 to 16.
    const int nBaseline = rcText.top() + (rcText.height() - ink.height()) / 2 - ink.top();
    // Saving and restoring keeps the text clip from cutting off later tabs drawn with the same
    // painter.
    dc.save();
    dc.setClipRect(rcText);
    dc.drawText(QPoint(x, nBaseline), shown);
    dc.restore();
}

void CEnTabCtrl::PaintTabFrame(const TabDrawItem& item)
{
    QPainter& dc = *item.pDC;
    const COLORREF crTab = GetTabBackColor(item.bSelected);
    const QColor hilight = ColorRefToQColor(LightenColor(crTab, 1.5));
    const QColor shadow = ColorRefToQColor(DarkenColor(crTab, 0.75));
    const QRect& rc = item.rcItem;
    // Selected tabs and back tabs look raised, with a highlight on the left and top and a shadow
    // on the right. Other tabs get only shadow lines at both sides and no top line.
    if (item.bSelected || (s_nLook & ETC_BACKTABS)) {
        dc.fillRect(QRect(rc.left(), rc.top(), 1, rc.height()), hilight);
        dc.fillRect(QRect(rc.left(), rc.top(), rc.width(), 1), hilight);
        dc.fillRect(QRect(rc.right(), rc.top(), 1, rc.height()), shadow);
    } else {
        dc.fillRect(QRect(rc.left(), rc.top(), 1, rc.height()), shadow);
        dc.fillRect(QRect(rc.right(), rc.top(), 1, rc.height()), shadow);
    }
}

void CEnTabCtrl::PaintMainFrame(const TabDrawItem& item)
{
    QPainter& dc = *item.pDC;
    // The page frame uses the unselected tab colour: highlight on the top and left edges, shadow
    // on the bottom and right edges.
    const COLORREF crTab = GetTabBackColor(false);
    const QColor hilight = ColorRefToQColor(LightenColor(crTab, 1.5));
    const QColor shadow = ColorRefToQColor(DarkenColor(crTab, 0.75));
    const QRect& rc = item.rcItem;
    dc.fillRect(QRect(rc.left(), rc.top(), rc.width(), 1), hilight);
    dc.fillRect(QRect(rc.left(), rc.top(), 1, rc.height()), hilight);
    dc.fillRect(QRect(rc.left(), rc.bottom(), rc.width(), 1), shadow);
    dc.fillRect(QRect(rc.right(), rc.top(), 1, rc.height()), shadow);
}
