/*
 * Takes over the painting of an existing button through an event filter. It keeps hot, down, focus
 * and disabled state, and draws the background, border, icon, caption and focus marks from them.
 * Paint events are consumed, so the button's own drawing never runs; other events pass through
 * after updating the hot flag. The state colours start as alternating palette colours, and
 * SetColor overrides them one by one. Each setter calls update on the button, and the new look
 * shows on its next paint.
 */
#include "uikit/controls/ownerdrawbutton.h"

#include "platform/gbk.h"
#include "platform/window.h"
#include "uikit/skin/drawtext.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QEvent>
#include <QPainter>
#include <QPushButton>

namespace {

COLORREF ToColorRef(const QColor& c)
{
    // Alpha is dropped; only red, green and blue are kept.
    return RGB(c.red(), c.green(), c.blue());
}

}  // namespace

CButtonST::CButtonST() = default;

CButtonST::~CButtonST()
{
    // Removing the filter stops the button from sending events to a destroyed object.
    if (m_pButton)
        m_pButton->removeEventFilter(this);
}

BOOL CButtonST::SubclassDlgItem(int nID, QWidget* pParent)
{
    // A missing control, or one that is not a button, gives FALSE through SubclassButton.
    return SubclassButton(qobject_cast<QAbstractButton*>(FindDlgItem(pParent, nID)));
}

BOOL CButtonST::SubclassButton(QAbstractButton* pButton)
{
    if (!pButton)
        return FALSE;
    m_pButton = pButton;
    if (auto* pPush = qobject_cast<QPushButton*>(pButton))
        m_bDefaultButton = pPush->isDefault();
    // In toggle mode a checked button is drawn down, and its content is not shifted when pressed.
    m_bToggleMode = qobject_cast<QCheckBox*>(pButton) || pButton->isCheckable();
    const QPalette& pal = pButton->palette();
    const COLORREF face = ToColorRef(pal.color(QPalette::Button));
    const COLORREF text = ToColorRef(pal.color(QPalette::ButtonText));
    // Even indices start as the button face colour and odd indices as the button text colour.
    for (int i = 0; i < BTNST_MAX_COLORS; ++i)
        m_stateColors[i] = (i % 2 == 0) ? face : text;
    // WA_Hover makes the button receive the HoverEnter and HoverLeave events the filter tracks.
    pButton->setAttribute(Qt::WA_Hover);
    pButton->installEventFilter(this);
    pButton->update();
    return TRUE;
}

void CButtonST::SetIcon(const QImage& iconIn, const QImage& iconOut)
{
    m_iconIn = iconIn;
    m_iconOut = iconOut;
    if (m_pButton)
        m_pButton->update();
}

void CButtonST::SetIcon(const QImage& iconIn, int nOut)
{
    // BTNST_AUTO_GRAY builds a grey out-icon. Any other value clears the out-icon, so the in-icon
    // is shown in every state.
    SetIcon(iconIn, nOut == BTNST_AUTO_GRAY ? MakeGrey(iconIn) : QImage());
}

void CButtonST::SetColor(int nIndex, COLORREF crColor)
{
    // Indices outside the colour table are ignored.
    if (nIndex < 0 || nIndex >= BTNST_MAX_COLORS)
        return;
    m_stateColors[nIndex] = crColor;
    if (m_pButton)
        m_pButton->update();
}

void CButtonST::SetTooltipText(const std::string& strText)
{
    if (m_pButton)
        m_pButton->setToolTip(GbkToQString(strText));
}

QImage CButtonST::MakeGrey(const QImage& image)
{
    QImage grey = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            const QRgb p = line[x];
            // Pixels with all colour channels zero are skipped unchanged.
            if ((p & 0x00FFFFFF) == 0)
                continue;
            // The weights are the usual luminance ones: pure red (255, 0, 0) becomes grey 76, and
            // alpha is kept.
            const int lum = static_cast<int>(0.299 * qRed(p) + 0.587 * qGreen(p) + 0.114 * qBlue(p));
            line[x] = qRgba(lum, lum, lum, qAlpha(p));
        }
    }
    return grey;
}

void CButtonST::SetHot(BOOL bHot)
{
    if (m_bHot == bHot)
        return;
    m_bHot = bHot;
    if (m_pButton)
        m_pButton->update();
}

bool CButtonST::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pWatched != m_pButton)
        return false;
    switch (pEvent->type()) {
    case QEvent::Paint:
        Paint();
        // Returning true consumes the paint event so that the button's own painting does not cover
        // this one.
        return true;
    case QEvent::Enter:
    case QEvent::HoverEnter:
        // Hovering makes the button hot only in the active window, unless m_bTrackInactive is set.
        if (m_bTrackInactive || m_pButton->isActiveWindow())
            SetHot(TRUE);
        break;
    case QEvent::Leave:
    case QEvent::HoverLeave:
    case QEvent::FocusOut:
    case QEvent::WindowDeactivate:
        SetHot(FALSE);
        break;
    case QEvent::EnabledChange:
        // A button that loses its enabled state passes the focus on.
        if (!m_pButton->isEnabled()) {
            SetHot(FALSE);
            if (m_pButton->hasFocus())
                m_pButton->nextInFocusChain()->setFocus(Qt::TabFocusReason);
        }
        break;
    default:
        break;
    }
    return false;
}

