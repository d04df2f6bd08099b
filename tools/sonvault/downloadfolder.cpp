/*
 * Picks the folder that lessons are downloaded into. It uses the settings file's DownloadFolder
 * value when there is one, and otherwise a "Korvane/" folder under the candidate root that reports
 * the most free bytes. GetDownloadFolder evaluates FindRoomiestDrive() as the default before the
 * settings lookup, so the volumes are measured on every call. The no-argument FindRoomiestDrive
 * gathers the home folder and the writable mounted volumes, then hands them to the vector
 * overload, which asks GetDiskFreeBytes about each root.
 */
#include "tools/sonvault/downloadfolder.h"

#include "platform/fileio.h"
#include "platform/gbk.h"
#include "platform/profile.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <filesystem>
#include <system_error>

std::uint64_t GetDiskFreeBytes(const std::string& strRoot)
{
    std::error_code ec;
    const std::filesystem::space_info space = std::filesystem::space(ToDiskPath(strRoot), ec);
    // An error, or the all-ones value std::filesystem reports for an unknown amount, counts as no
    // free space, so such a root can never be chosen.
    return ec || space.free == static_cast<std::uintmax_t>(-1) ? 0 : space.free;
}

std::string FindRoomiestDrive(const std::vector<std::string>& roots)
{
    std::string strResult;
    std::uint64_t nBest = 0;
    for (const std::string& strRoot : roots) {
        const std::uint64_t nFree = GetDiskFreeBytes(strRoot);
        if (nFree > nBest) {
            nBest = nFree;
            strResult = strRoot;
        }
    }
    // A root "D:" becomes "D:/Korvane/", and a root that already ends in '/' gets no second
    // separator.
    if (!strResult.empty() && strResult.back() != '/')
        strResult += '/';
    return strResult + "Korvane/";
}

std::string FindRoomiestDrive()
{
    // The home folder comes first, so it wins over a volume with as much room.
    const QString home = QDir::homePath();
    std::vector<std::string> roots = {QStringToGbk(home)};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QFileInfo root(volume.rootPath());
        // Volumes whose root holds the home folder, and "/" itself, are left out because the home
        // entry already measures them.
        if (volume.isValid() && volume.isReady() && !volume.isReadOnly() && root.isWritable() &&
            !home.startsWith(volume.rootPath() + "/") && volume.rootPath() != "/")
            roots.push_back(QStringToGbk(volume.rootPath()));
    }
    return FindRoomiestDrive(roots);
}

std::string GetDownloadFolder(const std::string& strIniPath, const std::string& strSection)
{
    std::string strFolder = GetPrivateProfileString(strSection, "DownloadFolder", FindRoomiestDrive(), 260, strIniPath);
    // Trailing separators are trimmed, but a lone "/" is kept: "D:/Korvane//" gives "D:/Korvane".
    while (strFolder.size() > 1 && (strFolder.back() == '/' || strFolder.back() == '\\'))
        strFolder.pop_back();
    return strFolder;
}
