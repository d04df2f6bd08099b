#pragma once

#include "platform/types.h"
#include "uikit/download/bscallback.h"
#include "uikit/download/cancelevent.h"
#include "uikit/download/downloadworker.h"

#include <QObject>

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

// One queued download.
struct DownloadItem {
    std::string strUrl;
    std::string strTarget;  // file to write, or folder to unpack into (GBK)
    int bUnzip = 0;
    std::string strKeptFolder;  // a package leaves this folder of the target alone (GBK)
};

// What one WM_DOWNLOAD_PROGRESS record shows: the bar (only when bSetBar) and the
// status line (GBK).
struct DownloadProgressView {
    bool bSetBar = false;
    int nRangeMax = 0;
    int nPos = 0;
    std::string strStatus;
};

// The text of a bind status code; "" for codes without one.
std::string GetBindStatusText(DWORD ulStatusCode);
DownloadProgressView ComputeDownloadProgressView(const DownloadProgress& progress, BOOL bUnzip, bool bHasProgressBar);

// The download queue behind every dialog that downloads: items fetched one after
// the other on one worker thread, progress and completion delivered on the thread
// that owns the queue. The dialog routes the deliveries through its own window
// messages and supplies the effects (status line, bar, failure notice, closing).
class CDownloadQueue : private IDownloadNotify {
public:
    CDownloadQueue();
    // Stops a running worker and waits for it, so that it never outlives the queue.
    ~CDownloadQueue() override;
    CDownloadQueue(const CDownloadQueue&) = delete;
    CDownloadQueue& operator=(const CDownloadQueue&) = delete;

    void AddDownload(const std::string& strUrl, const std::string& strTarget, int bUnzip,
                     const std::string& strKeptFolder = {});
    // Starts the worker for item m_nIndex, or signals the cancel event when a worker runs.
    void StartNextDownload();
    [[nodiscard]] bool IsDownloading() const { return m_pThread != nullptr; }
    // The user's cancel: while a worker runs, marks the queue cancelled, signals the
    // worker and returns true; otherwise false (the caller closes the dialog).
    bool CancelDownload();
    // True when item nIndex was fetched and put in place in its latest run.
    [[nodiscard]] bool IsItemDownloaded(int nIndex) const;

    // Handlers of WM_DOWNLOAD_PROGRESS (nullptr: aborted through the cancel event)
    // and WM_DOWNLOAD_DONE.
    LRESULT OnDownloadProgressMessage(const DownloadProgress* pProgress);
    LRESULT OnDownloadDoneMessage();

protected:
    // Runs on the owning thread when the queue has been worked through.
    virtual void OnDownloadFinished() {}
    // Delivery of the worker's notices on the owning thread; a dialog sends them to
    // itself as window messages, which end in the two handlers above.
    virtual void DeliverProgress(const DownloadProgress* pProgress) { OnDownloadProgressMessage(pProgress); }
    virtual void DeliverDone() { OnDownloadDoneMessage(); }
    // Effects of the handlers.
    virtual bool HasProgressBar() const { return false; }
    virtual void ShowDownloadProgress(const DownloadProgressView&) {}
    virtual void ShowDownloadFailure() {}
    virtual void CloseAfterCancel() {}
    // The bar a package's unpacking drives from the worker, or null.
    virtual IProgressBar* GetUnzipProgressBar() { return nullptr; }

    std::unique_ptr<std::thread> m_pThread;
    DownloadThreadParam m_threadParam;
    CCancelEvent m_cancelEvent;
    std::string m_strUrl;
    BOOL m_bCancelled = FALSE;
    BOOL m_bShowFailure = FALSE;
    int m_nIndex = 0;
    DownloadItem m_curItem;
    std::map<int, DownloadItem> m_queue;

private:
    void SendProgress(const DownloadProgress* pProgress) override;
    void PostDone() override;
    void StopWorker();
    // Queues fn to the owning thread; dropped when the queue is destroyed first.
    void RunOnOwnerThread(std::function<void()> fn);

    QObject m_context;  // lives on the owning thread; deliveries are queued to it
    std::mutex m_notifyMutex;
    std::condition_variable m_notifyCv;
    bool m_bNotifyClosed = false;
    std::map<int, bool> m_downloaded;
};
