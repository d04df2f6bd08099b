/*
 * Joins the download queue to the dialog. Worker notices reach the owning thread through the queue
 * and are then sent to the dialog as WM_DOWNLOAD_PROGRESS and WM_DOWNLOAD_DONE. The handlers of
 * those messages pass the notices back to the queue's handlers. The queue's effects land on the
 * derived dialog's progress bar and status line, a stop message box, and the base dialog's cancel.
 */
#include "uikit/download/downloaddialog.h"

#include "common/progress/progressbar.h"
#include "common/text/traditional.h"
#include "platform/messagebox.h"

namespace {

// Drives the dialog's progress bar from the worker by posting to it, so the
// worker never waits for the user-interface thread.
class PostedProgressBar : public IProgressBar {
public:
    // The handle is taken once, so each later call only posts to that bar's window and returns
    // without waiting on the user-interface thread.
    explicit PostedProgressBar(QWidget* pBar) : m_hBar(GetWidgetHandle(pBar)) {}
    void SetRange(int nLower, int nUpper) override
    {
        ::PostMessage(m_hBar, PBM_SETRANGE32, static_cast<WPARAM>(nLower), static_cast<LPARAM>(nUpper));
    }
    void SetPos(int nPos) override { ::PostMessage(m_hBar, PBM_SETPOS, static_cast<WPARAM>(nPos), 0); }
    void StepBy(int nDelta) override { ::PostMessage(m_hBar, PBM_DELTAPOS, static_cast<WPARAM>(nDelta), 0); }

private:
    HWND m_hBar;
};

}  // namespace

CDownloadDialog::CDownloadDialog(int nIDTemplate, QWidget* pParent) : Dialog(nIDTemplate, pParent)
{
    Init();
}

CDownloadDialog::CDownloadDialog(const DlgTemplate& tmpl, QWidget* pParent) : Dialog(tmpl, pParent)
{
    Init();
}

CDownloadDialog::~CDownloadDialog() = default;

void CDownloadDialog::Init()
{
    // Both constructors register these handlers before any worker can start and send a notice.
    OnMessage(WM_DOWNLOAD_PROGRESS, &CDownloadDialog::OnDownloadProgress);
    OnMessage(WM_DOWNLOAD_DONE, &CDownloadDialog::OnDownloadDone);
}

void CDownloadDialog::OnCancel()
{
    // CancelDownload returns false when no worker runs, so the dialog closes now. Otherwise
    // closing waits for CloseAfterCancel, which runs when the worker's done notice arrives.
    if (!CancelDownload())
        Dialog::OnCancel();
}

LRESULT CDownloadDialog::OnDownloadProgress(WPARAM, LPARAM lParam)
{
    return OnDownloadProgressMessage(reinterpret_cast<const DownloadProgress*>(lParam));
}

LRESULT CDownloadDialog::OnDownloadDone(WPARAM, LPARAM)
{
    return OnDownloadDoneMessage();
}

void CDownloadDialog::DeliverProgress(const DownloadProgress* pProgress)
{
    // pProgress points into the worker's stack. It stays valid here because the worker remains
    // blocked in SendProgress until this delivery has returned.
    SendMessage(WM_DOWNLOAD_PROGRESS, 0, reinterpret_cast<LPARAM>(pProgress));
}

void CDownloadDialog::DeliverDone()
{
    SendMessage(WM_DOWNLOAD_DONE, 0, 0);
}

void CDownloadDialog::ShowDownloadProgress(const DownloadProgressView& view)
{
    if (view.bSetBar && m_pProgress) {
        // Range and position are both set from each record, in the kilobyte units that
        // ComputeDownloadProgressView chose.
        SendControlMessage(m_pProgress, PBM_SETRANGE32, 0, view.nRangeMax);
        SendControlMessage(m_pProgress, PBM_SETPOS, static_cast<WPARAM>(view.nPos), 0);
    }
    if (m_statusLine)
        m_statusLine(view.strStatus);
}

void CDownloadDialog::ShowDownloadFailure()
{
    MessageBox(this, ToTraditionalChinese("无法同步数据，请确定您是否连接了互联网!"), std::string(), MB_ICONSTOP);
}

void CDownloadDialog::CloseAfterCancel()
{
    Dialog::OnCancel();
}

IProgressBar* CDownloadDialog::GetUnzipProgressBar()
{
    // The wrapper is rebuilt only when the derived dialog has pointed m_pProgress at another
    // widget or cleared it, so repeated starts reuse one object.
    if (m_pProgress != m_pUnzipBarTarget) {
        m_pUnzipBarTarget = m_pProgress;
        m_pUnzipBar = m_pProgress ? std::make_unique<PostedProgressBar>(m_pProgress) : nullptr;
    }
    return m_pUnzipBar.get();
}
