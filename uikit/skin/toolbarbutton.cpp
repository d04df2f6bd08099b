/*
 * Draws a windowless toolbar button in layers: background fill, a state frame from the strip, the
 * icon stretched over the whole button, the badge near the top-right corner, and the caption in
 * the bottom 24 pixels. SetImages loads the images and derives the frame and icon sizes that Draw
 * and FrameLeft use.
 */
#include "uikit/skin/toolbarbutton.h"

#include "platform/fileio.h"
#include "uikit/skin/drawtext.h"
#include "uikit/skin/skinimage.h"

#include <QPainter>

CToolbarButton::CToolbarButton(HWND hOwner, int nID, int left, int top, int right, int bottom,
                               const std::string& strText, BOOL bVisible, BOOL bDisabled)
    : CControlBase(hOwner, nID, left, top, right, bottom, strText, bVisible, bDisabled)
{
    m_crText = 0xFFFFFF;
    m_logFont.lfWeight = FW_BOLD;
    m_nTextFormat = DT_VCENTER;
}

void CToolbarButton::SetImages(const std::string& strIcon, const std::string& strStrip, const std::string& strBadge)
{
    // When the icon or the strip is missing, nothing changes and any earlier images stay.
    if (!FileExists(strIcon) || !FileExists(strStrip))
        return;
    m_pIcon = std::make_unique<QImage>(LoadSkinImage(strIcon));
    m_pStrip = std::make_unique<QImage>(LoadSkinImage(strStrip));
    // The badge path is not checked; a missing file gives a null image, which Draw skips.
    m_pBadge = std::make_unique<QImage>(LoadSkinImage(strBadge));
    m_nIconWidth = m_pIcon->width();
    m_nIconHeight = m_pIcon->height();
    // With fewer than 2 frames the whole strip is one frame; e.g. a 3-frame strip 150 pixels wide
    // gives frames of 50.
    m_nFrameWidth = m_nFrames >= 2 ? m_pStrip->width() / m_nFrames : m_pStrip->width();
    m_nFrameHeight = m_pStrip->height();
}

int CToolbarButton::FrameLeft(QPoint ptMouse, BOOL bPressed) const
{
    if (m_bChecked)
        return (m_nFrames - 1) * m_nFrameWidth;
    if (!m_rect.PtInRect(ptMouse))
        return 0;
    if (bPressed)
        return m_nFrames >= 3 ? 2 * m_nFrameWidth : 0;
    return m_nFrames >= 2 ? m_nFrameWidth : 0;
}

void CToolbarButton::Draw(QPainter& dc, QPoint ptMouse, const CRect&, BOOL bPressed)
{
    const QRect rc = m_rect.ToQRect();
    if (m_bFillBack)
        dc.fillRect(rc, ColorRefToQColor(m_crBack));
    if (m_pStrip && !m_pStrip->isNull() && m_nFrameWidth > 0 && m_nFrameHeight > 0)
        dc.drawImage(rc, *m_pStrip, QRect(FrameLeft(ptMouse, bPressed), 0, m_nFrameWidth, m_nFrameHeight));
    // The icon is scaled to the full button rectangle, not drawn at its own size.
    if (m_pIcon && m_nIconWidth > 0 && m_nIconHeight > 0)
        dc.drawImage(rc, *m_pIcon);
    if (m_pBadge && !m_pBadge->isNull() && m_bShowBadge)
        dc.drawImage(QPoint(m_rect.right - 5 - m_pBadge->width(), m_rect.top + 8), *m_pBadge);
    if (m_strText.empty())
        return;
    dc.save();
    dc.setPen(QColor(255, 255, 255));
    dc.setFont(MakeFont(m_logFont));
    // The caption is centred in a 24-pixel band at the bottom of the button and shortened at word
    // boundaries when it is too wide.
    DrawSkinText(dc, m_strText, CRect{m_rect.left, m_rect.bottom - 24, m_rect.right, m_rect.bottom},
                 m_nTextFormat | DT_CENTER | DT_SINGLELINE | DT_WORD_ELLIPSIS);
    dc.restore();
}
