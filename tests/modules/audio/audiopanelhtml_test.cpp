/*
 * Tests for the functions that turn subtitle lines into the listening panel's HTML, scale its
 * pictures and export an LRC file. Line and Styles build the inputs, each TEST feeds them to one
 * function and searches the returned string or written file for expected fragments. Only the LRC
 * test touches the disk, in a TempFolder that is removed afterwards.
 */
#include "modules/audio/panel/audiopanelhtml.h"

#include "platform/fileio.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// Builds a LyricLine from its number, start and end in milliseconds and its two texts, so a test
// case fits on one line.
LyricLine Line(int nNumber, int nStart, int nEnd, const char* pszEnglish, const char* pszChinese)
{
    LyricLine line;
    line.nNumber = nNumber;
    line.nStart = nStart;
    line.nEnd = nEnd;
    line.strEnglish = pszEnglish;
    line.strChinese = pszChinese;
    return line;
}

// The styles most tests share; the Chinese colour 16711680 is 0xFF0000.
AudioTextStyles Styles()
{
    return BuildAudioStyles({"Arial", 16, 400, 0}, {"宋体", 16, 400, 16711680});
}

}  // namespace

TEST(AudioPanelHtml, StylesCarryColourSizeFaceWeightAndLineHeight)
{
    // The expectations fit a line height of one and a half times the absolute size, truncated: 16
    // gives 24px and -15 gives 22px. Only the Chinese style gets margin-top, and 16711680 comes
    // out as #0000ff, so the colour's bytes are written in reverse order.
    const AudioTextStyles styles = BuildAudioStyles({"Arial", 16, 400, 0}, {"宋体", -15, 700, 16711680});
    EXPECT_EQ(styles.strEnglish,
              "color:#000000; font-size:16px; font-family:Arial; font-weight:400; line-height:24px; text-indent:2em;");
    EXPECT_EQ(styles.strChinese, "color:#0000ff; font-size:-15px; font-family:宋体; font-weight:700; "
                                 "line-height:22px; text-indent:2em; margin-top:6px;");
}

TEST(AudioPanelHtml, SubtitleTextIsEscapedBeforeItEntersThePanel)
{
    // The texts carry <, >, & and ", each of which must come out as an entity.
    const LyricLine line = Line(3, 1000, 2000, "<img src=x onerror=alert(1)> & \"you\"", "<b>粗体</b>");
    const std::string strHtml = AudioLineHtml(line, Styles(), 1);
    EXPECT_EQ(strHtml.find("<img src=x"), std::string::npos);
    EXPECT_EQ(strHtml.find("<b>"), std::string::npos);
    EXPECT_NE(strHtml.find("&lt;img src=x onerror=alert(1)&gt; &amp; &quot;you&quot;"), std::string::npos);
    EXPECT_NE(strHtml.find("&lt;b&gt;粗体&lt;/b&gt;"), std::string::npos);
}

TEST(AudioPanelHtml, ALineBlockFollowsTheLanguageMode)
{
    const LyricLine line = Line(7, 1000, 2000, "Hello.", "你好。");
    struct Case {
        int nMode;
        bool bChineseShown;
        const char* pszChineseLink;
    } cases[] = {{0, false, "app:ShowChinese7"}, {1, true, "app:HideChinese7"}};
    for (const Case& c : cases) {
        const std::string strHtml = AudioLineHtml(line, Styles(), c.nMode);
        EXPECT_EQ(strHtml.find("你好。") != std::string::npos, c.bChineseShown) << c.nMode;
        EXPECT_NE(strHtml.find(c.pszChineseLink), std::string::npos) << c.nMode;
        for (const char* pszPart : {"id=\"SubTitle7\"", "id=\"English7\"", "id=\"Chinese7\"", "app:SkipToIndex7",
                                    "app:Repeat7", "app:ListenRead7", "background-color:#FFFFDE;"})
            EXPECT_NE(strHtml.find(pszPart), std::string::npos) << pszPart;
    }
    // A highlighted English span takes a different background from the one the plain line block
    // carries.
    EXPECT_NE(AudioEnglishSpan(line, Styles(), true).find("background-color:#FFFF00;"), std::string::npos);
    EXPECT_NE(AudioRepeatLink(7, true).find("循环播放"), std::string::npos);
    EXPECT_NE(AudioStopRepeatLink(7).find("app:StopRepeat7"), std::string::npos);
}

TEST(AudioPanelHtml, PicturesAreScaledToThePane)
{
    struct Case {
        int nWidth, nHeight, nExpectedWidth, nExpectedHeight;
    } cases[] = {
        {640, 480, 320, 240}, {300, 600, 140, 280}, {200, 100, 200, 100}, {280, 280, 280, 280},
        {400, 400, 280, 280}, {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        int nWidth = c.nWidth, nHeight = c.nHeight;
        ScaleAudioPicture(nWidth, nHeight);
        EXPECT_EQ(nWidth, c.nExpectedWidth) << c.nWidth << "x" << c.nHeight;
        EXPECT_EQ(nHeight, c.nExpectedHeight) << c.nWidth << "x" << c.nHeight;
    }
}

TEST(AudioPanelHtml, TheLrcExportGivesEnglishAtTheStartAndChineseAtTheEnd)
{
    TempFolder folder;
    LyricLineMap lines;
    // The English has surrounding spaces, which the export trims.
    lines[1500] = Line(1, 1500, 4250, "  First line. ", "第一句");
    lines[65000] = Line(2, 65000, 0, "Last line.", "最后一句");
    const std::string strPath = folder.Gbk("lesson.lrc");
    ASSERT_TRUE(WriteAudioLrc(lines, strPath));
    std::ifstream in(ToDiskPath(strPath), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string strText = text.str();
    // The file opens with a header at time zero, and each written line ends in CR LF.
    EXPECT_EQ(strText.rfind("[00:00.000]Korvane", 0), 0u);
    for (const char* pszLine : {"[00:01.500]First line.\r\n", "[00:04.250]第一句\r\n", "[01:05.000]Last line.\r\n",
                                "[01:01:05.000]最后一句\r\n"})
        EXPECT_NE(strText.find(pszLine), std::string::npos) << pszLine;
    // A path in a folder that doesn't exist makes the write fail instead of creating the folder.
    EXPECT_FALSE(WriteAudioLrc(lines, folder.Gbk("missing/folder/x.lrc")));
}
