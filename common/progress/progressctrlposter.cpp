#include "common/progress/progressctrlposter.h"

#include "platform/messages.h"
#include "platform/window.h"

void CProgressCtrlPoster::SetRange(int nLower, int nUpper)
{
    PostMessage(m_hProgress, PBM_SETRANGE32, WPARAM(nLower), LPARAM(nUpper));
}

void CProgressCtrlPoster::SetPos(int nPos)
{
    PostMessage(m_hProgress, PBM_SETPOS, WPARAM(nPos), 0);
}

// One message moves the bar, so no worker reads a position that a step still in
// the queue is about to change.
void CProgressCtrlPoster::StepBy(int nDelta)
{
    PostMessage(m_hProgress, PBM_DELTAPOS, WPARAM(nDelta), 0);
}
