/*
 * Checks the text functions that turn subtitle lines into HTML for the film's panes. Subtitle text
 * is escaped, cut to a fixed length, and may keep only a few formatting tags, which are always
 * closed. The tests also cover the style string built from a font record, the width of the
 * line-number column in the all-subtitles list, the HTML block for each line, and the plain-text
 * export of all lines or only the key lines.
 */
#include "modules/film/panes/filmpanehtml.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// One parameter row: a name for the generated test, the subtitle text passed in, and the HTML
// expected back.
struct TextCase {
    const char* pszName;
    std::string strText;
    std::string strHtml;
};

// Lets gtest print a failing row by its name instead of dumping its bytes.
void PrintTo(const TextCase& c, std::ostream* pOut)
{
    *pOut << c.pszName;
}

class LyricPaneText : public ::testing::TestWithParam<TextCase> {};

TEST_P(LyricPaneText, OnlyHarmlessFormattingSurvivesAndEveryTagIsClosed)
{
    EXPECT_EQ(SubtitleTextHtml(GetParam().strText), GetParam().strHtml);
}

// The last argument names each instance after its pszName, so every name must be unique and made
// only of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Subtitles, LyricPaneText,
    ::testing::Values(
        // Plain text, Chinese included, passes; markup characters are escaped.
        TextCase{"Plain", "I'm \"fine\" & you?", "I&#39;m &quot;fine&quot; &amp; you?"},
        TextCase{"Chinese", "你好，世界！", "你好，世界！"},
        TextCase{"Comparison", "3 < 5 > 4", "3 &lt; 5 &gt; 4"},
        // Hostile markup shows as text.
        TextCase{"Script", "<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
        TextCase{"Handler", "<img src=x onerror=alert(1)>", "&lt;img src=x onerror=alert(1)&gt;"},
        TextCase{"AppLink", "<a href=\"app:Quit\">go</a>", "&lt;a href=&quot;app:Quit&quot;&gt;go&lt;/a&gt;"},
        TextCase{"HandlerOnKeptTag", "<b onclick=\"x()\">hi</b>", "&lt;b onclick=&quot;x()&quot;&gt;hi"},
        // Kept tags, lower-cased, closed and nested properly.
        TextCase{"Italic", "<I>Hello</I> there", "<i>Hello</i> there"},
        TextCase{"LeftOpen", "<b><u>bold", "<b><u>bold</u></b>"},
        TextCase{"StrayClose", "</i>word</font>", "word"},
        TextCase{"Crossed", "<b><i>x</b>y</i>", "<b><i>x</i></b>y"},
        TextCase{"FontColour", "<font color=\"#FF0000\">red</font>", "<font color=\"#ff0000\">red</font>"},
        TextCase{"FontName", "<font color=red face=\"Arial\">red", "<font color=\"red\">red</font>"},
        TextCase{"FontScriptColour", "<font color=\"javascript:x\">a</font>", "<font>a</font>"},
        TextCase{"FontHandler", "<font onmouseover=\"x()\">a</font>", "<font>a</font>"},
        TextCase{"Unclosed", "a <b", "a &lt;b"}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.pszName); });

// A megabyte of input shows that the cut is measured on the source text, so the result stays
// bounded even when each character grows on escaping.
TEST(LyricPaneText, LongHostileLinesStayTextAndAreCut)
{
    // A megabyte of '<' with no '>' anywhere: escaped, and cut to what a line can show.
    const std::string strHtml = SubtitleTextHtml(std::string(1 << 20, '<'));
    // Each '<' becomes "&lt;", four bytes, so kLongestShownText source characters give four times
    // as many bytes, plus the cut mark.
    EXPECT_EQ(strHtml.size(), kLongestShownText * 4 + std::string("……").size());
    EXPECT_EQ(strHtml.find('<'), std::string::npos);

    // Tags left open in the part shown are closed before the cut mark.
    std::string strTags;
    for (int i = 0; i < 100000; ++i)
        strTags += "<b>";
    const std::string strClosed = SubtitleTextHtml(strTags);
    // The input holds 100 000 opening "<b>" tags and no closing ones, so the kept part ends with
    // generated closing tags placed just before the cut mark.
    EXPECT_EQ(strClosed.substr(strClosed.size() - 8 - std::string("……").size()), "</b></b>……");

    // The cut never splits a Chinese character: "一" is two bytes, one byte is left over.
    std::string strChinese = "x";
    // The text is "x" followed by two-byte characters, so it has an odd byte count. The cut stops
    // one byte short of kLongestShownText so that the last character stays whole.
    while (strChinese.size() < kLongestShownText + 10)
        strChinese += "一";
    const std::string strCut = SubtitleTextHtml(strChinese);
    EXPECT_EQ(strCut.size(), kLongestShownText - 1 + std::string("……").size());
    EXPECT_EQ(strCut.substr(strCut.size() - 6), "一……");
}

