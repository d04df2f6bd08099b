/*
 * Installs a package by unpacking it into a sibling staging folder, named after the target with
 * ".installing" added. It checks the extractor's counts and only then merges the staging tree into
 * the target with MergeInto. Any failure removes the staging folder along with every folder level
 * this run created above it, while success removes only the emptied staging tree.
 */
#include "tools/ingestra/packageinstaller.h"

#include "common/zip/zipextractor.h"
#include "platform/fileio.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Moves everything of `from` into `to`, folder by folder; a file of the same name in
// the target is replaced. False when anything could not be moved.
bool MergeInto(const fs::path& from, const fs::path& to)
{
    std::error_code ec;
    // A target that exists as a file or as a link is refused rather than written through.
    if (fs::symlink_status(to, ec).type() == fs::file_type::not_found)
        fs::create_directory(to, ec);
    if (ec || !fs::is_directory(fs::symlink_status(to, ec)))
        return false;
    for (const fs::directory_entry& entry : fs::directory_iterator(from, ec)) {
        const fs::path target = to / entry.path().filename();
        // Real subfolders are merged recursively, while files and links are renamed into place and
        // replace any entry of the same name.
        if (entry.is_directory(ec) && !entry.is_symlink(ec)) {
            if (!MergeInto(entry.path(), target))
                return false;
        } else {
            fs::rename(entry.path(), target, ec);
            if (ec)
                return false;
        }
    }
    return !ec;
}

}  // namespace

InstallResult InstallPackage(const std::string& strPackage, const std::string& strTarget, IProgressBar* pProgress,
                             const std::atomic<bool>& abort)
{
    const fs::path target = ToDiskPath(strTarget).lexically_normal();
    // A path with a trailing separator has no file name, so "/a/b/Speech/" gives the folder
    // /a/b/Speech and the staging folder /a/b/Speech.installing.
    const fs::path folder = target.has_filename() ? target : target.parent_path();
    // A relative path or a root is refused, because the staging folder must sit beside the target.
    if (!folder.is_absolute() || !folder.has_filename())
        return InstallResult::WriteFailed;
    const fs::path staging = folder.parent_path() / (folder.filename().string() + ".installing");
    std::error_code ec;
    fs::remove_all(staging, ec);
    // The levels this run makes above the target go again when nothing is installed.
    fs::path madeTop = staging;
    // If /a exists but /a/b does not, madeTop climbs from /a/b/Speech.installing to /a/b. If /a/b
    // exists, madeTop stays the staging folder.
    while (madeTop.has_parent_path() && madeTop.parent_path() != madeTop &&
           fs::symlink_status(madeTop.parent_path(), ec).type() == fs::file_type::not_found)
        madeTop = madeTop.parent_path();
    CreateFolderLevels(FromDiskPath(staging));
    if (!fs::is_directory(fs::symlink_status(staging, ec))) {
        fs::remove_all(madeTop, ec);
        return InstallResult::WriteFailed;
    }

    CZipExtractor extractor;
    InstallResult result = InstallResult::Installed;
    // A refused entry is reported ahead of a damaged one, and abort is checked only once
    // extraction has ended.
    if (!extractor.ExtractAll(strPackage, FromDiskPath(staging), pProgress))
        result = InstallResult::NotAnArchive;
    else if (extractor.GetRefusedCount() > 0)
        result = InstallResult::UnsafeEntries;
    else if (extractor.GetFailedCount() > 0)
        result = InstallResult::Damaged;
    else if (abort)
        result = InstallResult::Cancelled;
    else if (!MergeInto(staging, folder))
        result = InstallResult::WriteFailed;
    fs::remove_all(result == InstallResult::Installed ? staging : madeTop, ec);
    return result;
}
