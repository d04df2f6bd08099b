/*
 * Paints a flat frame over the combo box that the style has already drawn, and switches it between
 * normal, raised and sunken on mouse events. s_pHot points to the one combo box currently shown
 * raised. Entering another combo box lowers that one, and leaving or destroying it clears the
 * pointer. SetFrame repaints only when the style changes, so the frequent enter and leave events
 * cost nothing when nothing changes. DrawFrame covers the style's edges with rings of button-face
 * colour and draws the 3D edges around the drop button.
 */
#include "uikit/controls/flatcombo.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStylePainter>

// Null while no combo box is hot, which is what IsAnyHot reports.
CFlatComboBox* CFlatComboBox::s_pHot = nullptr;

namespace {

// The top and left lines stop one pixel short, while the right column and bottom row are full
// length. The bottom-right colour therefore owns the top-right and bottom-left corners.
void Draw3dRect(QPainter& dc, const QRect& rc, const QColor& topLeft, const QColor& bottomRight)
{
    dc.fillRect(QRect(rc.left(), rc.top(), rc.width() - 1, 1), topLeft);
    dc.fillRect(QRect(rc.left(), rc.top(), 1, rc.height() - 1), topLeft);
    dc.fillRect(QRect(rc.right(), rc.top(), 1, rc.height()), bottomRight);
    dc.fillRect(QRect(rc.left(), rc.bottom(), rc.width(), 1), bottomRight);
}

}  // namespace

CFlatComboBox::CFlatComboBox(QWidget* pParent) : QComboBox(pParent)
{
}

CFlatComboBox::~CFlatComboBox()
{
    // Clearing the pointer keeps IsAnyHot and other combo boxes' enterEvent from reaching a
    // destroyed object.
    if (s_pHot == this)
        s_pHot = nullptr;
}

void CFlatComboBox::SetFrame(FrameStyle frame)
{
    if (m_frame == frame)
        return;
    m_frame = frame;
    update();
}

void CFlatComboBox::enterEvent(QEnterEvent* pEvent)
{
    QComboBox::enterEvent(pEvent);
    // While the left button is held on this box, entering it does not raise the frame.
    if (m_bLButtonDown)
        return;
    // The shared flag: another combo box still shown raised goes back to normal.
    if (s_pHot && s_pHot != this)
        s_pHot->SetFrame(FrameStyle::Normal);
    s_pHot = this;
    SetFrame(FrameStyle::Raised);
}

void CFlatComboBox::leaveEvent(QEvent* pEvent)
{
    QComboBox::leaveEvent(pEvent);
    if (s_pHot == this)
        s_pHot = nullptr;
    // Leaving while pressed keeps the frame sunken; otherwise it returns to normal.
    SetFrame(m_bLButtonDown ? FrameStyle::Sunken : FrameStyle::Normal);
}

void CFlatComboBox::mousePressEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton) {
        m_bLButtonDown = true;
        SetFrame(FrameStyle::Sunken);
    }
    QComboBox::mousePressEvent(pEvent);
}

void CFlatComboBox::mouseReleaseEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton) {
        m_bLButtonDown = false;
        // A release inside the box leaves it raised because the mouse is still over it; a release
        // outside returns it to normal.
        SetFrame(rect().contains(pEvent->position().toPoint()) ? FrameStyle::Raised : FrameStyle::Normal);
    }
    QComboBox::mouseReleaseEvent(pEvent);
}

void CFlatComboBox::paintEvent(QPaintEvent* pEvent)
{
    // The style paints first so that the flat frame can overwrite its edges.
    QComboBox::paintEvent(pEvent);
    QPainter dc(this);
    DrawFrame(dc);
}

void CFlatComboBox::DrawFrame(QPainter& dc)
{
    const QPalette& pal = palette();
    const QColor face = pal.color(QPalette::Button);
    const QColor shadow = pal.color(QPalette::Dark);
    const QColor hilight = pal.color(QPalette::Light);
    QRect rc = rect();
    // In the normal state the outer ring is painted in button face to hide the style's border.
    // Raised and sunken share the same outer ring and differ only at the drop button.
    switch (m_frame) {
    case FrameStyle::Normal: Draw3dRect(dc, rc, face, face); break;
    case FrameStyle::Raised:
    case FrameStyle::Sunken: Draw3dRect(dc, rc, shadow, hilight); break;
    }
    rc.adjust(1, 1, -1, -1);
    // The second ring is button face when enabled and highlight when disabled.
    Draw3dRect(dc, rc, isEnabled() ? face : hilight, isEnabled() ? face : hilight);
    rc.adjust(1, 1, -1, -1);
    QRect rcButton = rc;
    // The button is as wide as the scroll-bar extent. For a box 100 px wide, rc.right is 97 after
    // two insets, so an extent of 16 puts the left edge at 82.
    rcButton.setLeft(rc.right() + 1 - style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    Draw3dRect(dc, rcButton, face, face);
    rcButton.adjust(1, 1, -1, -1);
    Draw3dRect(dc, rcButton, face, face);
    // A disabled box gets no edge around its drop button.
    if (!isEnabled())
        return;
    // The edge reaches one pixel above and below the button's inner rectangle.
    QRect rcEdge = rcButton.adjusted(0, -1, 0, 1);
    switch (m_frame) {
    case FrameStyle::Normal:
        Draw3dRect(dc, rcEdge, hilight, hilight);
        // The second highlight ring, moved one pixel left, makes the left edge two pixels wide.
        Draw3dRect(dc, rcEdge.adjusted(-1, 0, 0, 0), hilight, hilight);
        break;
    case FrameStyle::Raised: Draw3dRect(dc, rcEdge, hilight, shadow); break;
    // Sunken turns the raised colours around and moves the edge one pixel down and right.
    case FrameStyle::Sunken: Draw3dRect(dc, rcEdge.translated(1, 1), shadow, hilight); break;
    }
}
