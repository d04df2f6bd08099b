/*
 * Maps the program's GBK paths onto the UTF-8 file system and builds the file operations the
 * program needs on that mapping. ToDiskPath is the single way in: every read, write, existence
 * check and folder creation turns its GBK argument into a disk path through it. Backslash
 * separators and case differences in names are therefore resolved in one place. FromDiskPath
 * converts paths the disk reports back into GBK. The temporary-folder helpers hand out only a
 * folder this user alone owns. The plain-name helpers refuse names that could leave the folder
 * they are joined to.
 */
#include "platform/fileio.h"

#include "platform/gbk.h"
#include "platform/strutil.h"

#include <QString>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Rewrites separators on the GBK form, before conversion, so the text handed to GbkToUtf8 already
// uses '/'.
std::string WithSlashes(std::string_view gbkPath)
{
    std::string path(gbkPath);
    str::Replace(path, '\\', '/');
    return path;
}

// Case-insensitive lookup of `name` among the entries of `folder`.
bool FindEntryNoCase(const fs::path& folder, const std::string& name, fs::path& found)
{
    std::error_code ec;
    // An empty folder is listed as the current directory, but `found` is built from the folder as
    // given, so a relative lookup stays relative. A folder that cannot be opened counts as no
    // match.
    fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec);
    if (ec)
        return false;
    // Both sides are case-folded by Qt, so non-ASCII letters match too. When several entries
    // differ only in case, the first one in directory order wins.
    const QString wanted = QString::fromStdString(name).toCaseFolded();
    for (const fs::directory_entry& entry : it) {
        if (QString::fromStdString(entry.path().filename().string()).toCaseFolded() == wanted) {
            found = folder / entry.path().filename();
            return true;
        }
    }
    return false;
}

} // namespace

fs::path ToDiskPath(std::string_view gbkPath)
{
    // A path that exists as spelt, or an empty one, is returned without listing any folder.
    fs::path path(GbkToUtf8(WithSlashes(gbkPath)));
    std::error_code ec;
    if (path.empty() || fs::exists(path, ec))
        return path;
    fs::path resolved;
    // Turns false at the first level that has neither an exact nor a case-insensitive match. Every
    // later level is then appended as given, since nothing below a missing folder can be listed.
    bool matching = true;
    for (const fs::path& part : path) {
        // The root, dot components and empty parts from a trailing slash are kept unchanged.
        if (!matching || part == "/" || part == "." || part == ".." || part.empty()) {
            resolved /= part;
            continue;
        }
        fs::path candidate = resolved / part;
        if (fs::exists(candidate, ec)) {
            resolved = candidate;
            continue;
        }
        fs::path found;
        // Example: for docs/Lesson1.TXT where only Docs/lesson1.txt exists, 'docs' fails the exact
        // test and the listing of '.' finds 'Docs'. 'Lesson1.TXT' is then matched inside 'Docs',
        // giving Docs/lesson1.txt.
        if (FindEntryNoCase(resolved, part.string(), found)) {
            resolved = found;
        } else {
            // With no match the requested spelling is kept, so a file about to be created gets the
            // caller's name.
            resolved = candidate;
            matching = false;
        }
    }
    return resolved;
}

std::string FromDiskPath(const fs::path& path)
{
    return Utf8ToGbk(path.string());
}

bool ReadWholeFile(std::string_view gbkPath, std::string& bytes)
{
    // Emptied first, so on failure `bytes` holds nothing, or only what was read before the error.
    bytes.clear();
    std::FILE* f = std::fopen(ToDiskPath(gbkPath).c_str(), "rb");
    if (!f)
        return false;
    char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.append(buffer, n);
    // The read loop ends both at end of file and on an error; ferror tells the two apart.
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

bool WriteFileAtomic(std::string_view gbkPath, std::string_view bytes)
{
    fs::path target = ToDiskPath(gbkPath);
    // The temporary file sits beside the target so the final rename stays within one file system.
    // mkstemp replaces the six X's with a unique suffix and creates the file exclusively.
    std::string tempName = target.string() + ".tmpXXXXXX";
    int fd = ::mkstemp(tempName.data());
    if (fd < 0)
        return false;
    ::fchmod(fd, 0644);
    // mkstemp creates the file with mode 0600; fchmod is not subject to the umask, so the target
    // after the rename is 0644.
    fs::path temp(tempName);
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    bool ok = true;
    // write may accept fewer bytes than asked, so the loop advances by what was written and
    // retries after a signal interruption.
    while (left > 0) {
        ssize_t w = ::write(fd, p, left);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            ok = false;
            break;
        }
        p += w;
        left -= static_cast<std::size_t>(w);
    }
    // No fsync: the rename alone keeps a crashed program from leaving half a file,
    // and the record stores save on every answer.
    ok = (::close(fd) == 0) && ok;
    // A failing close also fails the write. Only then does rename swap the file in, replacing any
    // existing target in one step.
    if (ok && std::rename(temp.c_str(), target.c_str()) == 0)
        return true;
    std::error_code ec;
    // On any failure the temporary file is removed and the target is left as it was.
    fs::remove(temp, ec);
    return false;
}

