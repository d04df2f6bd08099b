/*
 * Installs a downloaded updater package in three steps: verify its bytes, unpack them into the
 * staging folder, then move the unpacked files into the application folder. Each step runs only
 * when the one before it returned no message, and the first message is what Install returns.
 * Whatever the outcome, the package file and the staging folder are removed afterwards.
 */
#include "shell/upgradeinstaller.h"

#include "common/zip/zipextractor.h"
#include "platform/fileio.h"
#include "shell/upgradeverifier.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

// m_strStaging is declared after m_strAppFolder, so it is built from the folder already moved into
// the member.
CUpgradeInstaller::CUpgradeInstaller(std::string strAppFolder, std::string strPublicKeyHex)
    : m_strAppFolder(std::move(strAppFolder)),
      m_strPublicKeyHex(std::move(strPublicKeyHex)),
      m_strStaging(m_strAppFolder + "Download/UpgradeStaging")
{
}

std::string CUpgradeInstaller::Install(const std::string& strPackagePath, const UpgradePackageInfo& package) const
{
    std::string bytes;
    std::string strError;
    if (!ReadWholeFile(strPackagePath, bytes))
        strError = "无法下载升级程序的更新包，请稍后再试。";
    else
        strError = CUpgradeVerifier(m_strPublicKeyHex).Verify(bytes, package.strDigest, package.strSignature);
    if (strError.empty())
        strError = Unpack(strPackagePath);
    if (strError.empty())
        strError = MoveIntoPlace();

    std::error_code ec;
    // Cleanup errors are ignored; both removals run on every path.
    fs::remove(ToDiskPath(strPackagePath), ec);
    fs::remove_all(ToDiskPath(m_strStaging), ec);
    return strError;
}

std::string CUpgradeInstaller::Unpack(const std::string& strPackagePath) const
{
    constexpr const char* kUnpackFailed = "更新包无法解开，已拒绝使用。";
    const fs::path staging = ToDiskPath(m_strStaging);
    std::error_code ec;
    // A staging folder left by an earlier run is cleared, so only this package's files are moved.
    fs::remove_all(staging, ec);
    if (!CreateFolders(m_strStaging))
        return kUnpackFailed;
    CZipExtractor extractor;
    // An archive that extracts nothing is refused just like one that cannot be extracted.
    if (!extractor.ExtractAll(strPackagePath, m_strStaging, nullptr) || fs::is_empty(staging, ec))
        return kUnpackFailed;
    return {};
}

std::string CUpgradeInstaller::MoveIntoPlace() const
{
    const fs::path staging = ToDiskPath(m_strStaging);
    const fs::path appFolder = ToDiskPath(m_strAppFolder);
    std::error_code ec;
    // The loop stops at the first iteration error, and that error is reported after the loop.
    for (auto it = fs::recursive_directory_iterator(staging, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        // Folders are skipped; each file's folder is created from its target path instead.
        if (!it->is_regular_file(ec))
            continue;
        // The relative path keeps subfolders: "UpgradeStaging/bin/x" lands as "bin/x" in the
        // application folder.
        const fs::path target = appFolder / fs::relative(it->path(), staging, ec);
        fs::create_directories(target.parent_path(), ec);
        // A failed rename ends the move at that file and returns the message.
        fs::rename(it->path(), target, ec);
        if (ec)
            return "无法把新的升级程序放到程序目录，请关闭正在运行的升级程序后再试。";
    }
    if (ec)
        return "无法把新的升级程序放到程序目录。";
    // Archives made elsewhere do not carry the execute bit of the updater.
    fs::permissions(appFolder / "Upgrade", fs::perms::owner_exec, fs::perm_options::add, ec);
    return {};
}
