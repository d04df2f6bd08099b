/*
 * Tests the link-word board. Cards are strings "0|word" or "1|meaning" keyed by cell, and Pairs
 * maps each card's cell to its partner's. The board is dealt from a caller's generator, so layouts
 * repeat for a given seed. ClickCell drives selection and linking, with counts of right and wrong
 * links. The tests also cover how lessons split into groups of 18 words and how text colours are
 * adjusted to reach a 4.5:1 contrast.
 */
#include "words/games/linkword/linkwordboard.h"

#include "words/games/gametesting.h"

#include "words/games/common/readablecolor.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Every word lies once as a word card and once as its meaning, partners point at each
// other, and the cards fill exactly the first 2 x words cells.
void ExpectWellDealt(const CLinkWordBoard& board, const WordInfoMap& words)
{
    // Two cards per word; because Cells is ordered by key, the size together with the first and
    // last keys proves the cells 0 .. nCells-1 are all filled.
    const int nCells = 2 * static_cast<int>(words.size());
    ASSERT_EQ(static_cast<int>(board.Cells().size()), nCells);
    EXPECT_EQ(board.Cells().begin()->first, 0);
    EXPECT_EQ(board.Cells().rbegin()->first, nCells - 1);
    std::set<std::string> cards;
    for (const auto& [nCell, strCard] : board.Cells()) {
        cards.insert(strCard);
        // at() throws when a cell has no partner, which gtest reports as a failure.
        const int nPartner = board.Pairs().at(nCell);
        EXPECT_EQ(board.Pairs().at(nPartner), nCell);
        // The first two characters are "0|" or "1|", so a word is never paired with another word.
        EXPECT_NE(board.CardAt(nCell).substr(0, 2), board.CardAt(nPartner).substr(0, 2));
    }
    for (const auto& [key, info] : words) {
        EXPECT_TRUE(cards.count("0|" + info.strWord)) << info.strWord;
        EXPECT_TRUE(cards.count("1|" + info.strExplain)) << info.strExplain;
    }
    EXPECT_EQ(board.SelectedCell(), -1);
    EXPECT_EQ(board.RightCount(), 0);
    EXPECT_EQ(board.ErrorCount(), 0);
}

// The cell of a card.
int CellOf(const CLinkWordBoard& board, const std::string& strCard)
{
    for (const auto& [nCell, card] : board.Cells())
        if (card == strCard)
            return nCell;
    return -1;
}

TEST(LinkWordBoard, GroupsOfEveryLessonSize)
{
    struct Row {
        int nWords, nGroups, nLastGroupWords;
    };
    // Groups hold 18 words: 19 words give 2 groups, the last holding 1; 200 give 12, with 11 x 18
    // = 198 and 2 left over; 0 words give no group.
    const Row rows[] = {
        {1, 1, 1}, {17, 1, 17}, {18, 1, 18}, {19, 2, 1}, {200, 12, 2},
        {0, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.nWords);
        const WordInfoMap step = MakeNumberedWords(row.nWords);
        EXPECT_EQ(LinkWordGroupCount(row.nWords), row.nGroups);
        if (row.nGroups == 0)
            continue;
        const WordInfoMap last = LinkWordGroup(step, row.nGroups - 1);
        ASSERT_EQ(static_cast<int>(last.size()), row.nLastGroupWords);
        // Numbered from 0, the step's words in their order.
        EXPECT_EQ(last.begin()->first, 0);
        // Group g starts with word g*18+1, since the numbered words start at 1; with 200 words,
        // group 11 starts at "word199".
        EXPECT_EQ(last.begin()->second.strWord, "word" + std::to_string((row.nGroups - 1) * 18 + 1));
        // Indices past either end give an empty group instead of failing.
        EXPECT_TRUE(LinkWordGroup(step, row.nGroups).empty());
        EXPECT_TRUE(LinkWordGroup(step, -1).empty());
        // Together the groups hold every word once.
        int nTotal = 0;
        for (int g = 0; g < row.nGroups; ++g)
            nTotal += static_cast<int>(LinkWordGroup(step, g).size());
        EXPECT_EQ(nTotal, row.nWords);
    }
}

TEST(LinkWordBoard, DealsEveryCardIntoTheFirstCells)
{
    // One engine serves every deal, so each deal draws new numbers.
    std::mt19937 engine(7);
    WordInfoMap awkward;
    awkward.emplace(0, MakeGameWord("apple pie", "n. 苹果派"));
    awkward.emplace(1, MakeGameWord("well-known", "adj. 著名的"));
    awkward.emplace(2, MakeGameWord("o'clock", "adv. ……点钟"));
    // The '|' inside the word and meaning checks that only the first separator splits a card's
    // kind from its text.
    awkward.emplace(3, MakeGameWord("a|b <i>", "含|和<标记>"));
    for (const WordInfoMap& words : {MakeNumberedWords(1, 0), MakeNumberedWords(5, 0), MakeNumberedWords(18, 0), awkward}) {
        SCOPED_TRACE(words.size());
        CLinkWordBoard board;
        board.Deal(words, engine);
        ExpectWellDealt(board, words);
    }
    // One word: the probe can only start at cell 0, so the meaning goes to cell 1.
    CLinkWordBoard single;
    single.Deal(MakeNumberedWords(1, 0), engine);
    EXPECT_EQ(single.CardAt(0), "0|word1");
    EXPECT_EQ(single.CardAt(1), "1|n. 词1");
}

