#pragma once

// The import tool's one window: downloads the speech or picture package of its mode
// into the application's "Download" folder, installs it into the folder the main
// settings name for it, removes the package file and tells the user what happened.

#include "tools/ingestra/packageinstaller.h"
#include "uikit/html/htmlctrl.h"
#include "uikit/skin/skindialog.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>

class IProgressBar;

// What one mode installs.
struct IngestraPackage {
    const char* pszCaption;
    const char* pszStatus;
    const char* pszName;        // the package as the user knows it
    const char* pszUrlPath;
    const char* pszSection;     // of "Korvane.ini"
    const char* pszKey;
    const char* pszDefaultFolder;  // under the application folder
    const char* pszFileName;    // in the application's "Download" folder
};

// The package of mode 0, 1 or 2; null for any other mode.
const IngestraPackage* GetIngestraPackage(int nMode);

// The download server's address: [Ingestra] "Server" of "Korvane.ini", by default a
// placeholder host, as no public server exists.
std::string IngestraServerAddress(const std::string& strIniPath);

// The text that tells the user how a run ended; empty for a cancelled one. A server
// that never answered is named by its address (strServer) and its setting.
std::string IngestraOutcomeText(const IngestraPackage& package, const DownloadOutcome& download, InstallResult install,
                                const std::string& strTarget, const std::string& strServer);

class CIngestraDlg : public CSkinDialog {
    Q_OBJECT

public:
    explicit CIngestraDlg(QWidget* pParent = nullptr);
    ~CIngestraDlg() override;

    void SetMode(int nMode) { m_nMode = nMode; }

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnCloseButton() override { OnCancel(); }
    void OnDownloadFinished() override;

private:
    LRESULT OnHtmlCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnInstallDone(WPARAM wParam, LPARAM lParam);
    void ShowStatus(const std::string& strText);
    void Finish(const DownloadOutcome& download, InstallResult install);
    void StopInstaller();

    CHtmlCtrl m_html;
    int m_nMode = -1;
    std::string m_strTarget;       // the folder the package goes into (GBK)
    std::string m_strPackageFile;  // where the package is downloaded to (GBK)
    std::unique_ptr<IProgressBar> m_pInstallBar;
    std::thread m_installer;
    std::atomic<bool> m_bAbortInstall{false};
    InstallResult m_installResult = InstallResult::Installed;
};
