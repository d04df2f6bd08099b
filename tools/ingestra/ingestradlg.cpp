/*
 * Runs one package install as a chain of window events. OnInitDialog picks the package of the
 * mode, reads its target folder and queues the package as download 0, and the page's Init command
 * then starts that download. OnDownloadFinished either reports a failed download or starts a
 * worker that unpacks the package and posts WM_INSTALL_DONE. OnInstallDone joins that worker, and
 * Finish reports the result, deletes the package file and closes the window. The worker shares
 * m_bAbortInstall, m_installResult and the install bar with the window, and m_installResult is
 * read only after the join.
 */
#include "tools/ingestra/ingestradlg.h"

#include "common/progress/progressctrlposter.h"
#include "common/system/filehelpers.h"
#include "common/text/scrambler.h"
#include "common/text/traditional.h"
#include "common/zip/zipextractor.h"
#include "platform/fileio.h"
#include "platform/profile.h"
#include "platform/strutil.h"
#include "resources/ingestra/ingestradialogs.h"
#include "uikit/html/htmltext.h"
#include "uikit/skin/skinsettings.h"

namespace {

// Posted by the installing thread when the package is in place or refused.
constexpr UINT WM_INSTALL_DONE = WM_APP + 0x101;

// "http://download.korvane.invalid": a host that no one can reach until the user
// names a real server.
constexpr const char* kScrambledServer = "ADFXHRDNCJJOHWCBGYCJISAWDJGCELDQCLJBIDGEJIBTFZFKFXFEICCUDNGOAI";

// The table is indexed by mode: 0 and 1 are the two speech packages and 2 is the word pictures.
// Each entry's section and key name the settings value that can override its default target
// folder.
constexpr IngestraPackage kPackages[] = {
    {"安装美式真人语音包", "正在下载美式真人语音...", "美式真人语音包", "/windows/speech/wordspeech_us.zip", "Speech",
     "USRealSpeechFolder", "Word/Speech/us", "wordspeech_us.zip"},
    {"安装英式真人语音包", "正在下载英式真人语音...", "英式真人语音包", "/windows/speech/wordspeech_uk.zip", "Speech",
     "UKRealSpeechFolder", "Word/Speech/uk", "wordspeech_uk.zip"},
    {"下载单词图片", "正在下载单词图片...", "单词图片包", "/windows/image/glyphora.zip", "Glyphora", "Folder",
     "Word/Image", "glyphora.zip"},
};

constexpr const char* kNothingInstalled = "没有安装任何文件。";

// Only network-type failures that carry no HTTP status name the server address and its setting.
// Ok, Cancelled and UnpackError fall through to the generic text.
std::string DownloadFailureText(const DownloadOutcome& download, const std::string& strServer)
{
    switch (download.result) {
    case DownloadResult::HttpError:
        return str::Format("下载失败：服务器返回错误 %ld。", download.nHttpStatus);
    case DownloadResult::InvalidUrl:
        return "下载失败：下载服务器的地址无效。";
    case DownloadResult::Truncated:
        return "下载失败：连接在传输中断开，文件没有下载完整。";
    case DownloadResult::TooLarge:
        return "下载失败：收到的数据比服务器声明的多。";
    case DownloadResult::WriteError:
        return "下载失败：无法保存下载的文件，请检查磁盘空间。";
    case DownloadResult::RedirectLoop:
    case DownloadResult::NetworkError:
        if (download.nHttpStatus == 0 && !strServer.empty())
            return str::Format("下载失败，无法连接下载服务器：\n%s\n这个地址来自 Korvane.ini 中 [Ingestra] 的 Server 设置，"
                               "请确认已连接互联网，并在该设置中填写可用的下载服务器地址。",
                               strServer.c_str());
        return "下载失败：无法连接下载服务器，或连接已断开。";
    case DownloadResult::Ok:
    case DownloadResult::Cancelled:
    case DownloadResult::UnpackError:
        break;
    }
    return "下载失败。";
}

}  // namespace

const IngestraPackage* GetIngestraPackage(int nMode)
{
    // With three packages, only modes 0 to 2 give an entry, and the unset mode -1 gives null.
    return nMode >= 0 && nMode < int(std::size(kPackages)) ? &kPackages[nMode] : nullptr;
}

std::string IngestraServerAddress(const std::string& strIniPath)
{
    // A Server value in the settings file takes precedence over the built-in default that
    // DecodeText unscrambles.
    return GetPrivateProfileString("Ingestra", "Server", DecodeText(kScrambledServer, 0), strIniPath);
}

std::string IngestraOutcomeText(const IngestraPackage& package, const DownloadOutcome& download, InstallResult install,
                                const std::string& strTarget, const std::string& strServer)
{
    // A cancel on either side gives no text, so Finish shows no message box.
    if (download.result == DownloadResult::Cancelled || install == InstallResult::Cancelled)
        return {};
    // A failed download decides the text whatever the install result is, because
    // OnDownloadFinished passes Installed when nothing was unpacked.
    if (!download.Succeeded())
        return DownloadFailureText(download, strServer) + "\n" + kNothingInstalled;
    switch (install) {
    case InstallResult::Installed:
        return str::Format("%s已安装到：\n%s", package.pszName, strTarget.c_str());
    case InstallResult::NotAnArchive:
        return std::string("下载的文件不是有效的安装包，或者不完整。\n") + kNothingInstalled;
    case InstallResult::UnsafeEntries:
        return std::string("安装包中有文件会被解压到目标文件夹以外，已拒绝安装。\n") + kNothingInstalled;
    case InstallResult::Damaged:
        return std::string("安装包已损坏，有文件无法完整解压。\n") + kNothingInstalled;
    case InstallResult::WriteFailed:
        return str::Format("无法写入文件夹：\n%s\n%s", strTarget.c_str(), kNothingInstalled);
    case InstallResult::Cancelled:
        break;
    }
    return {};
}

