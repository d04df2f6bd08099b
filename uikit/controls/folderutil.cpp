/*
 * Creates, deletes and lists folder trees through std::filesystem's error-code overloads, so
 * failures become error codes instead of exceptions. Input paths are normalised by Normalise and
 * converted with ToDiskPath, and names read back are converted with FromDiskPath. Each public call
 * ends in Fail, which both returns the code and keeps it for GetLastError, success included.
 * ListFiles wraps the recursive ListInto, so only the outer call's result is kept.
 */
#include "uikit/controls/folderutil.h"

#include "platform/fileio.h"
#include "platform/strutil.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Doubled separators (as a path glued from a folder ending in one and a name
// starting with one) count once.
std::string Normalise(const std::string& strPath)
{
    std::string out;
    out.reserve(strPath.size());
    // Stepping by whole characters keeps a trail byte equal to '\\' from being taken for a
    // separator. For example, "a\\\\b" becomes "a/b" and "//x" becomes "/x".
    for (size_t i = 0; i < strPath.size(); i += str::CharLength(strPath, i)) {
        const size_t n = str::CharLength(strPath, i);
        const bool sep = n == 1 && (strPath[i] == '\\' || strPath[i] == '/');
        // A separator is dropped only when the output already ends in a '/' that is not the trail
        // byte of a two-byte character.
        if (sep && !out.empty() && (out.back() == '/') && !str::IsTrailByte(out, out.size() - 1))
            continue;
        out.append(sep ? std::string("/") : strPath.substr(i, n));
    }
    return out;
}

std::string JoinPath(const std::string& strFolder, const std::string& strName)
{
    // "/d/" joined with "f" gives "/d/f", and so does "/d" joined with "f".
    if (!strFolder.empty() && (strFolder.back() == '/' || strFolder.back() == '\\') &&
        !str::IsTrailByte(strFolder, strFolder.size() - 1))
        return strFolder + strName;
    return strFolder + "/" + strName;
}

bool IsReadOnly(const fs::directory_entry& entry)
{
    std::error_code ec;
    const auto perms = entry.symlink_status(ec).permissions();
    // The owner write bit is read from the entry itself, not from a link's target. If the status
    // cannot be read, the entry does not count as read-only.
    return !ec && (perms & fs::perms::owner_write) == fs::perms::none;
}

}  // namespace

char CFolderUtil::CreateFolder(const std::string& strPath, int bForce)
{
    const std::string strClean = Normalise(strPath);
    // Only paths starting with '/' are accepted; empty or relative paths give ERR_CREATE.
    if (strClean.empty() || strClean.front() != '/')
        return Fail(ERR_CREATE);
    const fs::path path = ToDiskPath(strClean);
    std::error_code ec;
    // Only bForce == 1 forces creation. A forced existing folder then fails at create_directory
    // with ERR_CREATE.
    if (fs::is_directory(path, ec) && bForce != 1)
        return Fail(ERR_EXISTS);
    // create_directories returns false without an error when the parents already exist, so only ec
    // is tested.
    fs::create_directories(path.parent_path(), ec);
    if (ec)
        return Fail(ERR_CREATE);
    if (!fs::create_directory(path, ec) || ec)
        return Fail(ERR_CREATE);
    return Fail(ERR_NONE);
}

char CFolderUtil::DeleteFolder(const std::string& strPath)
{
    const fs::path path = ToDiskPath(Normalise(strPath));
    std::error_code ec;
    // symlink_status makes a link to a folder count as missing rather than as a folder to empty.
    if (path.empty() || !path.is_absolute() || !fs::is_directory(fs::symlink_status(path, ec)))
        return Fail(ERR_NOT_FOUND);
    fs::directory_iterator it(path, ec);
    if (ec)
        return Fail(ERR_ENTER);
    for (const auto& entry : it) {
        const std::string strName = entry.path().filename().string();
        // Dot-named entries are left in place. The folder is then not empty, its final remove
        // fails, and the result is ERR_DELETE.
        if (strName.empty() || strName.front() == '.')
            continue;
        // A link is removed as a link, never followed into the tree it names.
        if (entry.is_directory(ec) && !entry.is_symlink(ec)) {
            // The first failure stops the walk, and entries removed before it stay removed.
            const char chResult = DeleteFolder(FromDiskPath(entry.path()));
            if (chResult != ERR_NONE)
                return chResult;
        } else if (IsReadOnly(entry) || !fs::remove(entry.path(), ec) || ec) {
            return Fail(ERR_DELETE);
        }
    }
    if (!fs::remove(path, ec) || ec)
        return Fail(ERR_DELETE);
    return Fail(ERR_NONE);
}

char CFolderUtil::ListFiles(const std::string& strPattern, const std::string& strFolder,
                            std::vector<std::string>& list, bool bRecurse)
{
    // The error codes of nested calls are ignored, so an unreadable sub-folder is skipped without
    // a report.
    return Fail(ListInto(strPattern, strFolder, list, bRecurse));
}

char CFolderUtil::ListInto(const std::string& strPattern, const std::string& strFolder,
                           std::vector<std::string>& list, bool bRecurse)
{
    const fs::path path = ToDiskPath(strFolder);
    std::error_code ec;
    fs::directory_iterator it(path, ec);
    // A relative folder gives ERR_NOT_FOUND even if it exists.
    if (ec || !path.is_absolute())
        return ERR_NOT_FOUND;
    for (const auto& entry : it) {
        const std::string strName = FromDiskPath(entry.path().filename());
        if (strName.empty() || strName.front() == '.')
            continue;
        const std::string strFull = JoinPath(strFolder, strName);
        // Folders reached through links are listed as entries rather than entered. Folders that
        // are entered are not added to the list themselves.
        if (bRecurse && entry.is_directory(ec) && !entry.is_symlink(ec)) {
            ListInto(strPattern, strFull, list, bRecurse);
            continue;
        }
        // The pattern is a plain substring match through str::Find; "*.*" is the only wildcard
        // form recognised.
        if (strPattern.empty() || strPattern == "*.*" || str::Find(strName, strPattern) >= 0)
            list.push_back(strFull);
    }
    // The whole list is sorted, including what the caller had in it before. Every recursion level
    // sorts again.
    std::sort(list.begin(), list.end());
    return ERR_NONE;
}
