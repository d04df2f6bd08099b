#include "platform/fileio.h"

#include "support/tempfolder.h"

#include <fstream>
#include <gtest/gtest.h>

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
