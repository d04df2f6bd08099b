#include "common/zip/zipextractor.h"

#include "common/progress/progressbar.h"
#include "common/audio/wavebytes.h"
#include "platform/fileio.h"
#include "platform/gbk.h"
#include "support/tempfolder.h"
#include "support/testzip.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace fs = std::filesystem;

namespace {

using Entry = TestZipEntry;

void MakeZip(const fs::path& path, const std::vector<Entry>& entries)
{
    MakeTestZip(path, entries);
}

// Rewrites the uncompressed size that the local and the central header of entry
// `name` declare.
void DeclareSize(const fs::path& path, const std::string& name, std::uint32_t nSize)
{
    std::string bytes = wavebytes::Load(path);
    for (std::size_t pos = 0; (pos = bytes.find("PK", pos)) != std::string::npos; ++pos) {
        const std::string sig = bytes.substr(pos, 4);
        const std::size_t nameAt = sig == "PK\3\4" ? pos + 30 : sig == "PK\1\2" ? pos + 46 : 0;
        if (nameAt && bytes.compare(nameAt, name.size(), name) == 0)
            bytes.replace(pos + (sig == "PK\3\4" ? 22 : 24), 4, wavebytes::Le(nSize, 4));
    }
    wavebytes::Save(path, bytes);
}

struct ProgressLog : IProgressBar {
    void SetRange(int a, int b) override { log.push_back("range " + std::to_string(a) + ".." + std::to_string(b)); }
    void SetPos(int n) override { log.push_back(std::to_string(n)); }
    void StepBy(int n) override { log.push_back("step " + std::to_string(n)); }
    std::vector<std::string> log;
};

// Every file and folder under `root`, relative, as UTF-8.
} // namespace

TEST(ZipExtract, UnpacksEveryEntryWithProgress)
{
    TempFolder tmp;
    const fs::path zip = tmp.Path() / "pack.zip";
    // "乗" is 0x81 0x5C in GBK: its trail byte is a backslash and must not split the name.
    MakeZip(zip, {{"Lesson.xml", "<Info/>"},
                  {"Audio/", ""},
                  {"Audio/01.mp3", std::string(5000, 'a')},
                  {"课程\\乗.txt", "gbk"},
                  {reinterpret_cast<const char*>(u8"Wörter/ü.txt"), "utf8", true}});
    // Only the first level of the target exists.
    const std::string target = tmp.Gbk("out/a/b");
    ProgressLog progress;
    ASSERT_TRUE(CZipExtractor().ExtractAll(FromDiskPath(zip), target, &progress));
    EXPECT_EQ(progress.log, (std::vector<std::string>{"range 0..5", "0", "1", "2", "3", "4", "5"}));
    std::string text;
    EXPECT_TRUE(ReadWholeFile(target + "/Lesson.xml", text));
    EXPECT_EQ(text, "<Info/>");
    EXPECT_TRUE(ReadWholeFile(target + "/Audio/01.mp3", text));
    EXPECT_EQ(text, std::string(5000, 'a'));
    EXPECT_TRUE(ReadWholeFile(target + "/课程/乗.txt", text));
    EXPECT_EQ(text, "gbk");
    EXPECT_EQ(wavebytes::Load(ToDiskPath(target) / fs::path(u8"Wörter/ü.txt")), "utf8");

    // Unpacking again over the same folder replaces the files in place.
    ASSERT_TRUE(CZipExtractor().ExtractAll(FromDiskPath(zip), target, nullptr));
    EXPECT_EQ(FolderTree(ToDiskPath(target)).size(), 7u);
}

