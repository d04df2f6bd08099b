#include "platform/fileio.h"

#include "support/tempfolder.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

TEST(FileIo, ChineseNamesAndWindowsSeparators)
{
    TempFolder dir;
    const std::string path = dir.Gbk() + "课程\\第一课.xml";
    ASSERT_TRUE(CreateFolders(dir.Gbk() + "课程"));
    ASSERT_TRUE(WriteFileAtomic(path, "content"));
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "\xE8\xAF\xBE\xE7\xA8\x8B" / "\xE7\xAC\xAC\xE4\xB8\x80\xE8\xAF\xBE.xml"));
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(path, bytes));
    EXPECT_EQ(bytes, "content");
}

TEST(FileIo, ExistingFilesOpenWhateverTheLetterCase)
{
    TempFolder dir;
    std::filesystem::create_directories(dir.Path() / "Skin" / "Common");
    std::ofstream(dir.Path() / "Skin" / "Common" / "BK.jpg") << "jpg";
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(dir.Gbk() + "SKIN\\common\\bk.JPG", bytes));
    EXPECT_EQ(bytes, "jpg");
    EXPECT_TRUE(FileExists(dir.Gbk() + "skin/COMMON/Bk.jpg"));
    EXPECT_TRUE(FolderExists(dir.Gbk() + "skin"));
    EXPECT_FALSE(FileExists(dir.Gbk() + "skin/common/missing.jpg"));
}

TEST(FileIo, AtomicWriteReplacesWholeAndLeavesNoTemporaries)
{
    TempFolder dir;
    const std::string path = dir.Gbk("data.xml");
    ASSERT_TRUE(WriteFileAtomic(path, std::string(100000, 'a')));
    ASSERT_TRUE(WriteFileAtomic(path, "short"));
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(path, bytes));
    EXPECT_EQ(bytes, "short");
    int entries = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.Path()))
        ++entries;
    EXPECT_EQ(entries, 1);
}

TEST(FileIo, FailuresAreReported)
{
    TempFolder dir;
    std::string bytes = "stale";
    EXPECT_FALSE(ReadWholeFile(dir.Gbk("none.txt"), bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(WriteFileAtomic(dir.Gbk("no/such/folder/file.txt"), "x"));
    EXPECT_FALSE(ReadWholeFile(dir.Gbk(), bytes));  // a folder is not a file
}

namespace {

// Mode bits and owner of a name, the name itself when it is a link.
struct Entry {
    bool bExists = false;
    bool bLink = false;
    bool bFolder = false;
    unsigned uid = 0;
    unsigned mode = 0;
};

Entry Look(const std::filesystem::path& path)
{
    struct stat st {};
    Entry entry;
    if (::lstat(path.c_str(), &st) != 0)
        return entry;
    entry.bExists = true;
    entry.bLink = S_ISLNK(st.st_mode);
    entry.bFolder = S_ISDIR(st.st_mode);
    entry.uid = st.st_uid;
    entry.mode = st.st_mode & 07777;
    return entry;
}

}  // namespace

// The user's temporary folder is one of the user's own in the system's temporary
// folder: made closed to others, and never a name someone else put there first.
TEST(FileIo, TheTemporaryFolderIsTheUsersOwnAndClosedToOthers)
{
    TempFolder system;
    TempFolder runtime;
    TempFolder elsewhere;
    ScopedEnv tmpdir("TMPDIR", system.Path().string());
    ScopedEnv runtimeDir("XDG_RUNTIME_DIR", runtime.Path().string());
    std::filesystem::permissions(runtime.Path(), std::filesystem::perms::owner_all);
    const std::filesystem::path own = system.Path() / ("korvane-" + std::to_string(::geteuid()));
    const std::string ownGbk = FromDiskPath(own) + "/";

    // Missing: made, closed to everyone else, and the same folder every time.
    ASSERT_EQ(UserTempFolder(), ownGbk);
    Entry entry = Look(own);
    EXPECT_TRUE(entry.bFolder);
    EXPECT_EQ(entry.uid, ::geteuid());
    EXPECT_EQ(entry.mode, 0700u);
    std::ofstream(own / "kept.wav") << "wav";
    EXPECT_EQ(UserTempFolder(), ownGbk);
    EXPECT_TRUE(std::filesystem::exists(own / "kept.wav"));
    // Taken away by a cleaner of the temporary folder: made again.
    std::filesystem::remove_all(own);
    EXPECT_EQ(UserTempFolder(), ownGbk);
    EXPECT_EQ(Look(own).mode, 0700u);
    std::filesystem::remove_all(own);

    // Names put there first by someone else are refused and left as they are; the
    // user's runtime folder serves instead.
    std::filesystem::permissions(elsewhere.Path(), std::filesystem::perms::owner_all);
    const bool bRoot = ::geteuid() == 0;
    const struct {
        const char* pWhat;
        std::function<void()> place;
        bool bNeedsRoot;
    } squatters[] = {
        {"a link to a closed folder", [&] { std::filesystem::create_directory_symlink(elsewhere.Path(), own); }, false},
        {"a link to nothing", [&] { std::filesystem::create_symlink(elsewhere.Path() / "none", own); }, false},
        {"a file", [&] { std::ofstream(own) << "x"; }, false},
        {"a folder others may enter", [&] {
             std::filesystem::create_directory(own);
             ::chmod(own.c_str(), 0755);
         }, false},
        {"a folder others may write to", [&] {
             std::filesystem::create_directory(own);
             ::chmod(own.c_str(), 0733);
         }, false},
        {"a closed folder of another user", [&] {
             std::filesystem::create_directory(own);
             ::chmod(own.c_str(), 0700);
             ASSERT_EQ(::chown(own.c_str(), 4321, 4321), 0);
         }, true},
    };
    for (const auto& squatter : squatters) {
        SCOPED_TRACE(squatter.pWhat);
        if (squatter.bNeedsRoot && !bRoot)
            continue;  // only root can give a folder away
        squatter.place();
        const Entry before = Look(own);
        EXPECT_EQ(UserTempFolder(), FromDiskPath(runtime.Path() / "korvane") + "/");
        EXPECT_EQ(Look(runtime.Path() / "korvane").mode, 0700u);
        const Entry after = Look(own);
        EXPECT_EQ(after.bLink, before.bLink);
        EXPECT_EQ(after.mode, before.mode);
        EXPECT_EQ(after.uid, before.uid);
        EXPECT_TRUE(std::filesystem::is_empty(elsewhere.Path())) << "nothing made through a link";

        // Without a runtime folder of the user's own there is no temporary folder.
        ::chmod(runtime.Path().c_str(), 0755);
        EXPECT_EQ(UserTempFolder(), "");
        ::chmod(runtime.Path().c_str(), 0700);
        {
            ScopedEnv noRuntime("XDG_RUNTIME_DIR", "");
            EXPECT_EQ(UserTempFolder(), "");
        }
        std::filesystem::remove_all(own);
    }
}
