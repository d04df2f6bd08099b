#pragma once

#include "uikit/skin/controlbase.h"

#include <QImage>

// A windowless button drawn from one horizontal strip of equal frames: normal,
// mouse over, pressed and (in a 4-frame strip) disabled.
class CImageButton : public CControlBase {
public:
    CImageButton(HWND hOwner, int nID, int left, int top, int right, int bottom, const std::string& strText,
                 BOOL bVisible = TRUE, BOOL bDisabled = FALSE);

    // Loads the strip when the file exists and nFrames > 0; a file that does not
    // decode leaves the button without an image.
    void SetImage(const std::string& strPath, int nFrames);

    void Draw(QPainter& dc, QPoint ptMouse, const CRect& rcUpdate, BOOL bPressed) override;
    void OnAnimationTick() override {}

    // The left edge of the frame drawn for this state.
    int FrameLeft(QPoint ptMouse, BOOL bPressed) const;

    std::unique_ptr<QImage> m_pImage;
    int m_nFrames = 3;
    int m_nFrameWidth = 0;
    int m_nFrameHeight = 0;
};
