#include "common/zip/zipextractor.h"

#include "common/progress/progressbar.h"
#include "platform/fileio.h"
#include "platform/gbk.h"
#include "platform/strutil.h"

#include <minizip/unzip.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr unsigned long kUtf8NameFlag = 0x800;
constexpr unsigned long kUnixTypeMask = 0170000;
constexpr unsigned long kUnixLink = 0120000;
constexpr std::size_t kMaxNameBytes = 260;

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

// The levels of an entry name as UTF-8 folder and file names, or nothing when the
// name is absolute, starts with a drive, or climbs out with "..". GBK names are split
// by whole characters, since a trail byte may equal '\\'.
std::optional<std::vector<std::string>> SplitEntryName(const std::string& strName, bool bUtf8)
{
    if (strName.empty() || IsSeparator(strName.front()))
        return std::nullopt;
    std::vector<std::string> parts;
    std::string part;
    auto flush = [&] {
        if (!part.empty() && part != ".")
            parts.push_back(bUtf8 ? part : GbkToUtf8(part));
        part.clear();
    };
    for (std::size_t i = 0; i < strName.size();) {
        const std::size_t nLen = bUtf8 ? 1 : std::max<std::size_t>(1, str::CharLength(strName, i));
        if (nLen == 1 && IsSeparator(strName[i]))
            flush();
        else
            part.append(strName, i, nLen);
        i += nLen;
    }
    flush();
    if (parts.empty())
        return std::nullopt;
    const std::string& first = parts.front();
    if (first.size() >= 2 && first[1] == ':' && std::isalpha(static_cast<unsigned char>(first[0])))
        return std::nullopt;
    for (const std::string& p : parts) {
        if (p == ".." || p.find('\0') != std::string::npos)
            return std::nullopt;
    }
    return parts;
}

// Makes the folders of `parts` below `base`, refusing to pass through anything but a
// real folder, so that a link already in the target cannot lead outside it.
bool MakeFolders(const fs::path& base, const std::vector<std::string>& parts, std::size_t nCount, fs::path& folder)
{
    folder = base;
    for (std::size_t i = 0; i < nCount; ++i) {
        folder /= parts[i];
        std::error_code ec;
        const fs::file_status status = fs::symlink_status(folder, ec);
        if (status.type() == fs::file_type::not_found) {
            if (!fs::create_directory(folder, ec))
                return false;
        } else if (status.type() != fs::file_type::directory) {
            return false;
        }
    }
    return true;
}

// An archive of no entries is only its end record (and comment), which the ZIP
// layer does not find when it starts the file.
bool IsEmptyArchive(const std::string& strZipPath)
{
    std::error_code ec;
    const std::uintmax_t nSize = fs::file_size(ToDiskPath(strZipPath), ec);
    std::string bytes;
    if (ec || nSize > 22 + 0xFFFF || !ReadWholeFile(strZipPath, bytes) || bytes.size() < 22 || bytes.compare(0, 4, "PK\5\6") != 0)
        return false;
    const auto u16 = [&](std::size_t at) { return unsigned(BYTE(bytes[at])) | unsigned(BYTE(bytes[at + 1])) << 8; };
    return u16(8) == 0 && u16(10) == 0 && u16(20) == bytes.size() - 22;
}

} // namespace

BOOL CreateFolderLevels(const std::string& strPath)
{
    // A relative path would land wherever the process happens to stand.
    if (!ToDiskPath(strPath).is_absolute())
        return FALSE;
    std::string strWalk = strPath;
    if (!IsSeparator(strWalk.back()))
        strWalk += '\\';
    std::vector<std::string> levels;
    for (std::size_t i = 0; i < strWalk.size();) {
        const std::size_t nLen = std::max<std::size_t>(1, str::CharLength(strWalk, i));
        if (nLen == 1 && IsSeparator(strWalk[i]) && i > 0)
            levels.push_back(strWalk.substr(0, i));
        i += nLen;
    }
    bool bCreated = false;
    for (const std::string& level : levels) {
        std::error_code ec;
        bCreated = fs::create_directory(ToDiskPath(level), ec) && !ec;
    }
    return bCreated ? TRUE : FALSE;
}

