/*
 * Draws a windowless button from one frame of a horizontal image strip, then draws the caption on
 * top. FrameLeft picks the frame from the disabled flag, the mouse position and the press state.
 */
#include "uikit/skin/imagebutton.h"

#include "platform/fileio.h"
#include "uikit/skin/drawtext.h"
#include "uikit/skin/skinimage.h"

#include <QPainter>

CImageButton::CImageButton(HWND hOwner, int nID, int left, int top, int right, int bottom,
                           const std::string& strText, BOOL bVisible, BOOL bDisabled)
    : CControlBase(hOwner, nID, left, top, right, bottom, strText, bVisible, bDisabled)
{
    // Captions are centred by default; Draw adds single-line, vertical centring and word ellipsis.
    m_nTextFormat = DT_CENTER;
}

void CImageButton::SetImage(const std::string& strPath, int nFrames)
{
    if (nFrames <= 0 || !FileExists(strPath))
        return;
    m_nFrames = nFrames;
    m_pImage = std::make_unique<QImage>(LoadSkinImage(strPath));
    // The frame width is the strip width divided by the frame count; e.g. a 120-pixel strip of 3
    // frames gives 40. A null image gives zero sizes, which Draw treats as no image.
    m_nFrameWidth = m_pImage->isNull() ? 0 : m_pImage->width() / nFrames;
    m_nFrameHeight = m_pImage->isNull() ? 0 : m_pImage->height();
}

int CImageButton::FrameLeft(QPoint ptMouse, BOOL bPressed) const
{
    if (m_bDisabled)
        return m_nFrames == 4 ? 3 * m_nFrameWidth : 0;
    if (!m_rect.PtInRect(ptMouse))
        return 0;
    if (bPressed)
        return m_nFrames >= 3 ? 2 * m_nFrameWidth : 0;
    return m_nFrames >= 2 ? m_nFrameWidth : 0;
}

void CImageButton::Draw(QPainter& dc, QPoint ptMouse, const CRect&, BOOL bPressed)
{
    if (m_bFillBack)
        dc.fillRect(m_rect.ToQRect(), ColorRefToQColor(m_crBack));
    if (m_pImage && m_nFrames > 0 && m_nFrameWidth > 0 && m_nFrameHeight > 0) {
        const QRect source(FrameLeft(ptMouse, bPressed), 0, m_nFrameWidth, m_nFrameHeight);
        // The chosen frame is stretched to fill the button rectangle.
        dc.drawImage(m_rect.ToQRect(), *m_pImage, source);
    }
    if (m_strText.empty())
        return;
    CRect rcText = m_rect;
    // While pressed under the mouse, the caption shifts 2 pixels right and 2 down.
    if (!m_bDisabled && bPressed && m_rect.PtInRect(ptMouse))
        rcText = rcText.Offset(2, 2);
    dc.save();
    dc.setPen(ColorRefToQColor(m_crText));
    dc.setFont(MakeFont(m_logFont));
    DrawSkinText(dc, m_strText, rcText, m_nTextFormat | DT_SINGLELINE | DT_VCENTER | DT_WORD_ELLIPSIS);
    dc.restore();
}
