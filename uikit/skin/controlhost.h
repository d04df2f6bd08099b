#pragma once

// The owner's side of the windowless controls: the ordered list, the control under
// the mouse, the last mouse point and the press state, and the mouse rules that
// decide which control is redrawn and when a click completes. Owner windows feed it
// their mouse events and paint through it.

#include "platform/types.h"
#include "uikit/skin/controlbase.h"
#include "uikit/skin/skinrect.h"

#include <QPoint>

#include <memory>
#include <optional>
#include <vector>

class QPainter;

class CControlHost {
public:
    static constexpr QPoint kNoPoint{-1, -1};

    CControlBase* Add(std::unique_ptr<CControlBase> pControl);
    void DeleteAll();
    // The first control with the id, or null.
    CControlBase* FindControl(int nID) const;

    // Draws every visible control, or with bOnlyUpdate only those meeting rcUpdate.
    void DrawControls(QPainter& dc, const CRect& rcUpdate, bool bOnlyUpdate) const;

    void OnMouseMove(QPoint pt);
    // keepPoint: a point to keep instead of (-1, -1) (a maximised window whose
    // cursor is still inside the control).
    void OnMouseLeave(std::optional<QPoint> keepPoint = std::nullopt);
    // True when the press landed on the control under the mouse.
    bool OnLButtonDown(QPoint pt);
    // A press in a skinned window: the control under pt takes it (true), or the press
    // is on the window itself and no control stays pressed (false).
    bool PressAt(QPoint pt);
    // The control whose click completed (enabled and visible), or null.
    CControlBase* OnLButtonUp(QPoint pt);
    // A double-click on a visible control arms it so that the next release clicks.
    bool OnLButtonDblClk(QPoint pt);

    const std::vector<std::unique_ptr<CControlBase>>& Controls() const { return m_controls; }

    std::vector<std::unique_ptr<CControlBase>> m_controls;
    CControlBase* m_pHotControl = nullptr;
    QPoint m_ptMouse = kNoPoint;
    BOOL m_bTracking = FALSE;
    BOOL m_bPressed = FALSE;
    CRect m_rcPressed{-1, -1, -1, -1};

private:
    CControlBase* HitTest(QPoint pt) const;
};
