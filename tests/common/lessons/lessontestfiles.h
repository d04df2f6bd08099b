#pragma once

// Files for the lesson and CSV tests: the fixture set, raw bytes, and a file that
// exists but cannot be read.

#include "platform/fileio.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

inline std::string LessonFixture(const std::string& name)
{
    return std::string(KORV_FIXTURES_DIR) + "/lessons/" + name;
}

inline std::string FileBytes(const std::string& gbkPath)
{
    std::string bytes;
    if (!ReadWholeFile(gbkPath, bytes))
        ADD_FAILURE() << "cannot read " << gbkPath;
    return bytes;
}

inline void WriteBytes(const std::string& gbkPath, const std::string& bytes)
{
    const std::filesystem::path disk = ToDiskPath(gbkPath);
    std::filesystem::create_directories(disk.parent_path());
    ASSERT_TRUE(WriteFileAtomic(gbkPath, bytes)) << gbkPath;
}

inline void CopyLessonFixture(const std::string& name, const std::string& gbkTarget)
{
    WriteBytes(gbkTarget, FileBytes(LessonFixture(name)));
}

// Bytes 0 to 255, each once.
inline std::string EveryByteValue()
{
    std::string bytes;
    for (int b = 0; b < 256; ++b)
        bytes += static_cast<char>(b);
    return bytes;
}

// Puts at the path a regular file that cannot be read: one without read permission,
// or, for root (whom permissions do not stop), a link to a kernel file that reports
// more bytes than it yields. False when neither can be made here.
inline bool MakeUnreadableFile(const std::string& gbkPath)
{
    const std::filesystem::path disk = ToDiskPath(gbkPath);
    std::error_code ec;
    std::filesystem::create_directories(disk.parent_path(), ec);
    if (::geteuid() != 0) {
        if (!WriteFileAtomic(gbkPath, "<Info/>\r\n"))
            return false;
        return ::chmod(disk.c_str(), 0) == 0;
    }
    for (const char* target : {"/sys/devices/system/cpu/online", "/sys/kernel/mm/transparent_hugepage/enabled"}) {
        struct stat info {};
        if (::stat(target, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 64) {
            std::filesystem::create_symlink(target, disk, ec);
            return !ec;
        }
    }
    return false;
}
