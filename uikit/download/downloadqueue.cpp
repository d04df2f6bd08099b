/*
 * Runs a numbered queue of downloads one at a time on a worker thread and brings the worker's
 * notices back to the thread that owns the queue. StartNextDownload fills the parameter record and
 * starts the worker. Progress records are queued to the owning thread through m_context, and the
 * worker waits until each one is shown. The done notice leads to OnDownloadDoneMessage, which
 * joins the thread, records the item's result, and starts the next item or calls
 * OnDownloadFinished. m_notifyMutex, m_notifyCv and m_bNotifyClosed let StopWorker release a
 * worker blocked on a delivery before joining it.
 */
#include "uikit/download/downloadqueue.h"

#include "platform/strutil.h"
#include "platform/window.h"

#include <QTimer>

#include <array>
#include <system_error>

namespace {

// Status texts of the bind status codes 1..34.
constexpr std::array<const char*, 34> kStatusTexts = {
    "查找资源...",
    "连接...",
    "自动转向...",
    "开始下载",
    "正在下载...",
    "下载完成",
    "开始下载组件...",
    "正在安装组件...",
    "下载组件完成",
    "使用缓存复制...",
    "发送请求...",
    "Class ID可用",
    "资源可用",
    "缓存文件可用",
    "Begin synchronous operation",
    "End synchronous operation",
    "开始上传数据",
    "正在上传数据...",
    "上传完成",
    "Protocol class ID available",
    "正在解码...",
    "Verfied MIME type available",
    "Class install location available",
    "Decoding...",
    "Loading MIME handler...",
    "Content-Disposition attachment",
    "MIME filter to report a change in MIME type",
    "CLSID can instantiate",
    "IUnknown released",
    "Direct bind",
    "Raw MIME type",
    "发现代理...",
    "Accept ranges",
    "???",
};

}  // namespace

std::string GetBindStatusText(DWORD ulStatusCode)
{
    // Codes count from 1, so code 1 gives the first text and 34 the last. Code 0 and anything
    // above 34 give "".
    if (ulStatusCode == 0 || ulStatusCode > kStatusTexts.size())
        return {};
    return kStatusTexts[ulStatusCode - 1];
}

DownloadProgressView ComputeDownloadProgressView(const DownloadProgress& progress, BOOL bUnzip, bool bHasProgressBar)
{
    DownloadProgressView view;
    // When nothing has been received yet, or there is no bar to drive, only the status code's text
    // is shown and the bar is left as it is.
    if (progress.ulProgress == 0 || !bHasProgressBar) {
        view.strStatus = GetBindStatusText(progress.ulStatusCode);
        return view;
    }
    view.bSetBar = true;
    // The bar counts kilobytes, and the +1 keeps the range above 0 when the total is unknown. For
    // example, a total of 5,000,000 bytes gives 4882 + 1 = 4883, and 2,500,000 bytes received
    // gives position 2441.
    view.nRangeMax = static_cast<int>(progress.ulProgressMax / 1024 + 1);
    // When received equals total, the bar is filled to its maximum. The status line gets the
    // unpacking text only for packages and is cleared otherwise.
    if (progress.ulProgress == progress.ulProgressMax) {
        view.nPos = view.nRangeMax;
        view.strStatus = bUnzip ? "下载完成，正在解压缩..." : "";
    } else {
        view.nPos = static_cast<int>(progress.ulProgress / 1024);
        // Megabytes here are 1048576 bytes, shown to two decimals. For example, 2,500,000 of
        // 5,000,000 bytes shows 2.38 and 4.77.
        view.strStatus = str::Format("正在下载(已下载%.2fM/共%.2fM)", progress.ulProgress / 1048576.0,
                                     progress.ulProgressMax / 1048576.0);
    }
    return view;
}

CDownloadQueue::CDownloadQueue() = default;

CDownloadQueue::~CDownloadQueue()
{
    StopWorker();
}

void CDownloadQueue::StopWorker()
{
    if (!m_pThread)
        return;
    // The worker stops at its next cancel poll. A worker blocked in SendProgress is woken by the
    // closed flag, so it can return before the join.
    m_cancelEvent.Set();
    {
        std::lock_guard lock(m_notifyMutex);
        m_bNotifyClosed = true;
    }
    m_notifyCv.notify_all();
    m_pThread->join();
    m_pThread.reset();
}

void CDownloadQueue::AddDownload(const std::string& strUrl, const std::string& strTarget, int bUnzip,
                                 const std::string& strKeptFolder)
{
    // The key is the number of items already held, so the first item added is 0, the next is 1,
    // and so on, which is the order m_nIndex walks.
    const int nNumber = static_cast<int>(m_queue.size());
    m_queue[nNumber] = DownloadItem{strUrl, strTarget, bUnzip, strKeptFolder};
}

