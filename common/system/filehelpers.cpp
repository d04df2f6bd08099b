/*
 * Path and file helpers over std::filesystem and Qt. They cover the application folder, which is
 * shared under a mutex and through a property on the Qt application object. They also give
 * temporary and program names, and edition codes looked up from scrambled built-in pairs. Name and
 * extension splitting respects GBK two-byte characters. Copy, delete and rename follow shell-like
 * rules. The rest reads version markers in binaries, handles UTF-8 files with a mark, and keeps
 * the download folders in the main settings file.
 */
#include "common/system/filehelpers.h"

#include "common/text/scrambler.h"
#include "common/text/texthelpers.h"
#include "common/text/traditional.h"
#include "platform/commondialogs.h"
#include "platform/fileio.h"
#include "platform/gbk.h"
#include "platform/profile.h"
#include "platform/strutil.h"

#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <QString>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Guards g_appFolder, which GetAppFolder fills on first use and SetAppFolder replaces.
std::mutex g_appFolderMutex;
std::string g_appFolder;
constexpr const char* kAppFolderProperty = "korvAppFolder";

// In GBK a '\\' byte can be the second byte of a two-byte character, so a last byte counts as a
// separator only when it is not such a trail byte.
bool EndsWithSeparator(std::string_view path)
{
    return !path.empty() && (path.back() == '/' || path.back() == '\\')
           && !str::IsTrailByte(path, path.size() - 1);
}

std::string WithSeparator(std::string folder)
{
    if (!EndsWithSeparator(folder))
        folder += '/';
    return folder;
}

std::string WithoutSeparator(std::string folder)
{
    if (EndsWithSeparator(folder))
        folder.pop_back();
    return folder;
}

// The larger index wins, so a mixed path such as "a\\b/c" splits at the '/'.
int LastSeparator(std::string_view path)
{
    return std::max(str::ReverseFind(path, '/'), str::ReverseFind(path, '\\'));
}

// The running program's path, read from the /proc link; an empty path, with the error swallowed,
// when it cannot be read.
fs::path RunningProgram()
{
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec);
}

// Program titles and the edition codes that belong to them, compared in this order.
// Both are built-in strings, kept scrambled.
struct Edition {
    const char* scrambledTitle;
    const char* scrambledCode;
};
// Titles are compared in this order without case, and the first match gives the code.
constexpr std::array<Edition, 4> kEditions = {{
    {"BGIGHHFVBKCPDC", "BGIGHHFVBKCPDCBZJEIUACDHISIVFZJP"},
    {"BGIGHHFVBKCPDCCMABDK", "BGIGHHFVBKCPDCBZJEIUACDHISIVFZJPIYAWAJCFDTFMGP"},
    {"BGIGHHFVBKCPDCCPGGBA", "BGIGHHFVBKCPDCBZJEIUACDHISIVFZJPIYEIAJHUEKETIZ"},
    {"BGIGHHFVBKCPDCDIGIJB", "BGIGHHFVBKCPDCBZJEIUACDHISIVFZJPIYBAHOJLBLJUAD"},
}};

// Any other kind has no section, so the settings file is neither read nor written for it.
const char* DownloadSection(int nKind)
{
    return nKind == 0 ? "Read" : nKind == 1 ? "Audio" : nullptr;
}

bool IsVersionText(std::string_view text)
{
    return !text.empty() && text.size() <= 32 && std::isdigit(static_cast<unsigned char>(text.front()))
           && text.find_first_not_of("0123456789.") == std::string_view::npos;
}

} // namespace

std::string GetAppFolder()
{
    std::lock_guard lock(g_appFolderMutex);
    // Control libraries carry their own copy of this file; the folder the hosting
    // program named is kept on its application object, so that they see it too.
    if (const QCoreApplication* pApp = QCoreApplication::instance()) {
        const QVariant named = pApp->property(kAppFolderProperty);
        if (named.isValid())
            return named.toByteArray().toStdString();
    }
    // Without a named folder, the program's own folder is worked out once and cached.
    if (g_appFolder.empty())
        g_appFolder = WithSeparator(FromDiskPath(RunningProgram().parent_path()));
    return g_appFolder;
}

void SetAppFolder(std::string folder)
{
    std::lock_guard lock(g_appFolderMutex);
    // An empty folder clears both the cache and the property, so the next GetAppFolder falls back
    // to the program's folder.
    g_appFolder = folder.empty() ? std::string() : WithSeparator(std::move(folder));
    if (QCoreApplication* pApp = QCoreApplication::instance())
        pApp->setProperty(kAppFolderProperty, g_appFolder.empty() ? QVariant() : QVariant(QByteArray::fromStdString(g_appFolder)));
}

