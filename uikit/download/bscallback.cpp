/*
 * Turns the transfer's progress into notices for the dialog and tests the cancel event after each
 * one, so a single callback both reports progress and decides whether the transfer goes on.
 */
#include "uikit/download/bscallback.h"

#include "uikit/download/cancelevent.h"

CBSCallback::CBSCallback(IDownloadNotify* pNotify, CCancelEvent* pCancelEvent)
    : m_pNotify(pNotify), m_pCancelEvent(pCancelEvent)
{
}

DWORD CBSCallback::NormalizeStatus(DWORD ulStatusCode)
{
    // Any code outside 1..33 is folded into BINDSTATUS_UNKNOWN. For example, 0 or 40 become 34,
    // while 5 stays 5.
    return ulStatusCode == 0 || ulStatusCode > BINDSTATUS_LAST ? BINDSTATUS_UNKNOWN : ulStatusCode;
}

bool CBSCallback::OnProgress(DWORD ulProgress, DWORD ulProgressMax, DWORD ulStatusCode,
                             const char16_t* szStatusText)
{
    if (m_pNotify) {
        DownloadProgress progress{ulProgress, ulProgressMax, NormalizeStatus(ulStatusCode), szStatusText};
        m_pNotify->SendProgress(&progress);
    }
    return PollCancel();
}

bool CBSCallback::PollCancel()
{
    if (!m_pCancelEvent || !m_pCancelEvent->TestAndReset())
        return true;
    // The null record tells the dialog that this stop came from the cancel event.
    if (m_pNotify)
        m_pNotify->SendProgress(nullptr);
    return false;
}