TEST(ZipExtract, NamesThatLeaveTheFolderAndLinksAreSkipped)
{
    TempFolder tmp;
    const fs::path outside = tmp.Path() / "outside";
    fs::create_directories(outside);
    const fs::path target = tmp.Path() / "target";
    fs::create_directories(target);
    // A link already in the target must not carry an entry out of it.
    fs::create_directory_symlink(outside, target / "door");
    const fs::path zip = tmp.Path() / "evil.zip";
    MakeZip(zip, {{"../evil.txt", "x"},
                  {"/abs.txt", "x"},
                  {"\\abs2.txt", "x"},
                  {"C:\\drive.txt", "x"},
                  {"c:drive2.txt", "x"},
                  {"a/../../up.txt", "x"},
                  {"a\\..\\..\\up2.txt", "x"},
                  {"link", "../outside", false, 0120777},
                  {"door/through.txt", "x"},
                  {"ok/./fine.txt", "fine"}});
    ProgressLog progress;
    CZipExtractor extractor;
    ASSERT_TRUE(extractor.ExtractAll(FromDiskPath(zip), FromDiskPath(target), &progress));
    EXPECT_EQ(progress.log.back(), "10");
    // Every entry but the fine one was refused; none failed to be written.
    EXPECT_EQ(extractor.GetRefusedCount(), 9);
    EXPECT_EQ(extractor.GetFailedCount(), 0);
    EXPECT_EQ(FolderTree(target), (std::set<std::string>{"door", "ok", "ok/fine.txt"}));
    EXPECT_TRUE(fs::is_empty(outside));
    EXPECT_EQ(FolderTree(tmp.Path()), (std::set<std::string>{"outside", "target", "target/door", "target/ok", "target/ok/fine.txt", "evil.zip"}));
    EXPECT_FALSE(fs::exists("/abs.txt"));
}

TEST(ZipExtract, KeptFolderIsNeverWritten)
{
    TempFolder tmp;
    const fs::path target = tmp.Path() / "Word";
    // "自定义教材" in GBK, as a package made on Windows names it, and in UTF-8.
    const std::string strKept = "\xd7\xd4\xb6\xa8\xd2\xe5\xbd\xcc\xb2\xc4";
    const fs::path kept = target / GbkToUtf8(strKept);
    fs::create_directories(kept);
    std::ofstream(kept / "mine.wls") << "mine";
    const fs::path zip = tmp.Path() / "books.zip";
    MakeZip(zip, {{"WordList.xml", "<List/>"},
                  {strKept + "\\mine.wls", "theirs"},
                  {GbkToUtf8(strKept) + "/new.wls", "theirs", true},
                  {"Basic/" + GbkToUtf8(strKept) + "/deeper.wls", "fine", true}});
    CZipExtractor extractor;
    extractor.SetKeptFolder(strKept);
    ASSERT_TRUE(extractor.ExtractAll(FromDiskPath(zip), FromDiskPath(target), nullptr));
    // Leaving the kept folder alone is no refusal.
    EXPECT_EQ(extractor.GetRefusedCount() + extractor.GetFailedCount(), 0);
    std::string strMine;
    ASSERT_TRUE(ReadWholeFile(FromDiskPath(kept / "mine.wls"), strMine));
    EXPECT_EQ(strMine, "mine");
    EXPECT_FALSE(fs::exists(kept / "new.wls"));
    // Only the first level counts: the same name deeper down is an ordinary folder.
    EXPECT_TRUE(fs::exists(target / "Basic" / GbkToUtf8(strKept) / "deeper.wls"));
    EXPECT_TRUE(fs::exists(target / "WordList.xml"));
}

// Entries whose sizes lie: a huge claim is refused before anything is written, and
// data beyond the declared size is never kept; an older file of the name survives.
TEST(ZipExtract, EntriesWithFalseSizesFailAlone)
{
    TempFolder tmp;
    const fs::path zip = tmp.Path() / "bomb.zip";
    MakeZip(zip, {{"huge.bin", std::string(1000, 'h')},
                  {"keep.txt", std::string(1 << 20, '\0')},
                  {"good.txt", "good"}});
    DeclareSize(zip, "huge.bin", 0xFFFFFFF0u);
    DeclareSize(zip, "keep.txt", 1000);
    const fs::path target = tmp.Path() / "t";
    fs::create_directory(target);
    wavebytes::Save(target / "keep.txt", "old");
    CZipExtractor extractor;
    ASSERT_TRUE(extractor.ExtractAll(FromDiskPath(zip), FromDiskPath(target), nullptr));
    EXPECT_EQ(extractor.GetRefusedCount(), 1);  // the huge claim
    EXPECT_EQ(extractor.GetFailedCount(), 1);   // the entry longer than it says
    EXPECT_EQ(FolderTree(target), (std::set<std::string>{"keep.txt", "good.txt"}));
    EXPECT_EQ(wavebytes::Load(target / "keep.txt"), "old");
    EXPECT_EQ(wavebytes::Load(target / "good.txt"), "good");
}