std::string GetIniPath()
{
    return GetAppFolder() + "Korvane.ini";
}

std::string GetTempFolder()
{
    return UserTempFolder();
}

std::string GetTempDataPath(std::string_view name)
{
    const std::string folder = GetTempFolder();
    return folder.empty() ? std::string() : folder + "Korvane/" + std::string(name);
}

std::string GetExeName()
{
    return FromDiskPath(RunningProgram().filename());
}

std::string GetExeTitle()
{
    // Programs here have no ".exe"; only an extension that is there is cut.
    const std::string name = GetExeName();
    const int dot = str::ReverseFind(name, '.');
    // Requiring dot > 0 keeps a name that only starts with a dot, such as ".hidden", whole.
    return dot > 0 ? str::Left(name, dot) : name;
}

std::string MakeResUrl(std::string_view page)
{
    return "res://" + GetExeName() + "/" + std::string(page);
}

std::string GetEditionCode()
{
    return GetEditionCode(GetExeTitle());
}

std::string GetEditionCode(std::string_view exeTitle)
{
    // Each stored title is decoded on every call before it is compared.
    for (const Edition& edition : kEditions)
        if (str::EqualsNoCase(exeTitle, DecodeText(edition.scrambledTitle, 0)))
            return DecodeText(edition.scrambledCode, 0);
    return {};
}

std::string GetFileNamePart(std::string_view path, bool bKeepFolder, bool bAddExtension)
{
    // A path with no dot at all gives an empty part. Example: "a/b/c.TXT" with bKeepFolder false
    // and bAddExtension true gives "c.txt".
    const int dot = str::ReverseFind(path, '.');
    if (dot < 0)
        return {};
    std::string part = str::Left(path, dot);
    // When there is no separator, LastSeparator is -1 and nothing is erased.
    if (!bKeepFolder)
        part.erase(0, static_cast<std::size_t>(LastSeparator(part) + 1));
    if (bAddExtension)
        part += GetFileExtension(path);
    return part;
}

std::string GetFileExtension(std::string_view path)
{
    const int dot = str::ReverseFind(path, '.');
    // A dot at index 0 means no extension; otherwise the dot is kept and the text lowered, so
    // "X.TXT" gives ".txt".
    if (dot <= 0)
        return {};
    return str::ToLower(str::Mid(path, dot));
}

std::string GetWordFilePath(std::string_view folder, std::string_view word, std::string_view extension)
{
    // Three bytes, as the stores have always named their files, but never half a character.
    const std::string key = NormalizeWordKey(std::string(word));
    // Example: a key made of two two-byte characters has a trail byte at index 3, so cut drops to
    // 2 and the name is the first character alone.
    std::size_t cut = std::min<std::size_t>(3, key.size());
    if (cut < key.size() && str::IsTrailByte(key, cut))
        --cut;
    std::string name = key.substr(0, cut);
    // Names equal to con, prn, aux or nul take a trailing "1", since these are reserved device
    // names on Windows.
    for (const char* device : {"con", "prn", "aux", "nul"}) {
        if (str::EqualsNoCase(name, device)) {
            name = std::string(device) + "1";
            break;
        }
    }
    // Empty when JoinPlainName gives no path for the name.
    return JoinPlainName(folder, name + std::string(extension)).value_or(std::string());
}

bool ShellCopyFile(std::string_view source, std::string_view target)
{
    const fs::path from = ToDiskPath(source);
    fs::path to = ToDiskPath(target);
    std::error_code ec;
    // Fails for an empty path or a missing source.
    if (source.empty() || target.empty() || !fs::exists(from, ec))
        return false;
    // Like the shell: into an existing folder, otherwise to the name given.
    if (fs::is_directory(to, ec))
        to /= from.filename();
    // Copying onto itself is refused. For a target that does not exist yet, equivalent reports an
    // error and false, so the copy goes ahead.
    if (fs::equivalent(from, to, ec))
        return false;
    // Its error is not checked; if the folder is still missing, the copy fails and reports that.
    fs::create_directories(to.parent_path(), ec);
    // Folders are copied with their contents, existing files are replaced and links are copied as
    // links.
    fs::copy(from, to,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing | fs::copy_options::copy_symlinks,
             ec);
    return !ec;
}

bool ShellDeleteFile(std::string_view path)
{
    if (path.empty())
        return false;
    const fs::path target = ToDiskPath(path);
    std::error_code ec;
    // Because of symlink_status a dangling link counts as present; remove_all then removes the
    // link, not what it points to.
    if (!fs::exists(fs::symlink_status(target, ec)))
        return false;
    // True only when something was removed and no error came up partway.
    return fs::remove_all(target, ec) > 0 && !ec;
}

