/*
 * Tests CFolderUtil's folder creation, deletion and listing inside a scratch TempFolder, whose Gbk
 * method turns a relative name into the path passed to the utility. Each test builds its tree with
 * the platform file helpers (CreateFolders, WriteFileAtomic). It then checks the return code
 * against the CFolderUtil::ERR_ constants and checks what is left on disk. Table rows each get a
 * fresh CFolderUtil, so GetLastError reflects only that row's call.
 */
#include "uikit/controls/folderutil.h"

#include "platform/fileio.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(FolderUtil, CreateFolder)
{
    TempFolder tmp;
    // The folder is made before the table so both existing-folder rows find it: unforced creation
    // reports ERR_EXISTS, forced creation reports ERR_CREATE.
    ASSERT_TRUE(CreateFolders(tmp.Gbk("exists")));
    struct Row {
        const char* name;
        std::string path;
        int force;
        char result;
        const char* created;  // relative folder that must exist afterwards, or ""
    };
    const Row rows[] = {
        {"new levels", tmp.Gbk("a/b/c"), 0, 0, "a/b/c"},
        {"doubled backslash", tmp.Gbk("d\\\\e"), 0, 0, "d/e"},
        {"doubled slash", tmp.Gbk("f//g"), 0, 0, "f/g"},
        {"existing, not forced", tmp.Gbk("exists"), 0, CFolderUtil::ERR_EXISTS, "exists"},
        {"existing, forced", tmp.Gbk("exists"), 1, CFolderUtil::ERR_CREATE, "exists"},
        {"empty path", "", 0, CFolderUtil::ERR_CREATE, ""},
        {"relative path", "relative/dir", 0, CFolderUtil::ERR_CREATE, ""},
        {"Chinese name", tmp.Gbk("词库/新建"), 0, 0, "词库/新建"},
    };
    const fs::path cwd = fs::current_path();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CFolderUtil util;
        EXPECT_EQ(util.CreateFolder(row.path, row.force), row.result);
        EXPECT_EQ(util.GetLastError(), row.result);
        // Rows with an empty created name check no folder; "d\\\\e" is the C literal for a doubled
        // backslash, which must still yield the two levels d/e.
        if (*row.created) {
            EXPECT_TRUE(FolderExists(tmp.Gbk(row.created)));
        }
        EXPECT_EQ(fs::current_path(), cwd);
    }
    EXPECT_FALSE(fs::exists(cwd / "relative"));
}

TEST(FolderUtil, DeleteFolderRemovesTheTree)
{
    TempFolder tmp;
    ASSERT_TRUE(CreateFolders(tmp.Gbk("tree/sub/deeper")));
    ASSERT_TRUE(WriteFileAtomic(tmp.Gbk("tree/a.txt"), "a"));
    ASSERT_TRUE(WriteFileAtomic(tmp.Gbk("tree/sub/deeper/b.txt"), "b"));
    ASSERT_TRUE(CreateFolders(tmp.Gbk("outside")));
    ASSERT_TRUE(WriteFileAtomic(tmp.Gbk("outside/keep.txt"), "k"));
    // The link inside tree points at outside, so deleting tree must remove the link itself and
    // leave keep.txt in place.
    fs::create_directory_symlink(tmp.Path() / "outside", tmp.Path() / "tree/link");

    CFolderUtil util;
    EXPECT_EQ(util.DeleteFolder(tmp.Gbk("tree")), 0);
    EXPECT_FALSE(FolderExists(tmp.Gbk("tree")));
    EXPECT_TRUE(FileExists(tmp.Gbk("outside/keep.txt"))) << "a link is never followed";
    // Deleting the same tree a second time finds nothing and reports ERR_NOT_FOUND.
    EXPECT_EQ(util.DeleteFolder(tmp.Gbk("tree")), CFolderUtil::ERR_NOT_FOUND);
}

TEST(FolderUtil, DeleteFolderKeepsAFolderWithAReadOnlyFile)
{
    TempFolder tmp;
    ASSERT_TRUE(CreateFolders(tmp.Gbk("ro")));
    ASSERT_TRUE(WriteFileAtomic(tmp.Gbk("ro/locked.txt"), "x"));
    // Owner-read only makes the file read-only, which must make DeleteFolder fail with ERR_DELETE
    // and keep the file.
    fs::permissions(tmp.Path() / "ro/locked.txt", fs::perms::owner_read);
    CFolderUtil util;
    EXPECT_EQ(util.DeleteFolder(tmp.Gbk("ro")), CFolderUtil::ERR_DELETE);
    EXPECT_TRUE(FileExists(tmp.Gbk("ro/locked.txt")));
    // Full owner permissions are restored before TempFolder goes out of scope.
    fs::permissions(tmp.Path() / "ro/locked.txt", fs::perms::owner_all);
}

TEST(FolderUtil, ListFiles)
{
    TempFolder tmp;
    ASSERT_TRUE(CreateFolders(tmp.Gbk("root/sub")));
    for (const char* name : {"root/b.xml", "root/a.xml.bak", "root/c.txt", "root/sub/d.xml", "root/.hidden.xml"})
        ASSERT_TRUE(WriteFileAtomic(tmp.Gbk(name), "x"));
    const std::string root = tmp.Gbk("root");
    struct Row {
        const char* name;
        const char* pattern;
        bool recurse;
        std::vector<std::string> expected;
    };
    // ".xml" also matches a.xml.bak, so the pattern is not a suffix test; .hidden.xml never
    // appears, results come back sorted, "*.*" adds the sub folder, and the empty pattern lists
    // files only.
    const Row rows[] = {
        {"xml in all levels", ".xml", true, {root + "/a.xml.bak", root + "/b.xml", root + "/sub/d.xml"}},
        {"xml in one level", ".xml", false, {root + "/a.xml.bak", root + "/b.xml"}},
        {"everything, folders too", "*.*", false, {root + "/a.xml.bak", root + "/b.xml", root + "/c.txt", root + "/sub"}},
        {"empty pattern", "", true, {root + "/a.xml.bak", root + "/b.xml", root + "/c.txt", root + "/sub/d.xml"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CFolderUtil util;
        std::vector<std::string> list;
        EXPECT_EQ(util.ListFiles(row.pattern, root, list, row.recurse), 0);
        EXPECT_EQ(list, row.expected);
    }
    CFolderUtil util;
    std::vector<std::string> list;
    // A missing root reports ERR_NOT_FOUND and leaves the output vector empty.
    EXPECT_EQ(util.ListFiles(".xml", tmp.Gbk("missing"), list, true), CFolderUtil::ERR_NOT_FOUND);
    EXPECT_TRUE(list.empty());
}
