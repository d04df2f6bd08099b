#pragma once

// CShareRecordDlg: exports the new-word book and the known words as "NewWord.csv"
// and "KnewWord.csv" into "UserInfo/Upload/" on a worker thread, with a status
// line and a progress bar. The worker reaches the dialog only by posted messages
// and is joined before the dialog goes away.

#include "uikit/skin/skindialog.h"

#include <mutex>
#include <string>
#include <thread>

class CKnewWordStore;
class CNewWordStore;

// Posted by the worker when the status text changed.
inline constexpr UINT WM_SHARE_STATUS = WM_APP + 108;

class CShareRecordDlg : public CSkinDialog {
    Q_OBJECT
public:
    // The stores are read by the worker; the application folder ends in '/'.
    CShareRecordDlg(CNewWordStore& newWords, CKnewWordStore& knewWords, std::string strAppFolder,
                    QWidget* pParent = nullptr);
    ~CShareRecordDlg() override;

    // The worker's parameter: where it writes and where it reports.
    struct ShareJob {
        HWND hDialog = 0;
        HWND hProgress = 0;
        std::string strFolder;
        std::mutex mutex;
        std::string strStatus;  // guarded by mutex
    };

    static void SetShareStatus(ShareJob& job, const std::string& strText);
    // Waits for the worker; the dialog does this itself before it is destroyed.
    void WaitForWorker();
    std::string GetShareStatus();

protected:
    BOOL OnInitDialog() override;

private:
    void RunWorker();
    LRESULT OnShareStatus(WPARAM wParam, LPARAM lParam);

    CNewWordStore& m_newWords;
    CKnewWordStore& m_knewWords;
    ShareJob m_job;
    std::thread m_worker;
};