void CDownloadQueue::StartNextDownload()
{
    // A start while a worker runs queues nothing; it only stops the running transfer at its next
    // poll.
    if (m_pThread) {
        m_cancelEvent.Set();
        return;
    }
    m_curItem = m_queue[m_nIndex];
    m_strUrl = m_curItem.strUrl;
    // An empty or invalid URL starts no worker and posts no done notice, so the queue does not
    // advance past this item by itself.
    if (m_strUrl.empty() || !CUrlDownloader::IsValidUrl(m_strUrl))
        return;

    // Drops any signal left from an earlier cancel or start, so the new worker does not stop at
    // its first poll.
    m_cancelEvent.Reset();
    m_threadParam = DownloadThreadParam{};
    m_threadParam.pNotify = this;
    m_threadParam.pCancelEvent = &m_cancelEvent;
    m_threadParam.strUrl = m_strUrl;
    m_threadParam.bUnzip = m_curItem.bUnzip;
    m_threadParam.strTarget = m_curItem.strTarget;
    m_threadParam.strKeptFolder = m_curItem.strKeptFolder;
    // This is fetched on the owning thread, where the dialog may rebuild its bar wrapper; the
    // worker only uses the pointer.
    m_threadParam.pProgress = GetUnzipProgressBar();
    // IsItemDownloaded reads false for this item until this run's done notice records the new
    // result.
    m_downloaded.erase(m_nIndex);
    try {
        // The worker works on m_threadParam by reference, and the owner leaves it alone until the
        // join in OnDownloadDoneMessage or StopWorker.
        m_pThread = std::make_unique<std::thread>([this] { DownloadThreadProc(m_threadParam); });
    } catch (const std::system_error&) {
        // If the thread cannot be created, no worker runs and IsDownloading stays false.
        m_pThread.reset();
    }
}

bool CDownloadQueue::CancelDownload()
{
    if (!m_pThread)
        return false;
    // This makes the coming done notice close the dialog instead of advancing, and keeps the abort
    // from showing the failure notice.
    m_bCancelled = TRUE;
    m_cancelEvent.Set();
    return true;
}

bool CDownloadQueue::IsItemDownloaded(int nIndex) const
{
    const auto it = m_downloaded.find(nIndex);
    // An index that was never started, or whose run has not ended yet, reads as not downloaded.
    return it != m_downloaded.end() && it->second;
}

LRESULT CDownloadQueue::OnDownloadProgressMessage(const DownloadProgress* pProgress)
{
    if (!pProgress) {
        // The queue moves on only when the worker's done notice arrives, so an
        // abort neither skips the next item nor finishes the queue twice.
        if (!m_bCancelled && m_bShowFailure)
            ShowDownloadFailure();
        return 0;
    }
    ShowDownloadProgress(ComputeDownloadProgressView(*pProgress, m_curItem.bUnzip, HasProgressBar()));
    return 0;
}

LRESULT CDownloadQueue::OnDownloadDoneMessage()
{
    if (m_pThread) {
        // PostDone is the worker's last step, so this join only waits for the thread to end.
        m_pThread->join();
        m_pThread.reset();
        // The outcome is read only after the join, when the worker has finished writing it.
        m_downloaded[m_nIndex] = m_threadParam.outcome.Succeeded();
    }
    // After a user cancel the queue stops here, leaving m_nIndex on the cancelled item.
    if (m_bCancelled) {
        CloseAfterCancel();
        return 0;
    }
    ++m_nIndex;
    if (m_nIndex < static_cast<int>(m_queue.size())) {
        StartNextDownload();
    } else {
        // Wrapping to 0 lets a later StartNextDownload begin again from the first item.
        m_nIndex = 0;
        OnDownloadFinished();
    }
    return 0;
}

void CDownloadQueue::RunOnOwnerThread(std::function<void()> fn)
{
    QMetaObject::invokeMethod(
        &m_context,
        [this, fn = std::move(fn)]() mutable {
            // While the owning thread waits for a page script, our windows' messages
            // are held back; so are these notices, until the wait is over.
            if (MessageDeferral::IsActive()) {
                // Retried after 1 ms until the deferral ends. With m_context as the timer's
                // context, the retry is dropped if the queue is destroyed first.
                QTimer::singleShot(1, &m_context, [this, fn = std::move(fn)]() mutable { RunOnOwnerThread(std::move(fn)); });
                return;
            }
            fn();
        },
        Qt::QueuedConnection);
}

void CDownloadQueue::SendProgress(const DownloadProgress* pProgress)
{
    // The flag is shared so that it stays alive for the queued lambda even after this frame has
    // returned.
    auto handled = std::make_shared<bool>(false);
    {
        std::lock_guard lock(m_notifyMutex);
        // Once StopWorker has closed notices, nothing is delivered and the worker returns at once.
        if (m_bNotifyClosed)
            return;
    }
    RunOnOwnerThread([this, handled, pProgress] {
        DeliverProgress(pProgress);
        {
            std::lock_guard lock(m_notifyMutex);
            *handled = true;
        }
        m_notifyCv.notify_all();
    });
    // The record lives on the worker's stack: wait until the owning thread has
    // shown it, or until the queue is going away.
    std::unique_lock lock(m_notifyMutex);
    // The predicate also ends the wait on m_bNotifyClosed, so StopWorker's notify_all releases a
    // worker blocked here.
    m_notifyCv.wait(lock, [&] { return *handled || m_bNotifyClosed; });
}

void CDownloadQueue::PostDone()
{
    {
        std::lock_guard lock(m_notifyMutex);
        if (m_bNotifyClosed)
            return;
    }
    // The worker does not wait here, because the done notice carries nothing from its stack.
    RunOnOwnerThread([this] { DeliverDone(); });
}
