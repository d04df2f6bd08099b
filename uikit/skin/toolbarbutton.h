#pragma once

#include "uikit/skin/controlbase.h"

#include <QImage>

// A windowless tool-bar button: a state strip, an icon stretched over the button,
// an optional badge and a white bold caption at the bottom.
class CToolbarButton : public CControlBase {
public:
    CToolbarButton(HWND hOwner, int nID, int left, int top, int right, int bottom, const std::string& strText,
                   BOOL bVisible = TRUE, BOOL bDisabled = FALSE);

    // Loads the three images when the icon and the strip exist; a missing badge
    // only means no badge is drawn.
    void SetImages(const std::string& strIcon, const std::string& strStrip, const std::string& strBadge);

    void Draw(QPainter& dc, QPoint ptMouse, const CRect& rcUpdate, BOOL bPressed) override;
    void OnAnimationTick() override {}

    int FrameLeft(QPoint ptMouse, BOOL bPressed) const;

    std::unique_ptr<QImage> m_pIcon;
    std::unique_ptr<QImage> m_pStrip;
    std::unique_ptr<QImage> m_pBadge;
    int m_nFrames = 3;
    int m_nIconWidth = 0;
    int m_nIconHeight = 0;
    int m_nFrameWidth = 0;
    int m_nFrameHeight = 0;
    BOOL m_bChecked = FALSE;
    BOOL m_bShowBadge = FALSE;
};
