#include "controls/glyphora/picturedownload.h"

#include "common/system/filehelpers.h"
#include "platform/fileio.h"
#include "platform/gbk.h"
#include "platform/window.h"
#include "uikit/download/bscallback.h"

#include <QImageReader>

namespace {

// Progress is not shown by the control; only the size is watched. Nothing is sent
// to the window while the worker runs, so a window waiting for the worker's end can
// never wait on the worker in turn.
class PictureNotify : public IDownloadNotify {
public:
    explicit PictureNotify(PictureDownloadRequest& request) : m_request(request) {}

    void SendProgress(const DownloadProgress* pProgress) override
    {
        if (pProgress && (pProgress->ulProgress > kMaxPictureBytes || pProgress->ulProgressMax > kMaxPictureBytes))
            m_request.pCancelEvent->Set();
    }
    void PostDone() override { ::PostMessage(m_request.hWnd, WM_DOWNLOAD_DONE, 0, 0); }

private:
    PictureDownloadRequest& m_request;
};

// A hidden name beside the picture: the final rename stays inside one folder.
std::string CacheFileFor(const std::string& strTarget)
{
    const std::size_t slash = strTarget.find_last_of('/');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    return strTarget.substr(0, start) + "." + strTarget.substr(start) + ".download";
}

} // namespace

void PictureDownloadProc(PictureDownloadRequest& request)
{
    PictureNotify notify(request);
    CBSCallback callback(&notify, request.pCancelEvent);
    const std::string strCache = CacheFileFor(request.strTarget);
    request.outcome = CUrlDownloader::DownloadToFile(request.strUrl, strCache, callback);
    request.strCacheFile = request.outcome.Succeeded() ? strCache : std::string();
    notify.PostDone();
}

bool IsDecodableImage(const std::string& strPath)
{
    QImageReader reader(QString::fromStdString(ToDiskPath(strPath).string()));
    reader.setDecideFormatFromContent(true);
    return !reader.read().isNull();
}

CPictureDownload::~CPictureDownload()
{
    if (!m_pThread)
        return;
    m_cancelEvent.Set();
    m_pThread->join();
    if (!m_request.strCacheFile.empty())
        ShellDeleteFile(m_request.strCacheFile);
}

void CPictureDownload::Start(HWND hWnd, const std::string& strUrl, const std::string& strTarget)
{
    m_cancelEvent.Reset();
    m_request = PictureDownloadRequest{};
    m_request.hWnd = hWnd;
    m_request.pCancelEvent = &m_cancelEvent;
    m_request.strUrl = strUrl;
    m_request.strTarget = strTarget;
    m_pThread = std::make_unique<std::thread>([this] { PictureDownloadProc(m_request); });
}

bool CPictureDownload::Finish()
{
    if (!m_pThread)
        return false;
    m_pThread->join();
    m_pThread.reset();
    const std::string strCache = m_request.strCacheFile;
    if (strCache.empty())
        return false;
    // Only an image is stored, and only under the name of the word it was fetched
    // for, whatever word the control shows by now.
    if (!IsDecodableImage(strCache) || !ShellRenameFile(strCache, m_request.strTarget)) {
        ShellDeleteFile(strCache);
        return false;
    }
    return true;
}
