/*
 * Tests how a word is masked for the fill-letter page. The blank count is the word's byte length
 * times a ratio for the difficulty, rounded up and capped at the number of ASCII letters, as the
 * row comments show; difficulties outside 0 to 2 hide nothing. Build picks the hidden positions
 * with the seeded random and returns escaped HTML. IsRightAnswer and ShowTyped match typed text
 * against the blanks in position order.
 */
#include "words/fillletter/maskedword.h"

#include "words/steps/wordrandom.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

TEST(FillLetterMaskTest, HiddenLettersFollowTheDifficulty)
{
    const struct {
        const char* word;
        int nDifficulty;
        int nHidden;
    } rows[] = {
        {"apple", 1, 3},       // 5 x 0.5 = 2.5, rounded up
        {"tree", 0, 2},        // 4 x 0.3 = 1.2
        {"apple", 2, 4},       // 5 x 0.8 = 4
        {"ab", 0, 1},          // 0.6
        {"a-b c", 2, 3},       // 4 wanted, but only 3 letters
        {"look after", 2, 8},  // 8 of 9 letters
        {"", 1, 0},
        {"apple", 3, 0},       // no such difficulty
        {"apple", -1, 0},
        {"苹果", 2, 0},        // nothing to hide
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.word) + " at " + std::to_string(row.nDifficulty));
        EXPECT_EQ(CountHiddenLetters(row.word, row.nDifficulty), row.nHidden);
        // Whatever the seed, the count stays the same and every hidden byte is an ASCII letter.
        for (unsigned nSeed = 1; nSeed <= 5; ++nSeed) {
            SeedWordRandom(nSeed);
            CMaskedWord masked;
            masked.Build(row.word, row.nDifficulty);
            ASSERT_EQ(static_cast<int>(masked.Hidden().size()), row.nHidden);
            for (const auto& [nPos, blank] : masked.Hidden()) {
                const char ch = row.word[nPos];
                EXPECT_TRUE((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z')) << "hidden at " << nPos;
            }
        }
    }
}

TEST(FillLetterMaskTest, TypedLettersFillTheBlanksInOrder)
{
    SeedWordRandom(3);
    CMaskedWord masked;
    // 6 bytes × 0.5 = 3 blanks, within its 4 letters; the '<' and '>' are escaped in the HTML,
    // never hidden.
    const std::string html = masked.Build("a<b>cd", 1);  // 6 bytes: 3 of its 4 letters
    ASSERT_EQ(masked.Hidden().size(), 3u);
    EXPECT_NE(html.find("&lt;"), std::string::npos);
    EXPECT_EQ(html.find("<b>"), std::string::npos);
    std::string missing;
    for (const auto& [nPos, blank] : masked.Hidden())
        missing += masked.Word()[nPos];

    const struct {
        const char* name;
        std::string typed;
        bool bRight;
    } rows[] = {
        {"the missing letters", missing, true},
        {"in capitals", std::string{char(missing[0] - 32), char(missing[1] - 32), char(missing[2] - 32)}, true},
        {"with blanks around", "  " + missing + " ", true},
        {"more than the blanks", missing + "xyz", true},
        {"one short", missing.substr(0, 2), false},
        {"in another order", std::string{missing[2], missing[1], missing[0]}, missing[0] == missing[2]},
        {"a sign in a blank", std::string{missing[0], '-', missing[2]}, false},
        {"nothing", "", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(masked.IsRightAnswer(row.typed), row.bRight);
    }

    // The typed letters show underlined in their places, the rest stays blank.
    const std::string shown = masked.ShowTyped(std::string(1, missing[0]));
    EXPECT_NE(shown.find(std::string("<u style=\"margin:0 1px;\">") + missing[0] + "</u>"), std::string::npos) << shown;
    int nBlanks = 0;
    for (std::size_t pos = shown.find("&nbsp;"); pos != std::string::npos; pos = shown.find("&nbsp;", pos + 1))
        ++nBlanks;
    EXPECT_EQ(nBlanks, 2);
    // A typed sign is escaped, a typed blank leaves its blank empty.
    EXPECT_NE(masked.ShowTyped("<").find("<u style=\"margin:0 1px;\">&lt;</u>"), std::string::npos);
    // A typed blank is not shown, so the underline around its place is left empty.
    EXPECT_NE(masked.ShowTyped("x y").find("<u style=\"margin:0 1px;\"></u>"), std::string::npos);
}

TEST(FillLetterMaskTest, FullWidthLettersCount)
{
    SeedWordRandom(1);
    CMaskedWord masked;
    // "cat" is 3 bytes: 3 × 0.8 = 2.4, rounded up to 3, so every letter is hidden.
    masked.Build("cat", 2);  // 3 x 0.8 = 2.4: 3 blanks
    ASSERT_EQ(masked.Hidden().size(), 3u);
    EXPECT_TRUE(masked.IsRightAnswer("\xA3\xE3\xA3\xE1\xA3\xF4"));  // ｃａｔ
    // Chinese characters are not letters, so they never fill a blank.
    EXPECT_FALSE(masked.IsRightAnswer("猫猫猫"));
}

}  // namespace
