/*
 * Unit tests for the dictation helpers that need no window: splitting a subtitle into tokens,
 * building the HTML for one key line and for a whole test, grading one typed answer, and moving
 * between blanks with the up and down keys. Line builds the subtitle rows the builders read, and
 * Count measures how often a fragment appears in their output. Most tests are tables, and
 * SCOPED_TRACE names the row that fails. The builders fill a DictationAnswers map keyed by blank
 * number, which the tests compare in full.
 */
#include "modules/film/dictation/dictationtest.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// A bKey of true sets nData to 1, which the builders treat as a key line whose every word is
// blanked; false leaves 0.
LyricLine Line(int nNumber, int nStart, int nEnd, std::string strEnglish, std::string strChinese, bool bKey)
{
    LyricLine line;
    line.nNumber = nNumber;
    line.nStart = nStart;
    line.nEnd = nEnd;
    line.strEnglish = std::move(strEnglish);
    line.strChinese = std::move(strChinese);
    line.nData = bKey ? 1 : 0;
    return line;
}

// After each hit the search resumes one character later, so overlapping matches are counted: "aa"
// appears twice in "aaa".
int Count(const std::string& strText, const std::string& strPart)
{
    int n = 0;
    for (std::size_t pos = strText.find(strPart); pos != std::string::npos; pos = strText.find(strPart, pos + 1))
        ++n;
    return n;
}

TEST(DictationTokens, LettersAndDashesRunTogetherEverythingElseStandsAlone)
{
    // "Don't" breaks at the apostrophe into three tokens, while the dash keeps "well-known" whole;
    // spaces, digits and punctuation each become a token of their own.
    const struct {
        std::string strText;
        std::vector<std::string> expected;
    } rows[] = {
        {"Don't go!", {"Don", "'", "t", " ", "go", "!"}},
        {"well-known 2", {"well-known", " ", "2"}},
        // A double-byte character stays whole, so escaping never splits it.
        {"OK中文", {"OK", "中", "文"}},
        {"", {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.strText);
        EXPECT_EQ(SplitDictationTokens(row.strText), row.expected);
    }
}

TEST(DictationLines, KeyLineBlanksEveryWord)
{
    DictationAnswers answers;
    // The apostrophe gets a blank but the space and "!" do not, and the padding spaces give no
    // tokens. Each width is twelve times the letter count, for example "Don" is 3 × 12 = 36px.
    const std::string html = BuildKeyLineHtml(Line(4, 7300, 9100, " Don't go! ", "别走！", true), {}, answers);
    EXPECT_EQ(answers, (DictationAnswers{{0, "Don"}, {1, "'"}, {2, "t"}, {3, "go"}}));
    // Twelve pixels a letter.
    for (const char* pszBlank : {"id=\"Answer0\" type=\"Text\" style=\"width:36px;", "id=\"Answer1\" type=\"Text\" style=\"width:12px;",
                                 "id=\"Answer2\" type=\"Text\" style=\"width:12px;", "id=\"Answer3\" type=\"Text\" style=\"width:24px;"})
        EXPECT_NE(html.find(pszBlank), std::string::npos) << pszBlank;
    // The skip button's id carries the line's start time of 7300 and its value the line number 4.
    // The speech link uses the same start time.
    EXPECT_NE(html.find("id=\"SkipToIndex:7300\" value=\"4\""), std::string::npos);
    EXPECT_NE(html.find("<A href=\"app:Click_SpeechIndex:7300\">"), std::string::npos);
    EXPECT_NE(html.find("<tr class=\"tr0\">"), std::string::npos);
    // The Chinese cell's id ends in the line number.
    EXPECT_NE(html.find("id=\"Chinese4\" onClick=\"external.OnHtmlClick(id)\">别走！</td>"), std::string::npos);
    // Each blank has a place for the right word, shown after a wrong answer.
    EXPECT_EQ(Count(html, "class=\"RightAnswer\""), 4);
    // The right words are kept only in answers and are absent from the HTML, so reading the page
    // source does not reveal them.
    EXPECT_EQ(html.find("Don"), std::string::npos);  // the words are not given away
}

TEST(DictationLines, TestAsksKeyLinesAndBookWordLinesOnly)
{
    const LyricLineMap lines = {
        {1000, Line(1, 1000, 2000, "Where are you going?", "你去哪儿？", false)},
        {3000, Line(2, 3000, 4000, "To the station.", "去车站。", true)},
        {5000, Line(3, 5000, 6000, "The train<br>leaves at six.", "火车六点开。", false)},
        {7000, Line(4, 7000, 8000, "<script>alert('x')</script> & train", "<b>坏</b>", false)},
    };
    const std::set<std::string> book = {"train", "script"};
    // Only words for which this returns true are blanked on lines that are not key lines.
    const auto isNew = [&](const std::string& s) { return book.count(s) > 0; };

    DictationAnswers answers;
    DictationStyle style;
    style.bShowChinese = false;
    const std::string html = BuildDictationTest(lines, style, isNew, answers);
    // Line 1 holds no book word and is no key line.
    EXPECT_EQ(html.find("SubTitle1"), std::string::npos);
    EXPECT_NE(html.find("<tr><td id=\"SubTitle2\" class=\"SubTitle\">"), std::string::npos);
    EXPECT_EQ(answers, (DictationAnswers{{0, "To"}, {1, "the"}, {2, "station"}, {3, "train"}, {4, "script"},
                                         {5, "script"}, {6, "train"}}));
    // The rest of a line is text, escaped; the Chinese is left out when asked.
    EXPECT_NE(html.find("leaves at six."), std::string::npos);
    EXPECT_EQ(html.find("<br>"), std::string::npos);
    EXPECT_EQ(html.find("<script>"), std::string::npos);
    // "&lt;" directly before Answer4 shows that the "<" of the tag is escaped and the blank takes
    // the place of the word inside it.
    EXPECT_NE(html.find("&lt;<input id=\"Answer4\""), std::string::npos);
    EXPECT_EQ(html.find("alert('x')"), std::string::npos);
    EXPECT_NE(html.find("&amp;"), std::string::npos);
    EXPECT_EQ(html.find("去车站"), std::string::npos);
    EXPECT_EQ(html.find("<b>"), std::string::npos);

    style.bShowChinese = true;
    // The same answers map is reused, and the Chinese is escaped just like the English.
    EXPECT_NE(BuildDictationTest(lines, style, isNew, answers).find("&lt;b&gt;坏&lt;/b&gt;"), std::string::npos);

    // No key line and no book word: no test, and no answers left from before.
    LyricLineMap plain = lines;
    // Clearing the only key line, together with an isNew that rejects every word, leaves nothing
    // to ask.
    plain.at(3000).nData = 0;
    EXPECT_EQ(BuildDictationTest(plain, style, [](const std::string&) { return false; }, answers), "");
    // The map still held the seven answers from the previous build, so the builder must empty it
    // even when it returns no test.
    EXPECT_TRUE(answers.empty());
}

TEST(DictationGrading, OneComparisonForMarkScoreAndPassedWords)
{
    // Case and surrounding spaces are ignored, and text made only of spaces grades as Empty rather
    // than Wrong.
    const struct {
        const char* pszTyped;
        const char* pszRight;
        DictationGrade expected;
    } rows[] = {
        {"Go", "go", DictationGrade::Right},
        {"  go ", "go", DictationGrade::Right},
        {"goes", "go", DictationGrade::Wrong},
        // Letters alone do not make it right: the mark and the score must agree.
        {"wellknown", "well-known", DictationGrade::Wrong},
        {"", "go", DictationGrade::Empty},
        {"   ", "go", DictationGrade::Empty},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszTyped);
        EXPECT_EQ(GradeDictationAnswer(row.pszTyped, row.pszRight), row.expected);
    }
}

