#include "shell/upgradeprompt.h"

#include "common/system/filehelpers.h"
#include "common/text/traditional.h"
#include "platform/messagebox.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "shell/upgradelogdlg.h"
#include "uikit/html/downloaddlg.h"

BOOL CUpgradePrompt::Conclude(CUpgradeCheck& check, bool bDownloaded, Window* pMainWnd)
{
    const std::string strInstalled = GetFileVersionString(GetAppFolder() + GetExeName(), false);
    const UpgradeDecision decision = check.Evaluate(bDownloaded, strInstalled);
    if (decision.verdict != UpgradeVerdict::Newer) {
        const UINT nIcon = decision.verdict == UpgradeVerdict::TooOld || decision.verdict == UpgradeVerdict::UpToDate
                               ? MB_ICONINFORMATION
                               : MB_ICONWARNING;
        ShowMessageBox(decision.strMessage, MB_OK | nIcon);
        return FALSE;
    }
    CShowUpgradeLogDlg notes(pMainWnd);
    if (notes.DoModal() != IDOK)
        return FALSE;
    if (const auto download = check.PrepareUpdaterRefresh()) {
        CDownloadDlg fetch(pMainWnd);
        fetch.AddDownload(download->strUrl, download->strTarget, 0);
        fetch.DoModal();
        // A refused or failed refresh keeps the installed updater, which still runs.
        const std::string strError = check.InstallUpdater();
        if (!strError.empty())
            ShowMessageBox(strError, MB_OK | MB_ICONWARNING);
    }
    // The updater is started while the main window is still open: when it is missing
    // or cannot run, the learner is told and keeps the session. It runs beside this
    // program only for the moment the closing takes, as it would after the close.
    if (!check.StartUpdater(GetExeTitle())) {
        ShowMessageBox("无法启动升级程序，请重新安装完整版本。", MB_OK | MB_ICONWARNING);
        return FALSE;
    }
    if (pMainWnd)
        pMainWnd->SendMessage(WM_CLOSE);
    return TRUE;
}