CIngestraDlg::CIngestraDlg(QWidget* pParent) : CSkinDialog(IngestraTemplate(), pParent)
{
    OnMessage(WM_HTML_COMMAND, &CIngestraDlg::OnHtmlCommand);
    OnMessage(WM_INSTALL_DONE, &CIngestraDlg::OnInstallDone);
}

CIngestraDlg::~CIngestraDlg()
{
    // The worker captures this, and destroying a joinable std::thread terminates the program, so
    // the thread is stopped and joined first.
    StopInstaller();
}

void CIngestraDlg::StopInstaller()
{
    if (!m_installer.joinable())
        return;
    // The flag is set before the join, so InstallPackage, which checks it after unpacking, returns
    // Cancelled and moves nothing.
    m_bAbortInstall = true;
    m_installer.join();
}

BOOL CIngestraDlg::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    CreateSkinButtons();
    ScaleForDpi();
    m_pProgress = GetDlgItem(IDC_INGESTRA_PROGRESS).widget();
    m_html.CreateFromControl(this, IDC_INGESTRA_STATUS, nullptr, FALSE);
    m_html.LoadPage(MakeResUrl("DownloadStatus.html"), "Init");
    m_statusLine = [this](const std::string& strText) { ShowStatus(strText); };

    // An unknown mode queues nothing, and OnHtmlCommand then shows the missing-package text.
    if (const IngestraPackage* pPackage = GetIngestraPackage(m_nMode)) {
        SetWindowText(ToTraditionalChinese(pPackage->pszCaption));
        const std::string strApp = GetAppFolder();
        m_strTarget = GetPrivateProfileString(pPackage->pszSection, pPackage->pszKey,
                                              strApp + pPackage->pszDefaultFolder, 255, GetIniPath());
        CreateFolderLevels(strApp + "Download");
        m_strPackageFile = strApp + "Download/" + pPackage->pszFileName;
        // The package is fetched as a file and unpacked here, not by the queue, so
        // that nothing is unpacked before the whole package has been checked.
        AddDownload(IngestraServerAddress(GetIniPath()) + pPackage->pszUrlPath, m_strPackageFile, 0);
    }
    return TRUE;
}

void CIngestraDlg::ShowStatus(const std::string& strText)
{
    m_html.SetElementHtml("Info", HtmlEscape(ToTraditionalChinese(strText)));
}

LRESULT CIngestraDlg::OnHtmlCommand(WPARAM wParam, LPARAM)
{
    const auto* pCommand = reinterpret_cast<const std::string*>(wParam);
    // wParam carries a pointer to the command text, and every command except Init (in any letter
    // case) is ignored.
    if (!pCommand || !str::EqualsNoCase(*pCommand, "Init"))
        return 0;
    m_html.SetBgColor(GetSkinSettings().crPageBK);
    const IngestraPackage* pPackage = GetIngestraPackage(m_nMode);
    // Started without a package (or with one it does not know), the window would
    // otherwise wait with nothing but an empty bar.
    ShowStatus(pPackage ? pPackage->pszStatus : "没有指定要安装的语音包或单词图片包。");
    if (pPackage)
        StartNextDownload();
    return 0;
}

void CIngestraDlg::OnCancel()
{
    // Unpacking stops before anything is moved into the target.
    if (m_installer.joinable()) {
        StopInstaller();
        Dialog::OnCancel();
        return;
    }
    CSkinDialog::OnCancel();
}

void CIngestraDlg::OnDownloadFinished()
{
    // Download 0 is the only one queued. If it did not arrive, Finish gets its outcome with
    // Installed, and the failed outcome decides the text.
    if (!IsItemDownloaded(0)) {
        Finish(m_threadParam.outcome, InstallResult::Installed);
        return;
    }
    ShowStatus("下载完成，正在解压缩...");
    if (m_pProgress)
        m_pInstallBar = std::make_unique<CProgressCtrlPoster>(GetWidgetHandle(m_pProgress));
    const HWND hWnd = GetSafeHwnd();
    // The paths are copied into the thread and the window handle is taken beforehand, so the
    // worker reports only by posting WM_INSTALL_DONE.
    m_installer = std::thread([this, hWnd, strPackage = m_strPackageFile, strTarget = m_strTarget] {
        m_installResult = InstallPackage(strPackage, strTarget, m_pInstallBar.get(), m_bAbortInstall);
        ::PostMessage(hWnd, WM_INSTALL_DONE, 0, 0);
    });
}

LRESULT CIngestraDlg::OnInstallDone(WPARAM, LPARAM)
{
    // A message that arrives after StopInstaller has already joined the thread finds it not
    // joinable and does nothing.
    if (!m_installer.joinable())
        return 0;
    m_installer.join();
    Finish(m_threadParam.outcome, m_installResult);
    return 0;
}

void CIngestraDlg::Finish(const DownloadOutcome& download, InstallResult install)
{
    const IngestraPackage* pPackage = GetIngestraPackage(m_nMode);
    if (!pPackage)
        return;
    const std::string strText =
        IngestraOutcomeText(*pPackage, download, install, m_strTarget, IngestraServerAddress(GetIniPath()));
    // The run counts as installed only when the download also succeeded.
    ShowStatus(install == InstallResult::Installed && download.Succeeded() ? "安装完成" : "没有安装");
    if (!strText.empty())
        ShowMessageBox(strText, install == InstallResult::Installed && download.Succeeded() ? MB_ICONINFORMATION
                                                                                            : MB_ICONWARNING);
    // The package file is removed however the run ended, and then the dialog closes with IDOK.
    ShellDeleteFile(m_strPackageFile);
    EndDialog(IDOK);
}
