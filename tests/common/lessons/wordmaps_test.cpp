/*
 * Tests the word-lesson map helpers: which fields the map equality compares, conversion to the
 * brief word map, the two shuffles, and trimming of a word record. Small builders make records and
 * numbered maps, so each table row differs from its base only where it sets a field. Table tests
 * run each row under SCOPED_TRACE, so a failure names its row.
 */
#include "common/lessons/trimworditem.h"
#include "common/lessons/wordmaps.h"

#include <gtest/gtest.h>

#include <ctime>
#include <set>

namespace {

// Only the text and number are set; every other field keeps WordInfo's default, so a row changes
// just what it names.
WordInfo Word(std::string text, int nNumber = 0)
{
    WordInfo word;
    word.strWord = std::move(text);
    word.nNumber = nNumber;
    return word;
}

// Keys 1..n map to "w1".."wn"; for example, n = 3 gives {1:w1, 2:w2, 3:w3}, and n = 0 gives an
// empty map, which is the shuffle test's empty case.
WordInfoMap Numbered(int n)
{
    WordInfoMap words;
    for (int i = 1; i <= n; ++i)
        words[i] = Word("w" + std::to_string(i));
    return words;
}

// Word texts in key order, so two shuffled maps compare as plain sequences.
std::vector<std::string> Order(const WordInfoMap& words)
{
    std::vector<std::string> order;
    for (const auto& [nKey, word] : words)
        order.push_back(word.strWord);
    return order;
}

} // namespace

TEST(WordLessonMaps, WordMapsEqualTable)
{
    const WordInfoMap base = {{1, Word("a", 1)}, {2, Word("b", 2)}};
    // Roots and level are changed here, but the comparison does not read them, so this row expects
    // equality.
    WordInfoMap otherTail = base;
    otherTail[1].strRoots = "differs beyond the first five texts";
    otherTail[2].nLevel = 9;
    WordInfoMap third = base;
    third[2].strThird = "t";
    WordInfoMap number = base;
    number[1].nNumber = 5;
    // Key 3 holds a default record. Against a map with a default record at key 2, each side's
    // missing key compares as a cleared record and the maps are equal. Against base's filled key 2
    // they are not.
    WordInfoMap cleared = {{1, Word("a", 1)}, {3, WordInfo()}};
    struct Row {
        const char* what;
        WordInfoMap first, second;
        bool bEqual;
    };
    const Row rows[] = {
        {"same", base, base, true},
        {"later fields do not count", base, otherTail, true},
        {"third text counts", base, third, false},
        {"first number counts", base, number, false},
        {"sizes differ", base, {{1, Word("a", 1)}}, false},
        {"missing key stands for a cleared record", {{1, Word("a", 1)}, {2, WordInfo()}}, cleared, true},
        {"missing key against a filled record", base, cleared, false},
        {"empty maps", {}, {}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(WordMapsEqual(row.first, row.second), row.bEqual);
    }
}

TEST(WordLessonMaps, WordMapToBrief)
{
    WordInfoMap words = {{4, Word("apple")}, {9, Word("pear")}};
    words[4].strPhonetic = "'aepl";
    words[4].strExplain = "n. 苹果";
    // The three old entries must be discarded. The result holds only the two converted words,
    // rekeyed 1 and 2 in source key order (4, then 9), and the return value is that count.
    KnewWordNumberMap brief = {{1, {}}, {2, {}}, {3, {}}};
    EXPECT_EQ(WordMapToBrief(words, brief), 2);
    ASSERT_EQ(brief.size(), 2u);
    EXPECT_EQ(brief.at(1).strWord, "apple");
    EXPECT_EQ(brief.at(1).strPhonetic, "'aepl");
    EXPECT_EQ(brief.at(1).strExplain, "n. 苹果");
    EXPECT_EQ(brief.at(2).strWord, "pear");
    EXPECT_EQ(words.at(4).strWord, "apple");
}

TEST(WordLessonMaps, ShufflesKeepRecordsAndRenumber)
{
    // 0 covers the empty map, and 30 goes past the 20-entry cap of the brief shuffle.
    for (int n : {0, 1, 12, 30}) {
        SCOPED_TRACE(n);
        WordInfoMap words = Numbered(n);
        ShuffleWordMap(words);
        ASSERT_EQ(words.size(), static_cast<std::size_t>(n));
        std::set<std::string> seen;
        // Whatever order the records take, keys must run 1..n with no gap.
        int nKey = 1;
        for (const auto& [key, word] : words) {
            EXPECT_EQ(key, nKey++);
            seen.insert(word.strWord);
        }
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(n));

        KnewWordNumberMap brief;
        // The brief map is built from a fresh numbered map, so the cap is checked against n
        // distinct words.
        WordMapToBrief(Numbered(n), brief);
        ShuffleBriefWordMap(brief);
        // At most 20 are drawn; the rest are dropped.
        ASSERT_EQ(brief.size(), static_cast<std::size_t>(std::min(n, 20)));
        std::set<std::string> briefSeen;
        nKey = 1;
        for (const auto& [key, record] : brief) {
            EXPECT_EQ(key, nKey++);
            briefSeen.insert(record.strWord);
        }
        EXPECT_EQ(briefSeen.size(), brief.size());
    }
}

TEST(WordLessonMaps, ShufflesWithinOneSecondAgree)
{
    // The generator is seeded with the current second, so two shuffles in the same
    // second give one order; a pair that straddles a second is tried again.
    for (int nTry = 0; nTry < 5; ++nTry) {
        const std::time_t start = std::time(nullptr);
        WordInfoMap a = Numbered(25);
        WordInfoMap b = Numbered(25);
        ShuffleWordMap(a);
        ShuffleWordMap(b);
        // A tick between the two shuffles may change the seed, so this pair proves nothing and is
        // retried.
        if (std::time(nullptr) != start)
            continue;
        EXPECT_EQ(Order(a), Order(b));
        return;
    }
    GTEST_SKIP() << "no two shuffles fell into one second";
}

TEST(WordLessonTrim, TrimWordItemTable)
{
    struct Row {
        const char* examples;
        const char* expected;
    };
    const Row rows[] = {
        {"|#", ""},
        {"  |#\t", ""},
        {"|#|#", "|#|#"},
        {" a|b# ", "a|b#"},
        {"", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.examples);
        WordInfo word;
        word.strWord = " apple ";
        word.strExamples = row.examples;
        word.strEnglishExplain = "\r\nfruit#\t";
        word.strRoots = " 中文 ";
        // Blanks, CR LF and tabs around every field are stripped, while an inner '#' and Chinese
        // text stay. Only the examples vary: "|#" alone, even padded, empties the field, but a
        // doubled one or one with text is kept, trimmed.
        TrimWordItem(word);
        EXPECT_EQ(word.strWord, "apple");
        EXPECT_EQ(word.strExamples, row.expected);
        EXPECT_EQ(word.strEnglishExplain, "fruit#");
        EXPECT_EQ(word.strRoots, "中文");
    }
}