TEST(LyricPaneText, SpansAreClosedAndStylesFollowTheFontRecord)
{
    // lfHeight -16 becomes font-size 16px, and lfWeight 700 is passed through as font-weight. The
    // prefix check also fixes the order: colour, then size, then family.
    LogFont font;
    font.lfFaceName = "Arial";
    font.lfHeight = -16;
    font.lfWeight = 700;
    const std::string strStyle = LyricPaneStyle(font, RGB(255, 0, 0));
    EXPECT_EQ(strStyle.rfind("color:#ff0000; font-size:16px; font-family:Arial", 0), 0u) << strStyle;
    EXPECT_NE(strStyle.find("font-weight:700; vertical-align:top;"), std::string::npos);
    // The text inside a span is escaped in the same way as subtitle text.
    EXPECT_EQ(LyricPaneSpan("color:#000000;", "<script>x"), "<span style=\"color:#000000;\">&lt;script&gt;x</span>");
}

TEST(AllLyricHtml, ButtonColumnWidensWithTheLineNumber)
{
    // The column is 26, 32 or 38 pixels wide for numbers of up to two, three or four digits. A
    // five-digit number gets no style at all.
    const struct {
        int nNumber;
        const char* pszStyle;
    } cases[] = {
        {1, "width:26px; height:20px; vertical-align:top;"},    {99, "width:26px; height:20px; vertical-align:top;"},
        {100, "width:32px; height:20px; vertical-align:top;"},  {999, "width:32px; height:20px; vertical-align:top;"},
        {1000, "width:38px; height:20px; vertical-align:top;"}, {9999, "width:38px; height:20px; vertical-align:top;"},
        {10000, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AllLyricIndexStyle(c.nNumber), c.pszStyle) << c.nNumber;
}

TEST(AllLyricHtml, LineBlockCarriesItsButtonAndEscapedTexts)
{
    LyricLine line;
    line.nNumber = 57;
    line.nStart = 1000;
    line.strEnglish = "<script>alert(1)</script>";
    line.strChinese = "你好";
    // Every id in the block carries the line number, here 57, so the button, the English cell and
    // the Chinese cell can all be found by it.
    const std::string strBlock = AllLyricLineBlock(line);
    EXPECT_EQ(strBlock.rfind("<div id=\"SubTitle57\" name=\"SubTitle57\" class=\"SubTitle\" tabindex=\"-1\"><table class=\"Normal\">", 0),
              0u);
    EXPECT_NE(strBlock.find("id=\"SkipToIndex:57\" value=\"57\" title=\"跳转到第57句\""), std::string::npos);
    EXPECT_NE(strBlock.find(">&lt;script&gt;alert(1)&lt;/script&gt;</td>"), std::string::npos);
    // The English text holds a script tag, and the block must contain no raw "<script" anywhere.
    EXPECT_EQ(strBlock.find("<script"), std::string::npos);
    EXPECT_NE(strBlock.find("id=\"Chinese57\" onClick=\"external.OnHtmlClick(id)\">你好</td>"), std::string::npos);
    // Passing true marks the line as the current one, which changes its table class from Normal to
    // Current.
    EXPECT_EQ(AllLyricLineTable(line, true).rfind("<table class=\"Current\">", 0), 0u);
}

TEST(LyricPaneExport, EveryLineOrOnlyTheKeyLinesCountingAllLines)
{
    LyricLineMap lines;
    lines[1000] = LyricLine{1, 1000, 2000, "E1", "C1", 0};
    lines[3000] = LyricLine{2, 3000, 4000, "E2", "C2", 1};
    EXPECT_EQ(LyricExportText(lines, false), "[1].E1\r\n[1].C1\r\n\r\n[2].E2\r\n[2].C2\r\n\r\n");
    EXPECT_EQ(LyricExportText(lines, true), "[2].E2\r\n[2].C2\r\n\r\n");
}

}  // namespace
