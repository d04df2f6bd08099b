#pragma once

#include "platform/types.h"

class CCancelEvent;

inline constexpr UINT WM_DOWNLOAD_DONE = WM_USER + 2;
inline constexpr UINT WM_DOWNLOAD_PROGRESS = WM_USER + 3;

// Bind status codes carried in DownloadProgress::ulStatusCode.
enum BindStatus : DWORD {
    BINDSTATUS_FINDINGRESOURCE = 1,
    BINDSTATUS_CONNECTING = 2,
    BINDSTATUS_REDIRECTING = 3,
    BINDSTATUS_BEGINDOWNLOADDATA = 4,
    BINDSTATUS_DOWNLOADINGDATA = 5,
    BINDSTATUS_ENDDOWNLOADDATA = 6,
    BINDSTATUS_SENDINGREQUEST = 11,
    BINDSTATUS_LAST = 33,
    BINDSTATUS_UNKNOWN = 34,
};

// The record behind WM_DOWNLOAD_PROGRESS; it lives on the worker's stack for the
// duration of one synchronous delivery.
struct DownloadProgress {
    DWORD ulProgress = 0;     // bytes received so far
    DWORD ulProgressMax = 0;  // total bytes as announced; 0 while unknown
    DWORD ulStatusCode = 0;   // 1..33, anything else is 34
    const char16_t* szStatusText = nullptr;
};

// How the worker reaches its dialog. SendProgress delivers synchronously on the
// dialog's thread (nullptr: the download was aborted through the cancel event);
// PostDone is queued once when the worker ends.
class IDownloadNotify {
public:
    virtual ~IDownloadNotify() = default;
    virtual void SendProgress(const DownloadProgress* pProgress) = 0;
    virtual void PostDone() = 0;
};

// Progress callback of one download on the worker thread.
class CBSCallback {
public:
    CBSCallback(IDownloadNotify* pNotify, CCancelEvent* pCancelEvent);

    // Reports progress to the dialog, then tests the cancel event. Returns false
    // when the download must stop (the dialog has been told with a null record).
    [[nodiscard]] bool OnProgress(DWORD ulProgress, DWORD ulProgressMax, DWORD ulStatusCode,
                                  const char16_t* szStatusText = nullptr);
    // The cancel test alone, for the transfer's idle ticks that carry no news.
    [[nodiscard]] bool PollCancel();

    static DWORD NormalizeStatus(DWORD ulStatusCode);

private:
    IDownloadNotify* m_pNotify;
    CCancelEvent* m_pCancelEvent;
};
