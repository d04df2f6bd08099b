#pragma once

// The background download of a missing word picture: one worker thread per run,
// reporting to the control's window with WM_DOWNLOAD_DONE.

#include "platform/types.h"
#include "uikit/download/cancelevent.h"
#include "uikit/download/urldownloader.h"

#include <memory>
#include <string>
#include <thread>

// A picture is small; a body larger than this is not a picture worth keeping.
inline constexpr DWORD kMaxPictureBytes = 8u * 1024u * 1024u;

// The record handed to the worker. The worker writes only strCacheFile and outcome;
// the window reads them after the thread has ended.
struct PictureDownloadRequest {
    HWND hWnd = 0;
    CCancelEvent* pCancelEvent = nullptr;
    std::string strUrl;
    std::string strTarget;     // the picture file of the word the download is for (GBK)
    std::string strCacheFile;  // where the body landed; "" after a failure
    DownloadOutcome outcome;
};

class CPictureDownload {
public:
    CPictureDownload() = default;
    ~CPictureDownload();
    CPictureDownload(const CPictureDownload&) = delete;
    CPictureDownload& operator=(const CPictureDownload&) = delete;

    bool IsRunning() const { return m_pThread != nullptr; }
    // Starts the worker for `strUrl`; the body is kept beside `strTarget`.
    void Start(HWND hWnd, const std::string& strUrl, const std::string& strTarget);
    // Tells a running worker to stop; its result will not be stored.
    void Cancel() { m_cancelEvent.Set(); }
    // After WM_DOWNLOAD_DONE: waits for the worker, then puts the picture in place
    // when the body is an image. True when a picture was stored.
    bool Finish();

private:
    std::unique_ptr<std::thread> m_pThread;
    PictureDownloadRequest m_request;
    CCancelEvent m_cancelEvent;
};

// Body of the worker: fetches the address into the cache file and posts the notice.
void PictureDownloadProc(PictureDownloadRequest& request);
// True when the file is an image the control can draw.
bool IsDecodableImage(const std::string& strPath);
