/*
 * Tests the falling-word field used by the typing game. SetWords places the first word, AddWord
 * brings in the next word that is not already falling, Move drops every word one step and counts
 * those that pass the bottom as errors, and Type matches each typed character against the visible
 * words. A word becomes typable only after its first move. Counts, positions and timer intervals
 * are checked against the page's field size.
 */
#include "words/games/typeword/typewordfield.h"

#include "words/games/gametesting.h"

#include <gtest/gtest.h>

#include <set>

namespace {

constexpr int kWidth = 798;
// StepFor(526) is 8, as the first test asserts.
constexpr int kHeight = 526;  // the page's field: 8 pixels a move

WordInfoMap Words(std::initializer_list<const char*> words)
{
    WordInfoMap map;
    // Keys run 1, 2, ... in the list's order, because the size is read before each emplace.
    for (const char* pWord : words)
        map.emplace(static_cast<int>(map.size()) + 1, MakeGameWord(pWord, "释义"));
    return map;
}

// Feeds the text one character at a time and joins each caught word with ';'.
std::string TypeText(CTypeWordField& field, const std::string& strText)
{
    std::string strCaught;
    for (char ch : strText) {
        const CTypeWordField::TypeResult result = field.Type(ch);
        if (result.bCaught)
            strCaught += result.strWord + ";";
    }
    return strCaught;
}

TEST(TypeWordField, WordsFallStepByStepUntilMissed)
{
    std::mt19937 engine(1);
    CTypeWordField field;
    ASSERT_TRUE(field.SetWords(Words({"apple"}), kWidth, engine));
    ASSERT_EQ(field.Falling().size(), 1u);
    // A new word starts at y = 1 and is not visible until it has moved.
    EXPECT_EQ(field.Falling().at(1).y, 1);
    EXPECT_TRUE(field.Visible().empty());
    EXPECT_EQ(CTypeWordField::StepFor(kHeight), 8);
    // 65 moves bring it down to 521; the 66th would pass the bottom.
    for (int i = 0; i < 65; ++i)
        ASSERT_EQ(field.Move(kHeight), 0) << i;
    // 1 + 65 * 8 = 521; one more step gives 529, past the 526-pixel bottom.
    EXPECT_EQ(field.Falling().at(1).y, 1 + 65 * 8);
    EXPECT_EQ(field.Visible().at(1), "apple");
    // Move returns how many words were missed, and each miss counts as an error.
    EXPECT_EQ(field.Move(kHeight), 1);
    EXPECT_TRUE(field.Falling().empty());
    EXPECT_TRUE(field.Visible().empty());
    EXPECT_EQ(field.ErrorCount(), 1);
    EXPECT_EQ(field.RightCount(), 0);

    // About 13 s at the fastest speed and 65 s at the slowest.
    EXPECT_EQ(65 * CTypeWordField::MoveInterval(1), 13000);
    EXPECT_EQ(65 * CTypeWordField::MoveInterval(5), 65000);
    EXPECT_EQ(CTypeWordField::MoveInterval(3), 600);
    EXPECT_EQ(CTypeWordField::AddInterval(3), 7500);
}

TEST(TypeWordField, AddTickNeverPutsBackAFallingWord)
{
    std::mt19937 engine(2);
    CTypeWordField field;
    field.SetWords(Words({"one", "two", "three"}), kWidth, engine);
    // SetWords placed word 1; the two adds bring in words 2 and 3.
    EXPECT_TRUE(field.AddWord(kWidth, engine));
    EXPECT_TRUE(field.AddWord(kWidth, engine));
    EXPECT_EQ(field.Falling().size(), 3u);
    field.Move(kHeight);
    const int nTwoY = field.Falling().at(2).y;
    // The numbers wrap, but every word is still on its way down.
    EXPECT_FALSE(field.AddWord(kWidth, engine));
    EXPECT_EQ(field.Falling().at(2).y, nTwoY);
    // Word 2 caught: the next tick brings exactly it back.
    EXPECT_EQ(TypeText(field, "two"), "two;");
    // Word 2 comes back at y = 1, word 1 keeps its place, and the next number is then 3.
    EXPECT_TRUE(field.AddWord(kWidth, engine));
    EXPECT_EQ(field.Falling().at(2).y, 1);
    EXPECT_EQ(field.Falling().at(1).y, nTwoY);
    EXPECT_EQ(field.NextWord(), 3);

    // A single word comes back only once it is gone.
    CTypeWordField single;
    single.SetWords(Words({"solo"}), kWidth, engine);
    // The only word is already falling, so there is nothing to add.
    EXPECT_FALSE(single.AddWord(kWidth, engine));
    single.Move(kHeight);
    // Typing in upper case still catches the word.
    EXPECT_EQ(TypeText(single, "SOLO"), "solo;");
    EXPECT_TRUE(single.AddWord(kWidth, engine));
    EXPECT_EQ(single.Falling().size(), 1u);
}

TEST(TypeWordField, WordsComeInAtRandomColumnsInsideTheField)
{
    std::mt19937 engine(5);
    std::set<int> columns;
    for (int i = 0; i < 200; ++i) {
        CTypeWordField field;
        field.SetWords(Words({"x"}), kWidth, engine);
        const int x = field.Falling().at(1).x;
        EXPECT_GE(x, 20);
        // x stays within 20 .. 798*9/10+20 = 738.
        EXPECT_LE(x, kWidth * 9 / 10 + 20);
        columns.insert(x);
    }
    // More than 10 different columns in 200 deals shows that the columns are spread out.
    EXPECT_GT(columns.size(), 10u);
}

TEST(TypeWordField, TypingCatchesVisibleWords)
{
    std::mt19937 engine(3);
    CTypeWordField field;
    field.SetWords(Words({"car", "card", "apple pie", "o'clock", "well-known"}), kWidth, engine);
    // Together with the first word, the four adds put all 5 words in the field.
    for (int i = 0; i < 4; ++i)
        field.AddWord(kWidth, engine);
    // Just added: falling, but not typable before the next move.
    EXPECT_EQ(TypeText(field, "car"), "");
    EXPECT_EQ(field.Typed(), "");
    field.Move(kHeight);

    struct Row {
        const char* pWhat;
        const char* pTyped;
        const char* pCaught;
        const char* pLeft;  // the typed text afterwards
    };
    // "car" is caught as soon as it is typed, even though "card" shares the beginning; the typed
    // text then empties, so "card" must be typed in full. A backspace clears the text instead of
    // removing one character.
    const Row rows[] = {
        {"a common beginning keeps both candidates", "ca", "", "ca"},
        {"the first equal word is caught, the longer one stays", "r", "car;", ""},
        {"upper case catches", "CARD", "card;", ""},
        {"a character no word starts with empties the text", "cx", "", ""},
        {"a backspace empties it too", "o'\b", "", ""},
        {"blank, apostrophe and hyphen are typed like letters", "apple pieo'clockwell-known",
         "apple pie;o'clock;well-known;", ""},
        {"typing faster than the moves: nothing left to catch", "car", "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pWhat);
        EXPECT_EQ(TypeText(field, row.pTyped), row.pCaught);
        EXPECT_EQ(field.Typed(), row.pLeft);
    }
    // Each of the 5 words was caught once.
    EXPECT_EQ(field.RightCount(), 5);
    EXPECT_TRUE(field.Falling().empty());
    EXPECT_TRUE(field.Visible().empty());
}

TEST(TypeWordField, SameWordsKeepTheFieldNewWordsClearIt)
{
    std::mt19937 engine(4);
    CTypeWordField field;
    const WordInfoMap words = Words({"alpha", "beta"});
    EXPECT_TRUE(field.SetWords(words, kWidth, engine));
    field.AddWord(kWidth, engine);
    field.Move(kHeight);
    // The same words return false and leave both falling words in place.
    EXPECT_FALSE(field.SetWords(words, kWidth, engine));
    EXPECT_EQ(field.Falling().size(), 2u);

    // The same words in another order are new words: the field starts again with word 1.
    EXPECT_TRUE(field.SetWords(Words({"beta", "alpha"}), kWidth, engine));
    ASSERT_EQ(field.Falling().size(), 1u);
    EXPECT_EQ(field.Falling().begin()->first, 1);
    EXPECT_TRUE(field.Visible().empty());

    // No words: nothing falls, nothing is caught, the counts stay.
    EXPECT_TRUE(field.SetWords({}, kWidth, engine));
    EXPECT_TRUE(field.Falling().empty());
    EXPECT_FALSE(field.AddWord(kWidth, engine));
    EXPECT_EQ(field.Move(kHeight), 0);
    EXPECT_EQ(TypeText(field, "alpha"), "");
    EXPECT_EQ(field.RightCount() + field.ErrorCount(), 0);

    // Counts go back to 0, the falling words stay.
    field.SetWords(words, kWidth, engine);
    field.Move(kHeight);
    TypeText(field, "alpha");
    EXPECT_EQ(field.RightCount(), 1);
    field.AddWord(kWidth, engine);
    // ResetCounts sets both counts to 0 but leaves the falling words in place.
    field.ResetCounts();
    EXPECT_EQ(field.RightCount(), 0);
    EXPECT_EQ(field.Falling().size(), 1u);
}

}  // namespace
