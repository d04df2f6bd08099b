#pragma once

// Puts a downloaded speech or picture package in place. The package is unpacked into
// a folder of its own beside the target and moved into the target only when every
// entry was written, so that a broken or hostile package installs nothing and the
// files already in the target stay as they were.

#include <atomic>
#include <string>

class IProgressBar;

enum class InstallResult {
    Installed,
    NotAnArchive,    // not a ZIP archive, or one cut short
    UnsafeEntries,   // an entry would leave the target folder, or is a link
    Damaged,         // an entry could not be read back whole
    WriteFailed,     // the target folder could not be made or written
    Cancelled,
};

// strPackage and strTarget are GBK paths; the target must be absolute. The bar, if
// any, counts the entries; `abort`, once set, stops before anything is moved.
InstallResult InstallPackage(const std::string& strPackage, const std::string& strTarget, IProgressBar* pProgress,
                             const std::atomic<bool>& abort);
