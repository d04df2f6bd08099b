/*
 * Checks the helpers that build the chooser's word-list HTML without showing a page: the part-link
 * strip, the clamping of a saved part, the phrase marker, one word row and the learn-type cell,
 * and how SetWordKnown moves a word in and out of the known store. Each test feeds small hand-made
 * WordInfo values through these functions and searches what they return for exact strings. Rows
 * come back as UTF-16 and the learn cell as GBK, so both are turned into UTF-8 before searching.
 */
#include "words/bookchooser/wordlisthtml.h"

#include "platform/gbk.h"
#include "uikit/html/htmltext.h"
#include "words/bookchooser/choosertesting.h"

#include <gtest/gtest.h>

namespace {

// Converts a row returned as UTF-16 to UTF-8 through Qt, so std::string::find can match it against
// the UTF-8 literals below.
std::string Utf8(const std::u16string& text)
{
    return QString::fromStdU16String(text).toStdString();
}

// Builds a word with only the spelling and explanation set; every other WordInfo field keeps its
// default.
WordInfo Word(const std::string& strWord, const std::string& strExplain = "n. 词")
{
    WordInfo word;
    word.strWord = strWord;
    word.strExplain = strExplain;
    return word;
}

}  // namespace

TEST(SelectLessonWordTable, PartLinks)
{
    const struct {
        int nSize, nTotal, nPart;
        const char* pszExpected;
    } rows[] = {
        // 25 words in parts of 10: the current part plain, the others links.
        {10, 25, 0,
         "1-10 <a href=\"app:Part1\"><span style=\"color:#00C\"><U>11-20</U></span></a> "
         "<a href=\"app:Part2\"><span style=\"color:#00C\"><U>21-25</U></span></a> "},
        {10, 25, 2,
         "<a href=\"app:Part0\"><span style=\"color:#00C\"><U>1-10</U></span></a> "
         "<a href=\"app:Part1\"><span style=\"color:#00C\"><U>11-20</U></span></a> 21-25 "},
        // One part holds everything, or no size at all: no links.
        {20, 20, 0, ""},
        {30, 20, 0, ""},
        {0, 20, 0, ""},
        {-5, 20, 0, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.nSize) + "/" + std::to_string(row.nTotal));
        // Parts are cut from the first word. With size 10 and 25 words the labels run 1-10, 11-20,
        // 21-25, and each is followed by one space. The part numbered nPart is written as bare
        // text and the others as app:PartN links.
        EXPECT_EQ(BuildPartLinks(row.nSize, row.nTotal, row.nPart), row.pszExpected);
    }
}

TEST(SelectLessonWordTable, PartIsResetWhenItShowsNothing)
{
    const struct {
        int nPart, nSize, nCount, nExpected;
    } rows[] = {
        {1, 10, 25, 1},
        {2, 20, 25, 0},   // size 20 while part 2 was shown
        {2, 10, 20, 0},   // part × size reaches the count
        {-1, 10, 25, 0},  // nothing saved
        {1, 25, 25, 0},   // one part holds the list
        {3, 0, 25, 0},    // no size: the whole list
        {1, 10000, 25, 0},
        {400000, 10000, 25, 0},  // no overflow on the way
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.nPart) + " " + std::to_string(row.nSize) + " " + std::to_string(row.nCount));
        // Part 2 of size 20 would start at word 40, past the 25 words, so 0 comes back. Part 1 of
        // size 10 starts at word 10 and is kept. In the last row the product of part and size is
        // beyond the range of int, yet the result must still be 0.
        EXPECT_EQ(ClampPart(row.nPart, row.nSize, row.nCount), row.nExpected);
    }
}

TEST(SelectLessonWordTable, PhraseMarkerOnlyWhenPhrasesAreNotSpelled)
{
    // A nonzero second argument suppresses the marker. With 0, a space or a hyphen in the word
    // earns an asterisk, and a plain word gets two non-breaking spaces instead.
    EXPECT_EQ(PhraseMarker(Word("look after"), 1), "");
    EXPECT_EQ(PhraseMarker(Word("look after"), 0), "*&nbsp;");
    EXPECT_EQ(PhraseMarker(Word("well-known"), 0), "*&nbsp;");
    EXPECT_EQ(PhraseMarker(Word("apple"), 0), "&nbsp;&nbsp;");
}

