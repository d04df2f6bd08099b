#pragma once

// The dialog base that lets any window download: a CDownloadQueue whose worker
// notices arrive as WM_DOWNLOAD_PROGRESS and WM_DOWNLOAD_DONE, with a progress bar
// and a status line that derived dialogs may set.

#include "platform/dialog.h"
#include "uikit/download/downloadqueue.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <string>

class CDownloadDialog : public Dialog, protected CDownloadQueue {
    Q_OBJECT

public:
    explicit CDownloadDialog(int nIDTemplate, QWidget* pParent = nullptr);
    explicit CDownloadDialog(const DlgTemplate& tmpl, QWidget* pParent = nullptr);
    ~CDownloadDialog() override;

    using CDownloadQueue::AddDownload;
    using CDownloadQueue::IsDownloading;
    using CDownloadQueue::IsItemDownloaded;
    using CDownloadQueue::StartNextDownload;

protected:
    // While a worker runs: marks the queue cancelled and stops the worker; the
    // dialog closes once the worker has ended. Otherwise the dialog closes now.
    void OnCancel() override;

    // Progress bar of the derived dialog (a standard progress control), or null.
    QPointer<QWidget> m_pProgress;
    // Shows the status line; derived dialogs point it at their status element.
    std::function<void(const std::string&)> m_statusLine;

private:
    void Init();
    LRESULT OnDownloadProgress(WPARAM wParam, LPARAM lParam);
    LRESULT OnDownloadDone(WPARAM wParam, LPARAM lParam);

    void DeliverProgress(const DownloadProgress* pProgress) override;
    void DeliverDone() override;
    bool HasProgressBar() const override { return !m_pProgress.isNull(); }
    void ShowDownloadProgress(const DownloadProgressView& view) override;
    void ShowDownloadFailure() override;
    void CloseAfterCancel() override;
    IProgressBar* GetUnzipProgressBar() override;

    std::unique_ptr<IProgressBar> m_pUnzipBar;
    QWidget* m_pUnzipBarTarget = nullptr;
};
