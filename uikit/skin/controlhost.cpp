/*
 * Keeps the controls in insertion order. Hit tests return the first visible control containing the
 * point, so earlier controls win overlaps. The hot control points into this list. A click
 * completes when a press recorded m_rcPressed and the release lands inside that rectangle on the
 * same hot control.
 */
#include "uikit/skin/controlhost.h"

#include <QPainter>

CControlBase* CControlHost::Add(std::unique_ptr<CControlBase> pControl)
{
    m_controls.push_back(std::move(pControl));
    return m_controls.back().get();
}

void CControlHost::DeleteAll()
{
    // The hot pointer is cleared before the controls it may point to are destroyed.
    m_pHotControl = nullptr;
    m_controls.clear();
}

CControlBase* CControlHost::FindControl(int nID) const
{
    for (const auto& p : m_controls)
        if (p->m_nID == nID)
            return p.get();
    return nullptr;
}

CControlBase* CControlHost::HitTest(QPoint pt) const
{
    for (const auto& p : m_controls)
        if (p->m_bVisible && p->m_rect.PtInRect(pt))
            return p.get();
    return nullptr;
}

void CControlHost::DrawControls(QPainter& dc, const CRect& rcUpdate, bool bOnlyUpdate) const
{
    for (const auto& p : m_controls) {
        if (!p->m_bVisible || (bOnlyUpdate && !p->m_rect.Intersects(rcUpdate)))
            continue;
        // Saving and restoring keeps one control's painter changes from reaching the next.
        dc.save();
        p->Draw(dc, m_ptMouse, rcUpdate, m_bPressed);
        dc.restore();
    }
}

void CControlHost::OnMouseMove(QPoint pt)
{
    const bool bWasTracking = m_bTracking;
    m_bTracking = TRUE;
    // While the mouse stays inside the hot control, only the hover move is reported and no hit
    // test runs.
    if (bWasTracking && m_pHotControl && m_pHotControl->m_rect.PtInRect(pt)) {
        m_ptMouse = pt;
        if (m_pHotControl->OnHoverMove(pt.x(), pt.y()))
            m_pHotControl->Redraw();
        return;
    }
    // While a button is held, the hot control does not change.
    if (m_bPressed)
        return;
    m_ptMouse = pt;
    CControlBase* pNew = HitTest(pt);
    if (pNew == m_pHotControl)
        return;
    // The old control is repainted to drop its hover look, unless its animation timer is still
    // running.
    if (m_pHotControl && !m_pHotControl->IsAnimating())
        m_pHotControl->Redraw();
    m_pHotControl = pNew;
    if (pNew) {
        pNew->Redraw();
        // Hover animation ticks every 150 ms.
        pNew->m_nTimerDelay = 150;
        if (pNew->m_bAnimate)
            pNew->StartAnimationTimer();
    }
}

void CControlHost::OnMouseLeave(std::optional<QPoint> keepPoint)
{
    m_bTracking = FALSE;
    if (m_bPressed)
        return;
    if (m_pHotControl)
        m_pHotControl->Redraw();
    // A keepPoint inside the hot control is kept; any other case stores (-1, -1).
    m_ptMouse = keepPoint && m_pHotControl && m_pHotControl->m_rect.PtInRect(*keepPoint) ? *keepPoint : kNoPoint;
    m_pHotControl = nullptr;
}

bool CControlHost::OnLButtonDown(QPoint pt)
{
    if (!m_pHotControl || !m_pHotControl->m_rect.PtInRect(pt))
        return false;
    m_rcPressed = m_pHotControl->m_rect;
    m_bPressed = TRUE;
    m_pHotControl->Redraw();
    return true;
}

bool CControlHost::PressAt(QPoint pt)
{
    // The window system reports the pointer's arrival before a press, but a leave
    // notice of a window that just closed may come in between: place it again.
    if (!m_pHotControl || !m_pHotControl->m_rect.PtInRect(pt))
        OnMouseMove(pt);
    if (OnLButtonDown(pt))
        return true;
    // A missed press resets the pressed rectangle, so the following release cannot complete a
    // click.
    m_rcPressed = {-1, -1, -1, -1};
    return false;
}

CControlBase* CControlHost::OnLButtonUp(QPoint pt)
{
    m_bPressed = FALSE;
    CControlBase* pClicked = nullptr;
    // A release inside the pressed rectangle clicks only an enabled, visible hot control. A
    // release elsewhere on it just updates the point.
    if (m_pHotControl && m_rcPressed.PtInRect(pt)) {
        m_ptMouse = pt;
        if (!m_pHotControl->m_bDisabled && m_pHotControl->m_bVisible)
            pClicked = m_pHotControl;
    } else if (m_pHotControl && m_pHotControl->m_rect.PtInRect(pt)) {
        m_ptMouse = pt;
    } else {
        if (m_pHotControl)
            m_pHotControl->Redraw();
        m_ptMouse = kNoPoint;
        m_pHotControl = nullptr;
    }
    if (m_pHotControl)
        m_pHotControl->Redraw();
    return pClicked;
}

bool CControlHost::OnLButtonDblClk(QPoint pt)
{
    CControlBase* p = HitTest(pt);
    if (!p)
        return false;
    // m_bPressed is not set here; only the pressed rectangle is armed for the next release.
    m_rcPressed = p->m_rect;
    return true;
}
