/*
 * Tests the installer's mode parsing and InstallPackage. The IngestraInstall fixture makes a
 * target folder Speech/us holding old.mp3 and same.mp3, writes a zip into the temporary folder and
 * installs it with an abort flag. A good package merges into the target, replacing files of the
 * same name and keeping the others. Hostile, broken, damaged, aborted or relatively addressed
 * installs must report their own result and leave the target as it was. ExpectUntouched checks the
 * target's files and contents, and that no other folder remains beside it under Speech.
 */
#include "tools/ingestra/ingestraapp.h"
#include "tools/ingestra/packageinstaller.h"

#include "platform/fileio.h"
#include "support/tempfolder.h"
#include "support/testzip.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace fs = std::filesystem;

namespace {

// Reads the whole file as raw bytes; a missing file gives an empty string.
std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Empty input gives -1; leading blanks and a plus sign are accepted, trailing text is ignored,
// negatives pass through and 99999999999 clamps to 2147483647.
TEST(IngestraCommandLine, ReadAsOneDecimalNumber)
{
    const struct {
        const char* line;
        int mode;
    } cases[] = {
        {"", -1}, {"0", 0}, {"1", 1}, {"2", 2}, {"  2", 2}, {"+1", 1}, {"1x", 1},
        {"x", 0},  // no digits: the American speech package, as the original did
        {"7", 7}, {"-3", -3}, {"99999999999", 2147483647},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseIngestraMode(c.line), c.mode) << '"' << c.line << '"';
}

class IngestraInstall : public ::testing::Test {
protected:
    // The two files let each test tell a merge (same.mp3 replaced, old.mp3 kept) from an untouched
    // target.
    IngestraInstall()
    {
        fs::create_directories(m_target);
        std::ofstream(m_target / "old.mp3") << "old";
        std::ofstream(m_target / "same.mp3") << "before";
    }

    InstallResult Install(const std::vector<TestZipEntry>& entries)
    {
        MakeTestZip(m_package, entries);
        return Install();
    }
    // Installs whatever bytes are in m_package, so a test can write a raw or damaged file there
    // first.
    InstallResult Install()
    {
        return InstallPackage(FromDiskPath(m_package), FromDiskPath(m_target), nullptr, m_abort);
    }
    // The target holds exactly what it held before, and nothing else appeared.
    void ExpectUntouched()
    {
        EXPECT_EQ(FolderTree(m_target), (std::set<std::string>{"old.mp3", "same.mp3"}));
        EXPECT_EQ(Read(m_target / "same.mp3"), "before");
        EXPECT_EQ(FolderTree(m_folder.Path() / "Speech"), (std::set<std::string>{"us", "us/old.mp3", "us/same.mp3"}));
    }

