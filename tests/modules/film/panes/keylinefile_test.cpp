/*
 * Tests the key-line mark file kept for each subtitle. KeyLinePath turns a subtitle path into an
 * XML file name under the app folder's Report/Media. ReadKeyLines writes that file when it is
 * absent, then copies each mark into the nData of the line with the same number. WriteKeyLine
 * changes one mark in the file. Each test reads the file back after writing, so the marks it
 * checks come from disk.
 */
#include "modules/film/panes/keylinefile.h"

#include "platform/fileio.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

namespace {

LyricLineMap ThreeLines()
{
    LyricLineMap lines;
    lines[1000] = LyricLine{1, 1000, 2000, "One", "一", 0};
    lines[3000] = LyricLine{2, 3000, 4000, "Two", "二", 0};
    lines[5000] = LyricLine{3, 5000, 6000, "Three", "三", 0};
    return lines;
}

TEST(LyricPaneKeyLines, EachSubtitleFolderHasItsOwnFile)
{
    const std::string strApp = "/opt/Korvane/";
    const std::string strA = KeyLinePath(strApp, "/films/one/Movie.en.srt");
    const std::string strB = KeyLinePath(strApp, "/films/two/Movie.en.srt");
    // Two subtitles with the same name in different folders must get different paths, so the
    // folder has to be part of the generated name.
    EXPECT_NE(strA, strB);
    for (const std::string& strPath : {strA, strB}) {
        // rfind(prefix, 0) == 0 is a starts-with check: the path must lie in Report/Media and
        // begin with the subtitle's stem followed by an underscore.
        EXPECT_EQ(strPath.rfind("/opt/Korvane/Report/Media/Movie.en_", 0), 0u) << strPath;
        EXPECT_EQ(strPath.substr(strPath.size() - 4), ".xml");
    }
    // The same file named the Windows way finds the same marks.
    EXPECT_EQ(KeyLinePath(strApp, "\\films\\one\\Movie.en.srt"), strA);
    EXPECT_EQ(KeyLinePath(strApp, "/films/one/Movie.en.srt"), strA);
}

TEST(LyricPaneKeyLines, MissingFileIsWrittenAndMarksReadBackByNumber)
{
    TempFolder folder;
    // Neither the file nor its folders exist yet; ReadKeyLines is expected to create them.
    const std::string strPath = folder.Gbk("Report/Media/Movie_00000000.xml");
    LyricLineMap lines = ThreeLines();
    ReadKeyLines(strPath, lines);
    std::string strText;
    ASSERT_TRUE(ReadWholeFile(strPath, strText));
    // The new file has one element per line, named Index plus the line number, each with V="0".
    EXPECT_NE(strText.find("<Index1 V=\"0\"/>"), std::string::npos) << strText;
    EXPECT_NE(strText.find("<Index3 V=\"0\"/>"), std::string::npos) << strText;

    ASSERT_TRUE(WriteKeyLine(strPath, 3, true));
    ASSERT_TRUE(ReadWholeFile(strPath, strText));
    EXPECT_NE(strText.find("<Index3 V=\"1\"/>"), std::string::npos) << strText;
    // Fresh lines, so the check cannot pass on nData left over from the earlier read.
    lines = ThreeLines();
    ReadKeyLines(strPath, lines);
    EXPECT_EQ(lines[1000].nData, 0);
    EXPECT_EQ(lines[5000].nData, 1);
}

TEST(LyricPaneKeyLines, FilesWithoutARootAndMissingElementsAreRead)
{
    TempFolder folder;
    const std::string strPath = folder.Gbk("marks.xml");
    // As the program wrote it on Windows: no enclosing element, line 2 never written.
    ASSERT_TRUE(WriteFileAtomic(strPath, "<Index1 V=\"1\"/>\r\n<Index3 V=\"1\"/>\r\n"));
    LyricLineMap lines = ThreeLines();
    ReadKeyLines(strPath, lines);
    EXPECT_EQ(lines[1000].nData, 1);
    // A line with no element in the file reads as 0; it does not make the read fail.
    EXPECT_EQ(lines[3000].nData, 0);
    EXPECT_EQ(lines[5000].nData, 1);

    ASSERT_TRUE(WriteKeyLine(strPath, 2, true));
    lines = ThreeLines();
    ReadKeyLines(strPath, lines);
    EXPECT_EQ(lines[3000].nData, 1);
}

}  // namespace