void CButtonST::DrawBackground(QPainter& dc, const QRect& rc)
{
    // Hot or down uses the IN background colour. Otherwise focus uses the FOCUS colour, and the
    // OUT colour covers the rest.
    const int nIndex = (m_bHot || m_bDown) ? BTNST_COLOR_BK_IN : m_bHasFocus ? BTNST_COLOR_BK_FOCUS : BTNST_COLOR_BK_OUT;
    dc.fillRect(rc, ColorRefToQColor(m_stateColors[nIndex]));
}

void CButtonST::DrawBorder(QPainter& dc, const QRect& rc)
{
    const QPalette& pal = m_pButton->palette();
    const QColor light = pal.color(QPalette::Light);
    const QColor shadow = pal.color(QPalette::Dark);
    // Pressing swaps light and shadow, so the border looks sunken.
    const QColor topLeft = m_bDown ? shadow : light;
    const QColor bottomRight = m_bDown ? light : shadow;
    dc.fillRect(QRect(rc.left(), rc.top(), rc.width(), 1), topLeft);
    dc.fillRect(QRect(rc.left(), rc.top(), 1, rc.height()), topLeft);
    dc.fillRect(QRect(rc.left(), rc.bottom(), rc.width(), 1), bottomRight);
    dc.fillRect(QRect(rc.right(), rc.top(), 1, rc.height()), bottomRight);
}

void CButtonST::Paint()
{
    QAbstractButton* pButton = m_pButton;
    QPainter dc(pButton);
    const QPalette& pal = pButton->palette();
    // These flags are read again on every paint, and DrawBackground and DrawBorder depend on them,
    // so they must be set before those calls.
    m_bDown = pButton->isDown() || (m_bToggleMode && pButton->isChecked());
    m_bHasFocus = pButton->hasFocus();
    m_bGreyed = !pButton->isEnabled();
    QRect rc = pButton->rect();

    // A default or focused non-flat button gets a black outline; the rest of the drawing is then
    // inset by one pixel.
    if (!m_bFlat && (m_bDefaultButton || m_bHasFocus)) {
        dc.setPen(Qt::black);
        dc.drawRect(rc.adjusted(0, 0, -1, -1));
        rc.adjust(1, 1, -1, -1);
    }
    DrawBackground(dc, rc);
    // A pressed flat button gets a sunken border only with the hover frame on; a pressed normal
    // button gets a single dark rectangle.
    if (m_bDown) {
        if (m_bFlat) {
            if (m_bHoverFrame)
                DrawBorder(dc, rc);
        } else {
            dc.setPen(pal.color(QPalette::Dark));
            dc.drawRect(rc.adjusted(0, 0, -1, -1));
        }
    } else if (!m_bFlat) {
        DrawBorder(dc, rc);
    } else if (m_bHot && m_bHoverFrame) {
        DrawBorder(dc, rc);
    }

    // Pressed content moves one pixel down and right, except in toggle mode.
    const bool bShift = m_bDown && !m_bToggleMode;
    const QString caption = pButton->text();
    QRect rcCaption = rc;
    const bool bToggledOn = m_bToggleMode && pButton->isChecked();
    // The out-icon is shown only when one is set and the button is idle: not hot, not down and not
    // toggled on.
    const QImage& icon =
        (!m_iconOut.isNull() && !m_bHot && !m_bDown && !bToggledOn) ? m_iconOut : m_iconIn;
    if (!icon.isNull()) {
        // Without a caption the icon is centred. With one, the icon sits 3 px from the left and
        // the caption starts right after it.
        const int x = caption.isEmpty() ? rc.left() + (rc.width() - icon.width()) / 2 : rc.left() + 3;
        QPoint at(x, rc.top() + (rc.height() - icon.height()) / 2);
        if (bShift)
            at += QPoint(1, 1);
        if (m_bGreyed) {
            dc.setOpacity(0.5);
            // Disabled icons are drawn at half opacity, and greyed first when m_bGreyDisabledImage
            // is set.
            dc.drawImage(at, m_bGreyDisabledImage ? MakeGrey(icon) : icon);
            dc.setOpacity(1.0);
        } else {
            dc.drawImage(at, icon);
        }
        if (!caption.isEmpty())
            rcCaption.setLeft(x + icon.width());
    }
    if (!caption.isEmpty()) {
        if (bShift)
            rcCaption.translate(1, 1);
        const int flags = Qt::AlignCenter | Qt::TextWordWrap;
        dc.setFont(pButton->font());
        // Disabled text looks embossed: a light copy one pixel down and right, then the dark text
        // at its own place.
        if (m_bGreyed) {
            dc.setPen(pal.color(QPalette::Light));
            dc.drawText(rcCaption.translated(1, 1), flags, caption);
            dc.setPen(pal.color(QPalette::Dark));
        } else {
            dc.setPen(ColorRefToQColor(m_stateColors[(m_bHot || m_bDown) ? BTNST_COLOR_FG_IN : BTNST_COLOR_FG_OUT]));
        }
        dc.drawText(rcCaption, flags, caption);
    }
    if (m_bHasFocus && (!m_bFlat || m_bFocusFrameWhenFlat)) {
        QPen pen(pal.color(QPalette::WindowText), 1, Qt::DotLine);
        dc.setPen(pen);
        dc.setBrush(Qt::NoBrush);
        // The dotted focus rectangle sits 3 px inside the edge, drawn without a fill.
        dc.drawRect(rc.adjusted(3, 3, -4, -4));
    }
}