    TempFolder m_folder;
    // Members are initialised in declaration order, so m_folder must stay declared above these two
    // paths.
    fs::path m_target = m_folder.Path() / "Speech" / "us";
    fs::path m_package = m_folder.Path() / "package.zip";
    std::atomic<bool> m_abort{false};
};

TEST_F(IngestraInstall, WholePackageJoinsWhatIsThere)
{
    // The entry "b/" is a folder entry and yields the empty folder b.
    ASSERT_EQ(Install({{"a/apple.mp3", "apple"}, {"same.mp3", "after"}, {"b/", ""}}), InstallResult::Installed);
    EXPECT_EQ(FolderTree(m_target), (std::set<std::string>{"a", "a/apple.mp3", "b", "old.mp3", "same.mp3"}));
    EXPECT_EQ(Read(m_target / "same.mp3"), "after");
    EXPECT_EQ(Read(m_target / "a" / "apple.mp3"), "apple");
    // The unpacking folder is gone.
    EXPECT_EQ(FolderTree(m_folder.Path() / "Speech"), (std::set<std::string>{"us", "us/a", "us/a/apple.mp3", "us/b",
                                                                         "us/old.mp3", "us/same.mp3"}));
}

TEST_F(IngestraInstall, MissingTargetFolderIsMade)
{
    // Points the target at a folder that does not exist yet; the fixture's files stay in
    // Speech/us.
    m_target = m_folder.Path() / "Word" / "Image";
    ASSERT_EQ(Install({{"apple.jpg", "jpg"}}), InstallResult::Installed);
    EXPECT_EQ(FolderTree(m_folder.Path() / "Word"), (std::set<std::string>{"Image", "Image/apple.jpg"}));
}

TEST_F(IngestraInstall, HostileOrBrokenPackagesInstallNothing)
{
    // A real zip whose 5000-byte entry makes its first half end inside the data, so the cut copy
    // lacks the central directory at the end.
    const std::string whole = [] {
        TempFolder tmp;
        MakeTestZip(tmp.Path() / "p.zip", {{"a.mp3", std::string(5000, 'a')}, {"b.mp3", "b"}});
        return Read(tmp.Path() / "p.zip");
    }();
    const struct {
        const char* what;
        std::string bytes;
        InstallResult result;
    } cases[] = {
        {"climbs out", MakeTestZipBytes({{"fine.mp3", "x"}, {"../evil.mp3", "x"}}), InstallResult::UnsafeEntries},
        {"climbs out later", MakeTestZipBytes({{"a/fine.mp3", "x"}, {"a/../../evil.mp3", "x"}}),
         InstallResult::UnsafeEntries},
        {"absolute", MakeTestZipBytes({{"fine.mp3", "x"}, {"/tmp/evil.mp3", "x"}}), InstallResult::UnsafeEntries},
        {"drive", MakeTestZipBytes({{"C:\\evil.mp3", "x"}}), InstallResult::UnsafeEntries},
        {"link", MakeTestZipBytes({{"fine.mp3", "x"}, {"link", "/etc", false, 0120777}}), InstallResult::UnsafeEntries},
        {"web page", "<html><body>Not here</body></html>", InstallResult::NotAnArchive},
        {"empty file", "", InstallResult::NotAnArchive},
        {"cut short", whole.substr(0, whole.size() / 2), InstallResult::NotAnArchive},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case overwrites the package with its raw bytes, truncating the previous case's
        // file.
        std::ofstream(m_package, std::ios::binary | std::ios::trunc) << c.bytes;
        EXPECT_EQ(Install(), c.result);
        ExpectUntouched();
        // Beyond the result, no escaping entry may have landed beside the fixture folder or in
        // /tmp.
        EXPECT_FALSE(fs::exists(m_folder.Path() / "evil.mp3"));
        EXPECT_FALSE(fs::exists("/tmp/evil.mp3"));
    }
}

TEST_F(IngestraInstall, DamagedEntryInstallsNothing)
{
    MakeTestZip(m_package, {{"good.mp3", "good"}, {"bad.mp3", std::string(4000, 'z')}});
    // Spoil the stored checksum of the second entry in both of its headers.
    std::string bytes = Read(m_package);
    // Walks every "PK" in the file: a local header has its name at offset 30 and its CRC-32 at 14,
    // a central header at 46 and 16. Any other "PK" gives nameAt 0 and is skipped; XOR with 0x5A
    // makes both stored checksums disagree with the data.
    for (std::size_t pos = 0; (pos = bytes.find("PK", pos)) != std::string::npos; ++pos) {
        const std::string sig = bytes.substr(pos, 4);
        const std::size_t nameAt = sig == "PK\3\4" ? pos + 30 : sig == "PK\1\2" ? pos + 46 : 0;
        if (nameAt && bytes.compare(nameAt, 7, "bad.mp3") == 0)
            bytes[pos + (sig == "PK\3\4" ? 14 : 16)] ^= 0x5A;
    }
    std::ofstream(m_package, std::ios::binary | std::ios::trunc) << bytes;
    EXPECT_EQ(Install(), InstallResult::Damaged);
    ExpectUntouched();
}

TEST_F(IngestraInstall, AbortStopsBeforeAnythingIsMoved)
{
    // The flag is set before the call, so the installer reports Cancelled without changing the
    // target.
    m_abort = true;
    EXPECT_EQ(Install({{"new.mp3", "new"}}), InstallResult::Cancelled);
    ExpectUntouched();
}

TEST_F(IngestraInstall, RelativeTargetIsRefused)
{
    MakeTestZip(m_package, {{"new.mp3", "new"}});
    // A plain relative path is passed in place of FromDiskPath; nothing may be made under the
    // working folder.
    EXPECT_EQ(InstallPackage(FromDiskPath(m_package), "Word/Image", nullptr, m_abort), InstallResult::WriteFailed);
    EXPECT_FALSE(fs::exists("Word"));
}

}  // namespace
