#pragma once

// A windowless control of a skinned window: a rectangle of the owner's client
// area that paints itself; the owner keeps the list, finds the control under the
// mouse and turns a completed click into WM_SKIN_BUTTON.

#include "platform/fonts.h"
#include "platform/types.h"
#include "uikit/skin/skinrect.h"

#include <QPoint>

#include <memory>
#include <string>

class QPainter;
class QTimer;

inline constexpr UINT WM_SKIN_BUTTON = WM_USER + 1002;

class CControlBase {
public:
    // The caption is stored in its Traditional form for Traditional Chinese users.
    CControlBase(HWND hOwner, int nID, int left, int top, int right, int bottom, const std::string& strText,
                 BOOL bVisible, BOOL bDisabled);
    virtual ~CControlBase();
    CControlBase(const CControlBase&) = delete;
    CControlBase& operator=(const CControlBase&) = delete;

    // ptMouse: the owner's last mouse point, (-1, -1) when the mouse is away;
    // bPressed: the left button is held down on a control of the owner.
    virtual void Draw(QPainter& dc, QPoint ptMouse, const CRect& rcUpdate, BOOL bPressed) = 0;
    virtual void OnAnimationTick() = 0;
    // Mouse moves inside the control that is already under the mouse; TRUE asks
    // the owner to redraw it.
    virtual BOOL OnHoverMove(int x, int y);

    // Restarts the periodic animation timer with m_nTimerDelay; it ticks on the
    // owner's thread.
    void StartAnimationTimer();
    bool IsAnimating() const;
    void SetVisible(BOOL bVisible);
    void Disable(BOOL bDisabled = TRUE);
    void SetText(const std::string& strText) { m_strText = strText; }
    void Redraw();

    int m_nID;
    CRect m_rect;
    BOOL m_bVisible;
    BOOL m_bDisabled;
    std::string m_strText;  // GBK
    HWND m_hOwner;
    BOOL m_bFillBack = FALSE;
    COLORREF m_crBack = 0;
    COLORREF m_crText = 0x242424;
    UINT m_nTextFormat = 0;
    LogFont m_logFont;
    int m_nTimerDelay = 0;
    int m_nTimerId = 0;
    int m_nTimerResolution = 0;
    bool m_bAnimate = false;

private:
    std::unique_ptr<QTimer> m_pTimer;
};
