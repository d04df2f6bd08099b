#pragma once

// ZIP archives made at test time, with the entry names, flags and Unix modes that
// packages made on Windows and on Unix carry.

#include <filesystem>
#include <string>
#include <vector>

struct TestZipEntry {
    std::string name;  // bytes as stored
    std::string data;
    bool bUtf8 = false;
    unsigned long unixMode = 0;  // 0: made on Windows
};

// Writes the archive; a failure is reported as a test failure.
void MakeTestZip(const std::filesystem::path& path, const std::vector<TestZipEntry>& entries);
// The bytes of such an archive, for serving it.
std::string MakeTestZipBytes(const std::vector<TestZipEntry>& entries);
