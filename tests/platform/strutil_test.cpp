/*
 * Checks the str:: helpers on GBK text, where a lead byte takes the next byte as its trail.
 * Searching, replacing, trimming, splitting and case mapping must never treat a trail byte as a
 * character of its own. The tests also cover printf-style formatting with no length limit, clamped
 * substrings, and number parsing that reads a leading number the way the C library does.
 */
#include "platform/strutil.h"

#include <gtest/gtest.h>

// "\xD5\x5C" and "\x81\x7C" are GBK characters whose trail bytes are '\' and '|';
// "\x81\x41" has the trail byte 'A'.
namespace {
const std::string kBackslashTrail = "\xD5\x5C";
const std::string kBarTrail = "\x81\x7C";
const std::string kLetterTrail = "\x81\x41";
} // namespace

TEST(StrUtil, FormatHasPrintfSemanticsAndNoLimit)
{
    EXPECT_EQ(str::Format("%02d:%02d:%02d.%03d", 1, 2, 3, 45), "01:02:03.045");
    // The whole 5000-byte result must come back, so no fixed buffer size caps the output.
    EXPECT_EQ(str::Format("%s", std::string(5000, 'x').c_str()).size(), 5000u);
}

TEST(StrUtil, SearchesSkipTrailBytes)
{
    // Byte offsets: a=0, the first character 1-2, b=3, '\\'=4, c=5, the second character 6-7,
    // '|'=8; the '\\' at 2 and the '|' at 7 are trail bytes and are skipped.
    const std::string s = "a" + kBackslashTrail + "b\\c" + kBarTrail + "|";
    EXPECT_EQ(str::Find(s, '\\'), 4);
    EXPECT_EQ(str::ReverseFind(s, '\\'), 4);
    EXPECT_EQ(str::Find(s, '|'), 8);
    EXPECT_EQ(str::FindOneOf(s, "|\\"), 4);
    EXPECT_EQ(str::Find(s, "c"), 5);
    EXPECT_EQ(str::Find(s, 'z'), -1);
    // A start past the end finds nothing instead of failing.
    EXPECT_EQ(str::Find(s, "b", 100), -1);
    // A match that would start on a trail byte is no match.
    EXPECT_EQ(str::Find(kLetterTrail, "A"), -1);
}

TEST(StrUtil, SubstringsClampLikeTheWindowsClass)
{
    struct Row {
        const char* name;
        std::string got;
        std::string want;
    };
    // A negative first index becomes 0 with the count kept, so Mid("abcdef", -3, 2) is "ab";
    // counts that reach past either end stop at the end.
    const Row rows[] = {
        {"mid", str::Mid("abcdef", 2, 3), "cde"},
        {"mid to end", str::Mid("abcdef", 4), "ef"},
        {"mid negative first", str::Mid("abcdef", -3, 2), "ab"},
        {"mid past end", str::Mid("abc", 9), ""},
        {"left too long", str::Left("abc", 10), "abc"},
        {"left negative", str::Left("abc", -1), ""},
        {"right", str::Right("abcdef", 2), "ef"},
        {"right too long", str::Right("ab", 5), "ab"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.got, row.want);
    }
}

TEST(StrUtil, ReplaceAndRemoveLeaveCharactersWhole)
{
    std::string s = kBackslashTrail + "\\x\\";
    EXPECT_EQ(str::Replace(s, '\\', '/'), 2);
    EXPECT_EQ(s, kBackslashTrail + "/x/");

    std::string t = kBarTrail + "||";
    EXPECT_EQ(str::Replace(t, "|", "<>"), 2);
    EXPECT_EQ(t, kBarTrail + "<><>");
    // An empty search string replaces nothing and returns 0.
    EXPECT_EQ(str::Replace(t, "", "x"), 0);

    std::string u = kBarTrail + "|a|";
    EXPECT_EQ(str::Remove(u, '|'), 2);
    EXPECT_EQ(u, kBarTrail + "a");
}

TEST(StrUtil, TrimNeverEatsTrailBytes)
{
    std::string s = "  \t" + kLetterTrail + " \r\n";
    EXPECT_EQ(str::Trim(s), kLetterTrail);
    // A lead byte always takes the byte after it, as the Windows string functions do.
    std::string t = "\xB0\x20";
    EXPECT_EQ(str::TrimRight(t), "\xB0\x20");
    std::string x = "xxabcxx";
    // The second argument sets which characters are trimmed, here 'x' instead of whitespace.
    EXPECT_EQ(str::Trim(x, "x"), "abc");
    EXPECT_EQ(str::Trimmed(""), "");
}

TEST(StrUtil, CaseMappingTouchesOnlyAsciiLetters)
{
    const std::string mixed = "Ab" + kLetterTrail + "cD";
    EXPECT_EQ(str::ToUpper(mixed), "AB" + kLetterTrail + "CD");
    EXPECT_EQ(str::ToLower(mixed), "ab" + kLetterTrail + "cd");
    EXPECT_EQ(str::CompareNoCase("Apple", "aPPLE"), 0);
    EXPECT_LT(str::CompareNoCase("apple", "Banana"), 0);
    EXPECT_GT(str::CompareNoCase("b", "A"), 0);
    EXPECT_TRUE(str::EqualsNoCase("单词A", "单词a"));
    // Trail bytes 'A' and 'a' belong to different characters.
    EXPECT_FALSE(str::EqualsNoCase("\x81\x41", "\x81\x61"));
}

TEST(StrUtil, SplitKeepsEmptyFieldsAndCharacters)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(str::Split("a|b||c", '|'), (V{"a", "b", "", "c"}));
    EXPECT_EQ(str::Split(kBarTrail + "|x", '|'), (V{kBarTrail, "x"}));
    // An empty input yields one empty field, not none.
    EXPECT_EQ(str::Split("", '|'), (V{""}));
    // A multi-character delimiter is matched whole, so ", " splits "a, b, c" into three fields.
    EXPECT_EQ(str::Split("a, b, c", ", "), (V{"a", "b", "c"}));
}

TEST(StrUtil, TokenizeSkipsDelimiterRuns)
{
    const std::string s = " one,,two  " + kBarTrail + " ";
    int pos = 0;
    std::vector<std::string> tokens;
    // Tokenize moves pos past each token and sets it negative once none is left; the loop checks
    // pos before keeping t, so the result of that last call is dropped.
    for (std::string t = str::Tokenize(s, " ,", pos); pos >= 0; t = str::Tokenize(s, " ,", pos))
        tokens.push_back(t);
    EXPECT_EQ(tokens, (std::vector<std::string>{"one", "two", kBarTrail}));
}

TEST(StrUtil, NumbersParseLikeTheCLibrary)
{
    // As with atoi, leading blanks are skipped and reading stops at the first non-digit; text with
    // no number gives 0.
    EXPECT_EQ(str::ToInt("  -42abc"), -42);
    EXPECT_EQ(str::ToInt("x"), 0);
    EXPECT_DOUBLE_EQ(str::ToDouble("1.5s"), 1.5);
}