bool ShellRenameFile(std::string_view source, std::string_view target)
{
    if (source.empty() || target.empty())
        return false;
    const fs::path from = ToDiskPath(source);
    const fs::path to = ToDiskPath(target);
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(from, ec)))
        return false;
    fs::rename(from, to, ec);
    if (!ec)
        return true;
    // Any error other than a move across file systems fails without a copy.
    if (ec != std::errc::cross_device_link)
        return false;
    // Another file system: copy, then remove the source only when the copy is whole.
    if (!ShellCopyFile(source, target))
        return false;
    // If the delete fails after a whole copy, both files remain and the result is false.
    return ShellDeleteFile(source);
}

std::string GetFileVersionString(std::string_view path, bool bCut)
{
    std::string bytes;
    if (!ReadWholeFile(path, bytes))
        return {};
    // Built from two parts so that this function's own text is never the marker found.
    const std::string marker = std::string("KORV-FILE-") + "VERSION:";
    std::string version;
    // Each occurrence is tried in turn, skipping those not followed by version text ended by NUL;
    // a marker with no NUL after it ends the search.
    for (std::size_t at = bytes.find(marker); at != std::string::npos; at = bytes.find(marker, at + 1)) {
        const std::size_t start = at + marker.size();
        const std::size_t end = bytes.find('\0', start);
        if (end == std::string::npos)
            break;
        const std::string_view text(bytes.data() + start, end - start);
        if (IsVersionText(text)) {
            version.assign(text);
            break;
        }
    }
    if (bCut) {
        if (version.size() >= 4 && version.compare(version.size() - 4, 4, ".0.0") == 0)
            version.resize(version.size() - 4);
        else if (version.size() >= 2 && version.compare(version.size() - 2, 2, ".0") == 0)
            version.resize(version.size() - 2);
    }
    return version;
}

bool GetImageSize(std::string_view path, int& nWidth, int& nHeight)
{
    if (!FileExists(path))
        return false;
    // The whole image is decoded, not only its header, to learn the size.
    QImageReader reader(QString::fromStdString(ToDiskPath(path).string()));
    QImage image;
    if (!reader.read(&image) || image.width() <= 0 || image.height() <= 0)
        return false;
    nWidth = image.width();
    nHeight = image.height();
    return true;
}

int WriteUtf8File(std::string_view path, std::string_view gbkText)
{
    const std::string utf8 = GbkToUtf8(gbkText);
    // Returns the UTF-8 byte count without the three-byte mark, so an empty text gives 0 just as a
    // failed write does.
    if (!WriteFileAtomic(path, "\xEF\xBB\xBF" + utf8))
        return 0;
    return static_cast<int>(utf8.size());
}

int ReadUtf8File(std::string_view path, std::string* gbkText)
{
    std::string bytes;
    if (!ReadWholeFile(path, bytes))
        return 0;
    // Only a file longer than the mark is converted. With the mark the result is the GBK length
    // plus one; without it, the raw byte count, and gbkText is left untouched.
    if (bytes.size() > 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        std::string gbk = Utf8ToGbk(std::string_view(bytes).substr(3));
        const int length = static_cast<int>(gbk.size()) + 1;
        if (gbkText)
            *gbkText = std::move(gbk);
        return length;
    }
    return static_cast<int>(bytes.size());
}

std::string ReadDownloadFolder(int nKind)
{
    const char* section = DownloadSection(nKind);
    std::string folder = GetAppFolder();
    // The application folder is the default when the setting is absent; 260 bounds the value read.
    if (section)
        folder = GetPrivateProfileString(section, "DownloadFolder", folder, 260, GetIniPath());
    // The trailing separator is dropped, so callers add their own.
    return WithoutSeparator(std::move(folder));
}

void WriteDownloadFolder(std::string_view folder, int nKind)
{
    const char* section = DownloadSection(nKind);
    const std::string trimmed = str::Trimmed(folder);
    // A blank folder or an unknown kind writes nothing.
    if (section && !trimmed.empty())
        WritePrivateProfileString(section, "DownloadFolder", trimmed, GetIniPath());
}

bool ChooseFolder(std::string& folder, QWidget* owner)
{
    const std::optional<std::string> chosen = BrowseForFolder(owner, ToTraditionalChinese("请选择目录"), folder);
    // Cancel returns false without a message.
    if (!chosen)
        return false;
    if (chosen->empty() || !FolderExists(*chosen)) {
        ShowMessageBox("请选择有效目录!", MB_ICONEXCLAMATION);
        return false;
    }
    folder = *chosen;
    return true;
}
