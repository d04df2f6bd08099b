/*
 * Runs the record export on a worker thread started by OnInitDialog. The worker writes the
 * new-word and known-word records into the upload folder, posts progress straight to the progress
 * bar, and passes status text through a mutex-guarded string plus a WM_SHARE_STATUS message. The
 * destructor joins the thread.
 */
#include "shell/recordsharedlg.h"

#include "common/text/traditional.h"
#include "resources/shellpages/upgradedialogs.h"
#include "shell/recordshareexport.h"
#include "vocabulary/newwordstore.h"
#include "words/knewwordstore.h"

#include <utility>

CShareRecordDlg::CShareRecordDlg(CNewWordStore& newWords, CKnewWordStore& knewWords, std::string strAppFolder,
                                 QWidget* pParent)
    : CSkinDialog(ShareRecordTemplate(), pParent), m_newWords(newWords), m_knewWords(knewWords)
{
    m_job.strFolder = std::move(strAppFolder) + "UserInfo/Upload/";
    SetCancelButtonText("退出");
    OnMessage(WM_SHARE_STATUS, &CShareRecordDlg::OnShareStatus);
}

CShareRecordDlg::~CShareRecordDlg()
{
    // Joining here keeps the worker, which uses this dialog's members, from outliving it.
    WaitForWorker();
}

void CShareRecordDlg::WaitForWorker()
{
    if (m_worker.joinable())
        m_worker.join();
}

std::string CShareRecordDlg::GetShareStatus()
{
    std::lock_guard lock(m_job.mutex);
    return m_job.strStatus;
}

BOOL CShareRecordDlg::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    DlgItem progress = GetDlgItem(IDC_SHARE_PROGRESS);
    SendControlMessage(progress.widget(), PBM_SETRANGE32, 0, 100);
    // The handles are stored before the thread starts, so the worker reads them without the lock.
    m_job.hDialog = GetSafeHwnd();
    m_job.hProgress = GetWidgetHandle(progress.widget());
    m_worker = std::thread(&CShareRecordDlg::RunWorker, this);
    return TRUE;
}

void CShareRecordDlg::SetShareStatus(ShareJob& job, const std::string& strText)
{
    {
        std::lock_guard lock(job.mutex);
        // Only the text is guarded; the posted message tells the dialog to read it back through
        // GetShareStatus.
        job.strStatus = strText;
    }
    ::PostMessage(job.hDialog, WM_SHARE_STATUS, 0, 0);
}

void CShareRecordDlg::RunWorker()
{
    const HWND hProgress = m_job.hProgress;
    // Posted, never sent: the dialog may be waiting for this thread.
    auto progress = [hProgress](int nPos, int nMax) {
        ::PostMessage(hProgress, PBM_SETRANGE32, 0, static_cast<LPARAM>(nMax));
        ::PostMessage(hProgress, PBM_SETPOS, static_cast<WPARAM>(nPos), 0);
    };
    const CRecordShareExport exporter(m_job.strFolder);
    std::string strFailures;

    SetShareStatus(m_job, "正在导出生词本...");
    NewWordEntryMap entries;
    m_newWords.LoadEntries(entries);
    // Each export returns failure text, empty on success, and the texts are gathered.
    strFailures += exporter.WriteNewWords(entries, progress);

    SetShareStatus(m_job, "正在导出熟词本...");
    strFailures += exporter.WriteKnewWords(m_knewWords.LoadAllWords(), progress);

    // The last status is the fixed text only when both exports returned nothing; otherwise it is
    // the gathered failures.
    SetShareStatus(m_job, strFailures.empty() ? "正在上传学习记录..." : strFailures);
}

LRESULT CShareRecordDlg::OnShareStatus(WPARAM, LPARAM)
{
    GetDlgItem(IDC_SHARE_STATUS).SetWindowText(ToTraditionalChinese(GetShareStatus()));
    Invalidate();
    return 0;
}