namespace {

// A real folder (not a link to one) of this user's that no one else may enter.
bool IsOwnClosedFolder(const fs::path& folder)
{
    // lstat does not follow a symbolic link, so a link to a folder fails S_ISDIR. The owner must
    // be the effective user, and the group and other permission bits must all be clear.
    struct stat st {};
    return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid()
        && (st.st_mode & 077) == 0;
}

// `name` in `parent`, made when missing; whatever else is found there is left alone.
std::string OwnFolderIn(const fs::path& parent, const std::string& name)
{
    // mkdir failing because something already exists is ignored. Whatever is there is judged as
    // found, so a wrong owner or mode yields an empty result rather than being changed.
    const fs::path folder = parent / name;
    ::mkdir(folder.c_str(), 0700);
    return IsOwnClosedFolder(folder) ? FromDiskPath(folder) + "/" : std::string();
}

}  // namespace

std::string UserTempFolder()
{
    std::error_code ec;
    // A failed or relative system temporary path falls back to /tmp.
    fs::path system = fs::temp_directory_path(ec);
    if (ec || !system.is_absolute())
        system = "/tmp";
    // The effective user id is part of the folder name, so users sharing the temporary folder each
    // get their own.
    if (std::string folder = OwnFolderIn(system, "korvane-" + std::to_string(::geteuid())); !folder.empty())
        return folder;
    const char* pRuntime = std::getenv("XDG_RUNTIME_DIR");
    // The runtime folder itself must pass the same test before anything is made in it;
    // OwnFolderIn's result, even empty, is then final.
    if (pRuntime && pRuntime[0] == '/' && IsOwnClosedFolder(pRuntime))
        return OwnFolderIn(pRuntime, "korvane");
    return {};
}

bool FileExists(std::string_view gbkPath)
{
    std::error_code ec;
    return fs::is_regular_file(ToDiskPath(gbkPath), ec);
}

bool FolderExists(std::string_view gbkPath)
{
    std::error_code ec;
    return fs::is_directory(ToDiskPath(gbkPath), ec);
}

bool CreateFolders(std::string_view gbkPath)
{
    fs::path path = ToDiskPath(gbkPath);
    std::error_code ec;
    fs::create_directories(path, ec);
    // Success is judged by the outcome, not by `ec`: an existing folder gives true, and a file at
    // that path gives false.
    return fs::is_directory(path, ec);
}

bool IsPlainName(std::string_view gbkName)
{
    if (gbkName.empty() || gbkName == "." || gbkName == "..")
        return false;
    // A letter followed by a colon is a Windows drive path, relative or absolute.
    if (gbkName.size() >= 2 && gbkName[1] == ':' && std::isalpha(static_cast<unsigned char>(gbkName[0])))
        return false;
    // '/' and zero are never trail bytes: refuse them anywhere, even after a lead byte,
    // since the conversion to a disk name would keep them.
    if (gbkName.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos)
        return false;
    // Stepping by whole characters with str::CharLength means a GBK trail byte equal to backslash
    // is passed over as part of its character.
    for (std::size_t i = 0; i < gbkName.size(); i += str::CharLength(gbkName, i))
        if (gbkName[i] == '\\')
            return false;
    return true;
}

std::optional<std::string> JoinPlainName(std::string_view gbkFolder, std::string_view gbkName)
{
    // An empty folder is refused, so the result is never a bare relative name.
    if (gbkFolder.empty() || !IsPlainName(gbkName))
        return std::nullopt;
    std::string path(gbkFolder);
    const char last = path.back();
    // A final backslash that is the trail byte of a two-byte character is not a separator, so '/'
    // is still added. Example: 'a\\' + 'b' gives 'a\\b', and 'a' + 'b' gives 'a/b'.
    if ((last != '/' && last != '\\') || str::IsTrailByte(path, path.size() - 1))
        path += '/';
    path += gbkName;
    return path;
}
