#pragma once

// Fetches the ticked lessons one after another: each archive is downloaded, checked
// and unpacked into the program's temporary folder, installed into its category
// folder and reported to the list dialog. A transfer that fails, a package that is
// not whole or would write outside its folder, and a transfer given up by the
// watchdog install nothing and report nothing.

#include "uikit/html/htmlctrl.h"
#include "uikit/skin/skindialog.h"

#include <QPointer>

#include <map>
#include <string>

class CSonvaultApp;

struct LessonDownloadEntry {
    int nRow = 0;              // grid row of the list dialog
    int nType = 0;
    std::string strAddress;    // the archive's address
    std::string strName;       // GBK, as listed
};

class CDownloadLessonDlg : public CSkinDialog {
    Q_OBJECT

public:
    // The transfer watchdog's period, and how many periods without a new status text
    // give a transfer up.
    static constexpr UINT kWatchdogTimer = 0;
    static constexpr UINT kWatchdogPeriodMs = 1000;
    static constexpr int kWatchdogTicks = 300;

    CDownloadLessonDlg(CSonvaultApp& app, Window* pListDlg);

    std::string m_strCategoryName;  // the category's folder name, plain
    std::map<int, LessonDownloadEntry> m_mapEntries;
    // Periods the watchdog waits; tests shorten it.
    int m_nWatchdogTicks = kWatchdogTicks;

    int GetIndex() const { return m_nIndex; }
    const std::string& GetUnpackFolder() const { return m_strUnpackFolder; }

protected:
    BOOL OnInitDialog() override;
    void OnDownloadFinished() override;

private:
    LRESULT OnHtmlCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnTimer(WPARAM wParam, LPARAM lParam);
    void StartLessonDownload();
    void StartTransfer();
    bool InstallLesson();
    bool UnpackLesson(const std::string& strPackage, const std::string& strFolder);
    void AdvanceLesson();
    void ShowLessonStatus(const std::string& strText);
    void ShowTransferStatus(const std::string& strText);

    CSonvaultApp& m_app;
    QPointer<Window> m_pListDlg;
    CHtmlCtrl m_lessonStatus;    // which lesson of how many
    CHtmlCtrl m_transferStatus;  // the transfer's own status
    QPointer<QWidget> m_pLessonBar;
    std::string m_strUnpackFolder;  // GBK, ends with '/'
    std::string m_strDate;
    std::string m_strFileCode;
    std::string m_strLessonFileName;
    int m_nIndex = 0;
    bool m_bDone = false;
    // The watchdog.
    std::string m_strLastStatus;
    int m_nUnchanged = 0;
    // Each lesson's transfer gets a generation; the completion of a transfer the
    // watchdog gave up carries an older one than the lesson now waiting, and is
    // ignored.
    int m_nGeneration = 0;
    int m_nTransferGeneration = 0;
    bool m_bStartPending = false;
};
