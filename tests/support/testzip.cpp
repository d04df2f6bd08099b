/*
 * Builds ZIP archives with minizip, one deflated entry at a time, with the name flag and Unix mode
 * that each TestZipEntry asks for. MakeTestZipBytes writes the archive into a TempFolder and reads
 * it back. The folder is removed when the function returns.
 */
#include "support/testzip.h"

#include "support/tempfolder.h"

#include <gtest/gtest.h>
#include <minizip/zip.h>

#include <fstream>
#include <iterator>

void MakeTestZip(const std::filesystem::path& path, const std::vector<TestZipEntry>& entries)
{
    zipFile zf = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zf, nullptr);
    for (const TestZipEntry& e : entries) {
        zip_fileinfo info{};
        // The Unix mode goes in the high 16 bits of the external attributes.
        info.external_fa = e.unixMode << 16;
        // Host byte 3 (Unix) with version 20 is set only for a nonzero mode, so a mode of 0 reads
        // as made on Windows.
        const uLong madeBy = e.unixMode ? (3u << 8 | 20) : 20;
        // -MAX_WBITS gives the raw deflate stream that ZIP stores. Flag 0x800 is the
        // general-purpose bit that marks the name as UTF-8.
        ASSERT_EQ(zipOpenNewFileInZip4(zf, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 9, 0,
                                       -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr, 0, madeBy, e.bUtf8 ? 0x800 : 0),
                  ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(zf, e.data.data(), unsigned(e.data.size())), ZIP_OK);
        ASSERT_EQ(zipCloseFileInZip(zf), ZIP_OK);
    }
    ASSERT_EQ(zipClose(zf, nullptr), ZIP_OK);
}

std::string MakeTestZipBytes(const std::vector<TestZipEntry>& entries)
{
    TempFolder folder;
    const std::filesystem::path path = folder.Path() / "package.zip";
    MakeTestZip(path, entries);
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
