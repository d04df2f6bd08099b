#include "common/subtitles/lrcwriter.h"

#include "common/subtitles/medialyricfile.h"
#include "platform/fileio.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(LrcWriter, WritesTagsAndTimeLinesWithCrLf)
{
    TempFolder tmp;
    const std::string strPath = tmp.Gbk("单词.lrc");
    CLrcTextFile file;
    ASSERT_TRUE(WriteLrcOpen(strPath, file));
    WriteLrcTag(file, "ti", "第1课");
    WriteLrcLine(file, "cat", 0.0);
    WriteLrcLine(file, "", 0.8);
    WriteLrcLine(file, "n. 猫", 1.8);
    // Rounding of the two decimals carries into the seconds and minutes.
    WriteLrcLine(file, "late", 59.999);
    // From an hour on the hours come first.
    WriteLrcLine(file, "long", 3725.5);
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(ReadBytes(ToDiskPath(strPath)),
              "[ti:第1课]\r\n[00:00.00]cat\r\n[00:00.80]\r\n[00:01.80]n. 猫\r\n[01:00.00]late\r\n[01:02:05.50]long\r\n");
}

TEST(LrcWriter, EachLineOnDiskAsAPlayerReadsIt)
{
    const struct {
        const char* pszName;
        bool bTag;
        std::string strText;  // tag value for a tag line
        double dSeconds;
        std::string strOnDisk;
    } rows[] = {
        {"tag", true, "Lesson 1", 0, "[ti:Lesson 1]\r\n"},
        {"start", false, "Hello.", 0, "[00:00.00]Hello.\r\n"},
        {"minutes", false, "x", 61.5, "[01:01.50]x\r\n"},
        // Rounding carries into the hours, never leaving 59 seconds behind.
        {"hour carry", false, "x", 3599.999, "[01:00:00.00]x\r\n"},
        {"minute carry", false, "x", 59.999, "[01:00.00]x\r\n"},
        {"empty text", false, "", 2, "[00:02.00]\r\n"},
        // Written as it stands: blanks kept, markup not escaped, a line feed inside the
        // text splits the line in two, each ending in CR LF as text mode writes it.
        {"raw text", false, " <b>a&b</b> ", 1, "[00:01.00] <b>a&b</b> \r\n"},
        {"line feed", false, "one\ntwo", 1, "[00:01.00]one\r\ntwo\r\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszName);
        TempFolder tmp;
        const std::string strPath = tmp.Gbk("row.lrc");
        CLrcTextFile file;
        ASSERT_TRUE(WriteLrcOpen(strPath, file));
        EXPECT_TRUE(row.bTag ? WriteLrcTag(file, "ti", row.strText) : WriteLrcLine(file, row.strText, row.dSeconds));
        ASSERT_TRUE(file.Close());
        EXPECT_EQ(ReadBytes(ToDiskPath(strPath)), row.strOnDisk);
    }
}

TEST(LrcWriter, OpeningEmptiesAnOldFile)
{
    TempFolder tmp;
    const std::string strPath = tmp.Gbk("a.lrc");
    {
        std::ofstream old(ToDiskPath(strPath), std::ios::binary);
        old << "[00:09.00]old line that must go\r\n";
    }
    CLrcTextFile file;
    ASSERT_TRUE(WriteLrcOpen(strPath, file));
    WriteLrcLine(file, "new", 1.25);
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(ReadBytes(ToDiskPath(strPath)), "[00:01.25]new\r\n");
}

TEST(LrcWriter, ReadsBackThroughTheLyricReader)
{
    TempFolder tmp;
    const std::string strPath = tmp.Gbk("back.lrc");
    CLrcTextFile file;
    ASSERT_TRUE(WriteLrcOpen(strPath, file));
    WriteLrcTag(file, "ar", "Korvane");
    WriteLrcLine(file, "apple", 0.0);
    WriteLrcLine(file, "", 0.63);
    WriteLrcLine(file, "n. 苹果", 1.63);
    WriteLrcLine(file, "", 2.91);
    ASSERT_TRUE(file.Close());

    CMediaLyricFile lyric;
    ASSERT_EQ(lyric.Load(strPath), 1);
    std::vector<std::pair<int, std::string>> lines;
    for (const auto& [nStart, line] : lyric.m_mapLines)
        lines.emplace_back(nStart, line.strEnglish + line.strChinese);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], (std::pair<int, std::string>{0, "apple"}));
    EXPECT_EQ(lines[1].first, 1630);
}

TEST(LrcWriter, FailuresAreReported)
{
    TempFolder tmp;
    CLrcTextFile missing;
    EXPECT_FALSE(WriteLrcOpen(tmp.Gbk("no such folder/a.lrc"), missing));
    EXPECT_FALSE(std::filesystem::exists(ToDiskPath(tmp.Gbk("no such folder"))));
    WriteLrcLine(missing, "ignored", 1.0);  // nothing open: nothing happens

    // A full disk shows when the file is closed, not as a quietly short file.
    CLrcTextFile full;
    ASSERT_TRUE(WriteLrcOpen("/dev/full", full));
    for (int i = 0; i < 2000; ++i)
        WriteLrcLine(full, "a line of the lyric file that does not fit", i);
    EXPECT_FALSE(full.Close());
}

}  // namespace