TEST(LinkWordBoard, LayoutFollowsTheGenerator)
{
    const WordInfoMap words = MakeNumberedWords(18, 0);
    CLinkWordBoard first, again, other;
    // The same seed gives the same layout, and another seed gives a different one.
    std::mt19937 engine1(42), engine2(42), engine3(43);
    first.Deal(words, engine1);
    again.Deal(words, engine2);
    other.Deal(words, engine3);
    EXPECT_EQ(first.Cells(), again.Cells());
    EXPECT_NE(first.Cells(), other.Cells());
    // A second deal from the same running generator gives a new layout.
    CLinkWordBoard second;
    // engine1 has moved on after the first deal, so the layout differs.
    second.Deal(words, engine1);
    EXPECT_NE(first.Cells(), second.Cells());
}

TEST(LinkWordBoard, ClicksLinkSelectAndCount)
{
    std::mt19937 engine(3);
    WordInfoMap words;
    words.emplace(0, MakeGameWord("cat", "猫"));
    words.emplace(1, MakeGameWord("dog", "狗"));
    words.emplace(2, MakeGameWord("o'clock", "点钟"));
    CLinkWordBoard board;
    board.Deal(words, engine);
    // Cells are looked up after the deal because the layout depends on seed 3.
    const int cat = CellOf(board, "0|cat"), catMeaning = CellOf(board, "1|猫");
    const int dog = CellOf(board, "0|dog"), dogMeaning = CellOf(board, "1|狗");
    const int clock = CellOf(board, "0|o'clock"), clockMeaning = CellOf(board, "1|点钟");
    using C = CLinkWordBoard::Click;

    struct Step {
        const char* pWhat;
        int nCell;
        C expected;
        int nSelected, nRight, nErrors;
    };
    // Three words fill cells 0-5, so cells 30 and 35 are empty. A wrong link clears the selection
    // and adds an error. An empty cell can be selected from nothing, but with a card already
    // selected a click on one is ignored. After dog's link, its cell is empty too.
    const Step steps[] = {
        {"select a word", cat, C::Selected, cat, 0, 0},
        {"click it again: deselected", cat, C::Deselected, -1, 0, 0},
        {"select a word", cat, C::Selected, cat, 0, 0},
        {"another word moves the selection, no error", dog, C::Selected, dog, 0, 0},
        {"a wrong meaning", catMeaning, C::Wrong, -1, 0, 1},
        {"meaning first, then its word", dogMeaning, C::Selected, dogMeaning, 0, 1},
        {"right link", dog, C::Right, -1, 1, 1},
        {"an empty cell is selected too", 30, C::Selected, 30, 1, 1},
        {"then a card: a wrong link", cat, C::Wrong, -1, 1, 2},
        {"a card selected, an empty cell clicked", cat, C::Selected, cat, 1, 2},
        {"... changes nothing", 35, C::Ignored, cat, 1, 2},
        {"a removed card's cell is empty", dog, C::Ignored, cat, 1, 2},
        {"right link", catMeaning, C::Right, -1, 2, 2},
        {"apostrophes link like any word", clockMeaning, C::Selected, clockMeaning, 2, 2},
        {"right link", clock, C::Right, -1, 3, 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.pWhat);
        EXPECT_EQ(board.ClickCell(step.nCell), step.expected);
        EXPECT_EQ(board.SelectedCell(), step.nSelected);
        EXPECT_EQ(board.RightCount(), step.nRight);
        EXPECT_EQ(board.ErrorCount(), step.nErrors);
    }
    // Only the picture is left.
    EXPECT_TRUE(board.Cells().empty());
    EXPECT_TRUE(board.Pairs().empty());

    // A new deal starts from nothing.
    board.Deal(words, engine);
    ExpectWellDealt(board, words);
    // WordAt gives text only for a word card; a meaning card gives "".
    EXPECT_EQ(board.WordAt(CellOf(board, "0|o'clock")), "o'clock");
    EXPECT_EQ(board.WordAt(CellOf(board, "1|猫")), "");
}

}  // namespace

// A text colour is kept when it reads well and otherwise moved only as far as needed.
TEST(LinkWordColors, ReadableTextColorKeepsOrMovesTheWantedColour)
{
    struct Case {
        const char* name;
        COLORREF crWanted;
        COLORREF crBackground;
        bool bKept;
    };
    // The ratio runs from 1 for equal colours to 21 for black on white, as the final asserts
    // check; 4.5 is the least accepted.
    const Case cases[] = {
        {"red on white", RGB(200, 0, 0), RGB(255, 255, 255), true},
        {"red on light blue", RGB(255, 0, 0), RGB(0x50, 0xB4, 0xFF), false},
        {"blue on coral", RGB(0, 0, 255), RGB(0xF0, 0x7B, 0x6C), false},
        {"red on graphite", RGB(255, 0, 0), RGB(0x6A, 0x7A, 0x90), false},
        {"white on dark green", RGB(255, 255, 255), RGB(0x10, 0x50, 0x30), true},
        {"grey on grey", RGB(128, 128, 128), RGB(120, 120, 120), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const COLORREF crText = ReadableTextColor(c.crWanted, c.crBackground);
        EXPECT_GE(ContrastRatio(crText, c.crBackground), 4.5);
        // The wanted colour is kept only when it already reaches 4.5 against the background.
        EXPECT_EQ(crText == c.crWanted, c.bKept);
    }
    EXPECT_NEAR(ContrastRatio(RGB(0, 0, 0), RGB(255, 255, 255)), 21.0, 0.01);
    EXPECT_NEAR(ContrastRatio(RGB(90, 90, 90), RGB(90, 90, 90)), 1.0, 0.01);
}
