#pragma once

// Unpacking downloaded ZIP packages into a folder.

#include "platform/types.h"

#include <cstdint>
#include <string>

class IProgressBar;

class CZipExtractor {
public:
    // Entries larger than this are refused: no package of the program comes near it,
    // and an entry that claims more is a decompression bomb.
    static constexpr std::uint64_t kMaxEntryBytes = std::uint64_t(1) << 31;

    // Unpacks every entry of `strZipPath` under `strTarget` (GBK paths), creating the
    // folder when needed, with the bar at 0..entry count. TRUE when the archive was
    // opened and every entry was offered; an entry that fails is skipped, and so is
    // one whose name would leave the folder or that is a link.
    BOOL ExtractAll(const std::string& strZipPath, const std::string& strTarget, IProgressBar* pProgress);
    // Entries under this folder of the target (GBK name, first level only, letter
    // case ignored) are left out, so that what the user keeps there is never
    // overwritten. Empty: every entry is offered.
    void SetKeptFolder(std::string strName) { m_strKeptFolder = std::move(strName); }
    // Entries of the last ExtractAll refused for their name (it would leave the folder)
    // or for being a link, and entries that could not be written whole.
    [[nodiscard]] int GetRefusedCount() const { return m_nRefused; }
    [[nodiscard]] int GetFailedCount() const { return m_nFailed; }

private:
    enum class EntryResult { Written, Kept, Refused, Failed };
    EntryResult ExtractCurrent(const std::string& strTarget);
    void CloseArchive();

    std::string m_strKeptFolder;
    void* m_hArchive = nullptr;
    int m_nResult = 0;
    int m_nRefused = 0;
    int m_nFailed = 0;
};

// Creates every level of the absolute `strPath` (GBK, '\\' or '/' separated) from
// the top down, passing over levels that exist or cannot be made. TRUE when the
// deepest level was created by this call (FALSE also when it existed before).
BOOL CreateFolderLevels(const std::string& strPath);
