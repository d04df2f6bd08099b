/*
 * Carries the upgrade check from the fetched description to the hand-over to the updater.
 * PrepareDownload clears any earlier description, and Evaluate reads the new one and weighs it
 * against the installed version. PrepareUpdaterRefresh and InstallUpdater replace the updater when
 * the description offers a newer one, and StartUpdater launches it. Evaluate sets m_bEvaluated
 * only after both the description and the installed version were read, and PrepareUpdaterRefresh
 * returns nothing without it. The package name used by PackagePath and InstallUpdater also comes
 * from the description that Evaluate parsed.
 */
#include "shell/upgradecheck.h"

#include "common/system/filehelpers.h"
#include "platform/fileio.h"
#include "platform/process.h"
#include "platform/profile.h"
#include "shell/upgradeinstaller.h"
#include "shell/upgradesettings.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace {

// Passed to WinExec as the show argument when the updater is started.
constexpr int kShowNormal = 1;

// The package sits beside the description: the description's address up to its
// last '/', followed by the package name.
std::string PackageUrl(const std::string& strDescriptionUrl, const std::string& strName)
{
    // Example: "a/b/Upgrade.xml" with the name "Up.zip" gives "a/b/Up.zip". An address without any
    // '/' gives an empty string.
    const std::size_t slash = strDescriptionUrl.rfind('/');
    return slash == std::string::npos ? std::string() : strDescriptionUrl.substr(0, slash + 1) + strName;
}

}  // namespace

CUpgradeCheck::CUpgradeCheck(std::string strAppFolder, std::string strIniPath)
    : m_strAppFolder(std::move(strAppFolder)), m_strIniPath(std::move(strIniPath))
{
}

std::string CUpgradeCheck::GetDescriptionUrl() const
{
    return GetUpgradeDescriptionUrl(m_strIniPath);
}

std::string CUpgradeCheck::GetDescriptionPath() const
{
    return m_strAppFolder + "Download/Upgrade.xml";
}

std::string CUpgradeCheck::GetUpdaterPath() const
{
    return m_strAppFolder + "Upgrade";
}

bool CUpgradeCheck::PrepareDownload() const
{
    std::error_code ec;
    // A description that is already absent is no error: remove then leaves ec clear. Any other
    // failure to remove it makes the preparation fail, even when the folder exists.
    std::filesystem::remove(ToDiskPath(GetDescriptionPath()), ec);
    return CreateFolders(m_strAppFolder + "Download") && !ec;
}

UpgradeDecision CUpgradeCheck::Evaluate(bool bDownloaded, std::string_view strInstalledVersion)
{
    // Cleared first, so a failed evaluation never leaves an earlier description usable for the
    // updater refresh.
    m_bEvaluated = false;
    std::string bytes;
    // When the fetch failed the file is not opened at all. Because PrepareDownload removed any old
    // copy, a failed read also means nothing arrived.
    if (!bDownloaded || !ReadWholeFile(GetDescriptionPath(), bytes))
        return {UpgradeVerdict::DownloadFailed, "无法下载升级信息，请检查网络连接后再试。"};
    std::string strError = m_description.Parse(bytes);
    if (!strError.empty())
        return {UpgradeVerdict::Unreadable, strError};
    const auto installed = CUpgradeVersion::Parse(strInstalledVersion);
    if (!installed)
        return {UpgradeVerdict::Unreadable, "无法读取当前程序的版本号。"};
    // Set before the verdict comparisons, so TooOld and UpToDate also count as evaluated.
    m_bEvaluated = true;
    // Example: installed 3.1 against lowest 3.2 compares -1, so the verdict is TooOld before
    // newness is even looked at.
    if (installed->Compare(m_description.GetLowest()) < 0)
        return {UpgradeVerdict::TooOld, "您当前的版本过低，请下载完整版本，安装到原来的目录就可以保存您的学习记录!"};
    // Equal versions count as up to date: a description of 3.10 against an installed 3.10.0
    // compares 0.
    if (m_description.GetVersion().Compare(*installed) <= 0)
        return {UpgradeVerdict::UpToDate, "当前程序已经是最新版本了!"};
    return {UpgradeVerdict::Newer, {}};
}

std::optional<UpgradeDownload> CUpgradeCheck::PrepareUpdaterRefresh()
{
    const std::string strUpdater = GetUpdaterPath();
    // Runs before any other check, so copies of the updater are ended even when no refresh
    // follows. Matching by full path touches only the updater of this application folder.
    EndProcesses(strUpdater, ProcessMatch::FullPath);
    if (!m_bEvaluated || !m_description.GetUpdaterVersion())
        return std::nullopt;
    // An updater without a readable version leaves installed empty, and the refresh then goes
    // ahead.
    const auto installed = CUpgradeVersion::Parse(GetFileVersionString(strUpdater, false));
    if (installed && m_description.GetUpdaterVersion()->Compare(*installed) <= 0)
        return std::nullopt;
    const std::string& strName = m_description.GetUpdaterPackage().strName;
    UpgradeDownload download{PackageUrl(GetDescriptionUrl(), strName), PackagePath()};
    std::error_code ec;
    // Any error is ignored; the download simply writes a fresh file.
    std::filesystem::remove(ToDiskPath(download.strTarget), ec);
    return download;
}

std::string CUpgradeCheck::InstallUpdater() const
{
    // The key comes from the settings file, and the built-in key is used when the file has none.
    const CUpgradeInstaller installer(m_strAppFolder, GetUpgradePublicKey(m_strIniPath));
    return installer.Install(PackagePath(), m_description.GetUpdaterPackage());
}

std::string CUpgradeCheck::PackagePath() const
{
    // The description has checked that the name is a plain file name.
    return m_strAppFolder + "Download/" + m_description.GetUpdaterPackage().strName;
}

bool CUpgradeCheck::StartUpdater(std::string_view strAppName) const
{
    // The program title is written before the updater starts, so it is in place when the updater
    // reads its settings.
    WritePrivateProfileString("Upgrade", "AppName", strAppName, m_strAppFolder + "Upgrade.ini");
    return WinExec(GetUpdaterPath(), {}, kShowNormal);
}
