#pragma once

// The horizontal slider of the skinned windows: end caps, a track and a thumb drawn
// from skin images, over a placeholder control of a dialog. Position changes made
// with the mouse are sent to the parent as WM_SLIDER_CHANGED.

#include "platform/window.h"
#include "uikit/skin/skinrect.h"

#include <QImage>
#include <QPointer>

#include <string>

class Dialog;

inline constexpr UINT WM_SLIDER_CHANGED = WM_USER + 301;

class CCustomScroll : public Window {
    Q_OBJECT

public:
    CCustomScroll();
    ~CCustomScroll() override;

    // Hides the placeholder and takes its place; FALSE when there is no placeholder.
    BOOL CreateFromControl(int nPlaceholderID, Dialog* pParent, int nOwnID);
    void LoadImages();
    void SetRange(int nMin, int nMax);
    void SetPos(int nPos);
    int GetPos() const { return m_nPos; }
    void ShowSlider(BOOL bShow);
    void RedrawInParent();
    void EnableSlider(BOOL bEnable) { m_bEnabled = bEnable; }
    BOOL IsSliderEnabled() const { return m_bEnabled; }

    CRect ThumbRect() const { return m_rcThumb; }

    std::string m_strLeftImage;
    std::string m_strRightImage;
    std::string m_strTrackImage;
    std::string m_strThumbImage;

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    void OnLButtonDown(WPARAM wParam, LPARAM lParam);
    void OnMouseMove(WPARAM wParam, LPARAM lParam);
    void OnLButtonUp(WPARAM wParam, LPARAM lParam);
    void OnSize(WPARAM wParam, LPARAM lParam);
    // Thumb travel in pixels; 0 or less when the slider is too narrow to move it.
    int Travel() const;
    int RightLimit() const { return m_rcClient.right - m_nCapWidth; }
    void PlaceThumb(int nLeft);
    void PlaceThumbForPos();
    void UpdateScale();
    void PosFromThumb();
    void Changed();

    int m_nCapWidth = 0;
    int m_nCapHeight = 0;
    QPointer<Dialog> m_pParent;
    int m_nPlaceholderID = 0;
    CRect m_rcClient;
    CRect m_rcThumb;
    bool m_bDragging = false;
    QPoint m_ptLast;
    bool m_bVisible = true;
    int m_nMin = 0;
    int m_nMax = 200;
    int m_nPos = 0;
    double m_dScale = 0;
    BOOL m_bEnabled = TRUE;
    QImage m_left;
    QImage m_right;
    QImage m_track;
    QImage m_thumb;
};
