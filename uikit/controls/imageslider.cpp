/*
 * Runs a skinned horizontal slider that replaces a dialog placeholder: a left cap, a stretched
 * track, a right cap, and a thumb that moves between the caps. m_dScale converts thumb pixels to
 * value units: PosFromThumb computes value = min + offset × scale, and PlaceThumbForPos computes
 * offset = (value − min) / scale. A click on the track centres the thumb on the click, and a drag
 * moves it by the mouse delta. Each mouse-driven change sends WM_SLIDER_CHANGED with the
 * placeholder ID and repaints at once; SetPos sends nothing. Resizing recomputes the scale and
 * places the thumb again from the value.
 */
#include "uikit/controls/imageslider.h"

#include "platform/dialog.h"
#include "uikit/skin/skinimage.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

CCustomScroll::CCustomScroll()
{
    // The mouse and size handlers are registered through Window's message map rather than through
    // Qt event overrides.
    OnMessage(WM_LBUTTONDOWN, &CCustomScroll::OnLButtonDown);
    OnMessage(WM_MOUSEMOVE, &CCustomScroll::OnMouseMove);
    OnMessage(WM_LBUTTONUP, &CCustomScroll::OnLButtonUp);
    OnMessage(WM_SIZE, &CCustomScroll::OnSize);
}

CCustomScroll::~CCustomScroll() = default;

BOOL CCustomScroll::CreateFromControl(int nPlaceholderID, Dialog* pParent, int nOwnID)
{
    if (!pParent)
        return FALSE;
    QWidget* pPlaceholder = FindDlgItem(pParent, nPlaceholderID);
    if (!pPlaceholder)
        return FALSE;
    m_pParent = pParent;
    m_nPlaceholderID = nPlaceholderID;
    pPlaceholder->hide();
    setParent(pParent);
    // The slider takes the placeholder's geometry, and m_rcClient takes its local rectangle, whose
    // origin is 0,0.
    setGeometry(pPlaceholder->geometry());
    SetDlgCtrlID(nOwnID);
    m_rcClient = CRect::FromQRect(pPlaceholder->rect());
    // Images are loaded before SetRange because Travel depends on the cap and thumb widths.
    LoadImages();
    SetRange(m_nMin, m_nMax);
    show();
    return TRUE;
}

void CCustomScroll::LoadImages()
{
    m_left = LoadSkinImage(m_strLeftImage);
    m_right = LoadSkinImage(m_strRightImage);
    m_track = LoadSkinImage(m_strTrackImage);
    m_thumb = LoadSkinImage(m_strThumbImage);
    // The cap size comes from the left image alone; the right cap is drawn at the same width.
    m_nCapWidth = m_left.isNull() ? 0 : m_left.width();
    m_nCapHeight = m_left.isNull() ? 0 : m_left.height();
    const int nThumbWidth = m_thumb.isNull() ? 0 : m_thumb.width();
    const int nThumbHeight = m_thumb.isNull() ? 0 : m_thumb.height();
    m_rcThumb = {m_nCapWidth, 0, m_nCapWidth + nThumbWidth, nThumbHeight};
}

int CCustomScroll::Travel() const
{
    // For a client 200 px wide with 10 px caps and a 20 px thumb, the travel is 160.
    return m_rcClient.Width() - 2 * m_nCapWidth - m_rcThumb.Width();
}

void CCustomScroll::UpdateScale()
{
    // Without travel or without a range the thumb rests at the start.
    const int nTravel = Travel();
    // A range of 0 to 200 over a travel of 160 gives a scale of 1.25 units per pixel. A reversed
    // range gives a negative scale, which PlaceThumbForPos treats like zero.
    m_dScale = nTravel > 0 ? static_cast<double>(m_nMax - m_nMin) / nTravel : 0;
}

void CCustomScroll::SetRange(int nMin, int nMax)
{
    // The current value is neither clamped nor reflected in the thumb's place here.
    m_nMin = nMin;
    m_nMax = nMax;
    UpdateScale();
    update();
}

void CCustomScroll::PlaceThumb(int nLeft)
{
    const int nWidth = m_rcThumb.Width();
    m_rcThumb.left = nLeft;
    m_rcThumb.right = nLeft + nWidth;
}

void CCustomScroll::SetPos(int nPos)
{
    if (nPos == m_nPos)
        return;
    // The upper bound max(min, max) keeps std::clamp's rule that low must not exceed high when the
    // range is reversed.
    m_nPos = std::clamp(nPos, m_nMin, std::max(m_nMin, m_nMax));
    PlaceThumbForPos();
    update();
}