TEST(DictationKeys, UpAndDownReachEveryBlankAndDownFromTheLastChecks)
{
    // Each row gives the current blank, the number of blanks, the direction, the expected next
    // blank, and whether a check is asked for. kBeforeFirstBlank is the position after a check.
    const struct {
        const char* pszName;
        int nCurrent;
        int nBlanks;
        bool bDown;
        int nExpected;
        bool bCheck;
    } rows[] = {
        {"up to blank 0", 1, 4, false, 0, false},
        {"up stays on blank 0", 0, 4, false, 0, false},
        {"down from 0", 0, 4, true, 1, false},
        {"down from the last checks", 3, 4, true, 3, true},
        {"down after checking reaches blank 0", kBeforeFirstBlank, 4, true, 0, false},
        {"up after checking stays", kBeforeFirstBlank, 4, false, kBeforeFirstBlank, false},
        {"no blanks: down checks", kBeforeFirstBlank, 0, true, kBeforeFirstBlank, true},
        {"no blanks: down from 0 does nothing", 0, 0, true, 0, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszName);
        // Only NextDictationBlank takes the flag, so for up rows it stays false.
        bool bCheck = false;
        const int nNext = row.bDown ? NextDictationBlank(row.nCurrent, row.nBlanks, bCheck)
                                    : PreviousDictationBlank(row.nCurrent, row.nBlanks);
        EXPECT_EQ(nNext, row.nExpected);
        EXPECT_EQ(bCheck, row.bCheck);
    }
}

}  // namespace