TEST(SelectLessonWordTable, RowsEscapeOutsideTextAndKeepTheClickableId)
{
    // Both the word and its explanation carry markup, quotes and an ampersand, so the row must
    // escape them wherever they appear as visible text.
    WordInfo word = Word("a<b>\"c\" & d", "<script>x()</script>#二");
    word.strPhonetic = "";
    const std::u16string row = BuildWordRow(word, 3, {"#e1f0ff", "#50b4ff"}, "", "<td>cell</td>");
    const std::string text = Utf8(row);
    EXPECT_EQ(text.find("<script>"), std::string::npos) << text;
    EXPECT_NE(text.find("&lt;script&gt;"), std::string::npos);
    EXPECT_NE(text.find("a&lt;b&gt;&quot;c&quot; &amp; d"), std::string::npos);
    // The id carries the word percent-encoded, so no character of it ends the attribute.
    const std::string strId = std::string(kSpeechIdPrefix) + PercentEncode(word.strWord);
    EXPECT_NE(text.find("id=\"" + strId + "\""), std::string::npos) << text;
    // substr(7) strips the prefix, which this line takes to be seven characters long. Decoding the
    // rest must give back the exact word.
    EXPECT_EQ(PercentDecode(strId.substr(7)), word.strWord);
    // Odd positions take the page colour, even ones white; the hover colour is the button's.
    EXPECT_NE(text.find("style=\"background:#e1f0ff;\""), std::string::npos);
    // Position 4 is even, so this row's background is #FFF, while position 3 above takes the first
    // colour of the pair.
    EXPECT_NE(Utf8(BuildWordRow(word, 4, {"#e1f0ff", "#50b4ff"}, "", "")).find("style=\"background:#FFF;\""),
              std::string::npos);
    EXPECT_NE(text.find("this.style.background='#50b4ff'"), std::string::npos);
    // The index cell shows the position passed in, followed by a dot. An empty phonetic still gets
    // its own empty cell.
    EXPECT_NE(text.find("<td class=\"td_Index\">3.</td>"), std::string::npos);
    EXPECT_NE(text.find("<td class=\"td_Pronunciation\"></td>"), std::string::npos);
}

TEST(SelectLessonWordTable, MarkingAWordFlipsItsLinkAndItsStores)
{
    ChooserFolder folder;
    const WordInfo word = Word("river", "n. 河流");
    // The cell asks this callback each time it is built, so it always reflects the folder's known
    // store at that moment.
    const KnownWordTest isKnown = [&](const std::string& strWord) { return folder.m_knew.IsKnown(strWord) != FALSE; };
    const std::string strLearn = GbkToUtf8(BuildLearnTypeCell(4, word, isKnown));
    EXPECT_NE(strLearn.find("id=\"LearnType4\""), std::string::npos);
    EXPECT_NE(strLearn.find("app:IKnew:4"), std::string::npos);

    // Gives the word a learning record with one E counted at index 0, so the later reset can be
    // seen.
    folder.m_records.SetLearnResult("river", 0, "E", 3);
    WordResultRecord before;
    ASSERT_TRUE(folder.m_records.GetWordResults("river", before));
    ASSERT_EQ(before.GetCounter(0).E, 1);
    // A first argument of 1 marks the word known. Its review stage then reads back as -1, and its
    // cell offers Relearn instead of IKnew.
    SetWordKnown(1, word, folder.m_knew, &folder.m_records);
    EXPECT_TRUE(folder.m_knew.IsKnown("river"));
    int nStage = 5;
    std::string state = "x", time;
    folder.m_knew.GetReviewState("river", nStage, state, time);
    EXPECT_EQ(nStage, -1);
    EXPECT_NE(GbkToUtf8(BuildLearnTypeCell(4, word, isKnown)).find("app:Relearn:4"), std::string::npos);

    // A first argument of 0 reverses the mark: the word leaves the known store, and its E counter
    // returns to zero.
    SetWordKnown(0, word, folder.m_knew, &folder.m_records);
    EXPECT_FALSE(folder.m_knew.IsKnown("river"));
    // Its learning starts afresh.
    WordResultRecord record;
    ASSERT_TRUE(folder.m_records.GetWordResults("river", record));
    EXPECT_EQ(record.GetCounter(0).E, 0);
}