void CCustomScroll::PlaceThumbForPos()
{
    // A value of 100 with min 0 and scale 1.25 gives an offset of 80, so the thumb's left edge
    // lands at 90.
    const int nOffset = m_dScale > 0 ? static_cast<int>(std::trunc((m_nPos - m_nMin) / m_dScale)) : 0;
    PlaceThumb(m_nCapWidth + nOffset);
}

void CCustomScroll::ShowSlider(BOOL bShow)
{
    // Only painting is switched off; the parent repaints the slider's area so that no old image
    // stays behind.
    m_bVisible = bShow;
    RedrawInParent();
}

void CCustomScroll::RedrawInParent()
{
    update();
    if (m_pParent)
        m_pParent->update(geometry());
}

void CCustomScroll::paintEvent(QPaintEvent*)
{
    if (!m_bVisible)
        return;
    QPainter dc(this);
    // The caps and the track are stretched to the full client height; the thumb keeps its own
    // rectangle.
    const int H = m_rcClient.Height();
    if (!m_left.isNull())
        dc.drawImage(QRect(0, 0, m_nCapWidth, H), m_left);
    if (!m_right.isNull())
        dc.drawImage(QRect(m_rcClient.right - m_nCapWidth, 0, m_nCapWidth, H), m_right);
    if (!m_track.isNull())
        dc.drawImage(QRect(m_nCapWidth, 0, m_rcClient.Width() - 2 * m_nCapWidth, H), m_track);
    if (!m_thumb.isNull())
        dc.drawImage(m_rcThumb.ToQRect(), m_thumb);
}

void CCustomScroll::PosFromThumb()
{
    // A thumb left edge of 90 gives (90 − 10) × 1.25 = 100, truncated toward zero.
    m_nPos = m_nMin + static_cast<int>(std::trunc((m_rcThumb.left - m_nCapWidth) * m_dScale));
}

void CCustomScroll::Changed()
{
    if (m_pParent)
        m_pParent->SendMessage(WM_SLIDER_CHANGED, static_cast<WPARAM>(m_nPlaceholderID), 0);
    // repaint draws at once, so the thumb follows the mouse without waiting for the event loop.
    repaint();
}

void CCustomScroll::OnLButtonDown(WPARAM, LPARAM lParam)
{
    if (!m_bEnabled)
        return;
    const QPoint pt = PointOf(lParam);
    m_ptLast = pt;
    // A press on the thumb only starts a drag; the value stays as it is.
    if (m_rcThumb.PtInRect(pt)) {
        m_bDragging = true;
        return;
    }
    // Presses on either cap are ignored.
    if (pt.x() < m_nCapWidth || pt.x() >= RightLimit())
        return;
    PlaceThumb(pt.x() - m_rcThumb.Width() / 2);
    // A thumb pushed past either end snaps to that end and takes exactly the min or max value,
    // without rounding.
    if (m_rcThumb.left < m_nCapWidth) {
        PlaceThumb(m_nCapWidth);
        m_nPos = m_nMin;
    } else if (m_rcThumb.right > RightLimit()) {
        PlaceThumb(RightLimit() - m_rcThumb.Width());
        m_nPos = m_nMax;
    } else {
        PosFromThumb();
    }
    Changed();
}

void CCustomScroll::OnMouseMove(WPARAM, LPARAM lParam)
{
    if (!m_bDragging)
        return;
    const QPoint pt = PointOf(lParam);
    // Movement is relative to the last mouse point, so the grab offset inside the thumb is kept.
    const int dx = pt.x() - m_ptLast.x();
    m_ptLast = pt;
    if (dx > 0) {
        // Once the thumb is at an end, further movement that way changes nothing and sends no
        // message.
        if (m_rcThumb.right >= RightLimit())
            return;
        if (m_rcThumb.right + dx > RightLimit()) {
            PlaceThumb(RightLimit() - m_rcThumb.Width());
            m_nPos = m_nMax;
            Changed();
            return;
        }
    } else {
        if (m_rcThumb.left <= m_nCapWidth)
            return;
        if (m_rcThumb.left + dx < m_nCapWidth) {
            PlaceThumb(m_nCapWidth);
            m_nPos = m_nMin;
            Changed();
            return;
        }
    }
    PlaceThumb(m_rcThumb.left + dx);
    PosFromThumb();
    Changed();
}

void CCustomScroll::OnLButtonUp(WPARAM, LPARAM)
{
    // A drag ends on any left-button release.
    m_bDragging = false;
}

void CCustomScroll::OnSize(WPARAM, LPARAM)
{
    // The thumb is placed again from the kept value, so a resize preserves the value rather than
    // the pixel position.
    m_rcClient = CRect::FromQRect(rect());
    UpdateScale();
    PlaceThumbForPos();
    update();
}