TEST(ZipExtract, BrokenArchivesFailAndLeaveNoFolder)
{
    TempFolder tmp;
    MakeZip(tmp.Path() / "good.zip", {{"a.txt", "aaaa"}, {"b.txt", "bbbb"}});
    const std::string good = wavebytes::Load(tmp.Path() / "good.zip");
    std::string badDirectory = good;
    badDirectory.replace(badDirectory.find("PK\1\2"), 4, "XXXX");
    std::string badDirectoryOffset = good;
    const std::size_t end = badDirectoryOffset.find("PK\5\6");
    badDirectoryOffset.replace(end + 16, 4, wavebytes::Le(0x7FFFFFF0u, 4));
    struct Row {
        const char* name;
        std::string bytes;  // empty with bWrite false: no file at all
        bool bWrite;
    };
    const Row rows[] = {
        {"missing archive", "", false},
        {"zero bytes", "", true},
        {"not a zip", "just some text that is not an archive", true},
        {"cut in half", good.substr(0, good.size() / 2), true},
        {"directory record overwritten", badDirectory, true},
        {"directory offset beyond the file", badDirectoryOffset, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const fs::path zip = tmp.Path() / "bad.zip";
        fs::remove(zip);
        if (row.bWrite)
            wavebytes::Save(zip, row.bytes);
        ProgressLog progress;
        EXPECT_FALSE(CZipExtractor().ExtractAll(FromDiskPath(zip), tmp.Gbk("target"), &progress));
        EXPECT_FALSE(fs::exists(tmp.Path() / "target"));
    }
    EXPECT_FALSE(CZipExtractor().ExtractAll(FromDiskPath(tmp.Path() / "good.zip"), "", nullptr));
    EXPECT_FALSE(CZipExtractor().ExtractAll("", tmp.Gbk("target"), nullptr));
    // A relative folder would depend on where the process stands.
    EXPECT_FALSE(CZipExtractor().ExtractAll(FromDiskPath(tmp.Path() / "good.zip"), "korv-relative-target", nullptr));
    EXPECT_FALSE(fs::exists("korv-relative-target"));
    EXPECT_FALSE(CreateFolderLevels("korv-relative-target/sub"));
    EXPECT_FALSE(fs::exists("korv-relative-target"));
}

TEST(ZipExtract, EmptyArchiveEndsAtFullRange)
{
    TempFolder tmp;
    MakeZip(tmp.Path() / "empty.zip", {});
    ProgressLog progress;
    EXPECT_TRUE(CZipExtractor().ExtractAll(tmp.Gbk("empty.zip"), tmp.Gbk("t"), &progress));
    EXPECT_EQ(progress.log, (std::vector<std::string>{"range 0..0", "0"}));
    EXPECT_TRUE(fs::is_directory(tmp.Path() / "t"));
}

TEST(ZipCreateFolderLevels, CreatesMissingLevelsTopDown)
{
    TempFolder tmp;
    EXPECT_TRUE(CreateFolderLevels(tmp.Gbk("one\\two\\三")));
    EXPECT_TRUE(FolderExists(tmp.Gbk("one/two/三")));
    // The deepest level existed already.
    EXPECT_FALSE(CreateFolderLevels(tmp.Gbk("one/two/三/")));
    wavebytes::Save(tmp.Path() / "file", "x");
    EXPECT_FALSE(CreateFolderLevels(tmp.Gbk("file/sub")));
}