BOOL CZipExtractor::ExtractAll(const std::string& strZipPath, const std::string& strTarget, IProgressBar* pProgress)
{
    if (strTarget.empty() || strZipPath.empty() || !FileExists(strZipPath) || !ToDiskPath(strTarget).is_absolute())
        return FALSE;
    // The archive and its first directory record are read before the folder is
    // made, so a broken download leaves no empty folder behind.
    ZPOS64_T nEntries = 0;
    m_nResult = UNZ_OK;
    m_nRefused = 0;
    m_nFailed = 0;
    m_hArchive = unzOpen64(ToDiskPath(strZipPath).c_str());
    if (m_hArchive) {
        unz_global_info64 global{};
        m_nResult = unzGetGlobalInfo64(m_hArchive, &global);
        nEntries = global.number_entry;
        if (m_nResult == UNZ_OK && nEntries > 0)
            m_nResult = unzGoToFirstFile(m_hArchive);
    } else if (!IsEmptyArchive(strZipPath)) {
        return FALSE;
    }
    if (m_nResult != UNZ_OK || (!FolderExists(strTarget) && !CreateFolderLevels(strTarget))) {
        CloseArchive();
        return FALSE;
    }
    const int nCount = int(std::min<ZPOS64_T>(nEntries, INT_MAX));
    if (pProgress)
        pProgress->SetRange(0, nCount);
    bool bListed = true;
    for (int i = 0; i < nCount; ++i) {
        if (pProgress)
            pProgress->SetPos(i);
        if (i > 0)
            m_nResult = unzGoToNextFile(m_hArchive);
        // Without its directory record no later entry can be found either.
        if (m_nResult != UNZ_OK) {
            bListed = false;
            break;
        }
        switch (ExtractCurrent(strTarget)) {
        case EntryResult::Refused: ++m_nRefused; break;
        case EntryResult::Failed: ++m_nFailed; break;
        case EntryResult::Written:
        case EntryResult::Kept: break;
        }
    }
    if (pProgress)
        pProgress->SetPos(nCount);
    CloseArchive();
    return bListed ? TRUE : FALSE;
}

void CZipExtractor::CloseArchive()
{
    if (m_hArchive)
        unzClose(m_hArchive);
    m_hArchive = nullptr;
}

// Writes the current entry to a temporary file beside its place and renames it into
// place once the whole entry has read back with its checksum, so a failed entry
// leaves no partial file and keeps any older file of that name.
CZipExtractor::EntryResult CZipExtractor::ExtractCurrent(const std::string& strTarget)
{
    unz_file_info64 info{};
    char szName[kMaxNameBytes + 1] = {};
    m_nResult = unzGetCurrentFileInfo64(m_hArchive, &info, szName, sizeof szName, nullptr, 0, nullptr, 0);
    if (m_nResult != UNZ_OK)
        return EntryResult::Failed;
    if (info.size_filename > kMaxNameBytes || ((info.external_fa >> 16) & kUnixTypeMask) == kUnixLink)
        return EntryResult::Refused;
    const std::string strName(szName, info.size_filename);
    const auto parts = SplitEntryName(strName, (info.flag & kUtf8NameFlag) != 0);
    if (!parts)
        return EntryResult::Refused;
    if (!m_strKeptFolder.empty() && str::EqualsNoCase(parts->front(), GbkToUtf8(m_strKeptFolder)))
        return EntryResult::Kept;
    const fs::path base = ToDiskPath(strTarget);
    const bool bFolder = IsSeparator(strName.back());
    fs::path folder;
    if (!MakeFolders(base, *parts, bFolder ? parts->size() : parts->size() - 1, folder))
        return EntryResult::Refused;
    if (bFolder)
        return EntryResult::Written;

    std::error_code ec;
    const fs::path target = folder / parts->back();
    const fs::file_status status = fs::symlink_status(target, ec);
    if (status.type() != fs::file_type::not_found && status.type() != fs::file_type::regular)
        return EntryResult::Refused;
    const fs::space_info space = fs::space(folder, ec);
    if (info.uncompressed_size > kMaxEntryBytes)
        return EntryResult::Refused;
    if (ec || info.uncompressed_size > space.available)
        return EntryResult::Failed;

    m_nResult = unzOpenCurrentFile(m_hArchive);
    if (m_nResult != UNZ_OK)
        return EntryResult::Failed;
    std::string strTemp = (folder / ".unzip-XXXXXX").string();
    const int fd = ::mkstemp(strTemp.data());
    bool bOk = fd >= 0 && ::fchmod(fd, 0644) == 0;
    std::uint64_t nWritten = 0;
    std::vector<char> buffer(64 * 1024);
    while (bOk) {
        const int nRead = unzReadCurrentFile(m_hArchive, buffer.data(), unsigned(buffer.size()));
        if (nRead <= 0) {
            bOk = nRead == 0;
            break;
        }
        nWritten += unsigned(nRead);
        // The layer stops at the declared size; this keeps the bound if it did not.
        bOk = nWritten <= info.uncompressed_size && ::write(fd, buffer.data(), std::size_t(nRead)) == nRead;
    }
    m_nResult = unzCloseCurrentFile(m_hArchive);
    bOk = bOk && m_nResult == UNZ_OK && nWritten == info.uncompressed_size;
    if (fd >= 0)
        bOk = (::close(fd) == 0) && bOk;
    if (bOk)
        bOk = ::rename(strTemp.c_str(), target.c_str()) == 0;
    if (!bOk && fd >= 0)
        ::unlink(strTemp.c_str());
    return bOk ? EntryResult::Written : EntryResult::Failed;
}
