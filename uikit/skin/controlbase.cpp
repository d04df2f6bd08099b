/*
 * Holds the state shared by windowless controls: rectangle, visibility, enabled state, caption
 * converted to its Traditional form, and a default font. Changing visibility or the enabled state
 * repaints only the control's rectangle in the owner, found through the owner handle. The
 * animation timer is made lazily and drives OnAnimationTick.
 */
#include "uikit/skin/controlbase.h"

#include "common/text/traditional.h"
#include "platform/window.h"

#include <QTimer>

CControlBase::CControlBase(HWND hOwner, int nID, int left, int top, int right, int bottom,
                           const std::string& strText, BOOL bVisible, BOOL bDisabled)
    : m_nID(nID),
      m_rect{left, top, right, bottom},
      m_bVisible(bVisible),
      m_bDisabled(bDisabled),
      m_strText(ToTraditionalChinese(strText)),
      m_hOwner(hOwner)
{
    m_logFont.lfHeight = 12;
    m_logFont.lfWeight = FW_NORMAL;
    m_logFont.lfFaceName = "宋体";
}

CControlBase::~CControlBase() = default;

BOOL CControlBase::OnHoverMove(int, int)
{
    return FALSE;
}

void CControlBase::StartAnimationTimer()
{
    // Each control gets its own timer on first use, and its timeout calls OnAnimationTick.
    if (!m_pTimer) {
        m_pTimer = std::make_unique<QTimer>();
        QObject::connect(m_pTimer.get(), &QTimer::timeout, [this] { OnAnimationTick(); });
    }
    // Stopping before starting restarts the timer with the current delay, and the new timer id is
    // recorded.
    m_pTimer->stop();
    m_pTimer->start(m_nTimerDelay);
    m_nTimerId = m_pTimer->timerId();
}

bool CControlBase::IsAnimating() const
{
    return m_pTimer && m_pTimer->isActive();
}

void CControlBase::SetVisible(BOOL bVisible)
{
    m_bVisible = bVisible;
    Redraw();
}

void CControlBase::Disable(BOOL bDisabled)
{
    m_bDisabled = bDisabled;
    Redraw();
}

void CControlBase::Redraw()
{
    // Nothing is repainted when the handle resolves to no window.
    if (Window* pOwner = Window::FromHandle(m_hOwner))
        pOwner->update(m_rect.ToQRect());
}
