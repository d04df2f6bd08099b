/*
 * Tests the byte-level text helpers on GBK text. Each test feeds table rows or single calls
 * through a group of helpers: field splitting, time formatting and parsing, character classes,
 * normalising, masking, character counting, sentence splitting and code page conversion. Many rows
 * place a double-byte character whose trail byte equals an ASCII separator or letter. Those rows
 * prove that the helpers walk text by whole characters and not by bytes. The last test runs every
 * helper over malformed text and checks only length and prefix rules.
 */
#include "common/text/texthelpers.h"

#include <gtest/gtest.h>

// A GBK character whose trail byte is '|' (0x7C), one whose trail is '\\' and one
// whose trail is the letter 'A': splitting or case mapping by bytes breaks them.
static const std::string kTrailBar = "\x81\x7C";
static const std::string kTrailBackslash = "\x95\x5C";
static const std::string kTrailLetter = "\x81\x41";

// Rows give the separator, the record, the expected separator count, a field index and the field
// found there. An index past the last field, or a negative one, yields an empty string. A two-byte
// separator is matched whole, so in "a||b|c" the single bar stays inside field 1.
TEST(TextHelpers, FieldsAndRecords)
{
    struct Row {
        std::string separator, record;
        int count;
        int n;
        std::string field;
    } rows[] = {
        {"|", "a|b|c", 2, 1, "b"},
        {"|", "a|b|c", 2, 3, ""},
        {"|", "a\tb|c", 2, 2, "c"},          // a tab in the record is a separator too
        {"|", "a|b\n|c", 2, 1, "b"},         // line feeds are dropped
        {"\t", "x\ty", 1, 0, "x"},
        {",", "", 0, 0, ""},
        {",", "a,b", 1, -1, ""},
        {"||", "a||b|c", 1, 1, "b|c"},
        {"|", kTrailBar + "|z", 1, 0, kTrailBar},  // the trail byte is no separator
        {"|", "a|" + kTrailBar, 1, 1, kTrailBar},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.separator + " in " + row.record);
        EXPECT_EQ(CountSeparators(row.separator, row.record), row.count);
        EXPECT_EQ(GetSubString(row.separator, row.record, row.n), row.field);
    }
}

// Below an hour the format is mm:ss, and from an hour on it is hh:mm:ss; negative times clamp to
// zero. For example, 3725 is 1 h 2 min 5 s, and 3723004 ms is 3723 s plus 4 ms. A huge value must
// still produce some text.
TEST(TextHelpers, PlayTimes)
{
    EXPECT_EQ(FormatPlayTime(59), "00:59");
    EXPECT_EQ(FormatPlayTime(3600), "01:00:00");
    EXPECT_EQ(FormatPlayTime(3725), "01:02:05");
    EXPECT_EQ(FormatPlayTime(-5), "00:00");
    EXPECT_EQ(FormatPlayTimeMs(1500), "00:01.500");
    EXPECT_EQ(FormatPlayTimeMs(3723004), "01:02:03.004");
    EXPECT_EQ(FormatPlayTimeFraction(65.5), "01:05.50");
    EXPECT_EQ(FormatPlayTimeFraction(3600.25), "01:00:00.25");
    EXPECT_EQ(FormatPlayTimeFraction(59.999), "01:00.00");  // "%.2f" rounds into the seconds
    EXPECT_EQ(FormatPlayTimeFraction(-1.0), "00:00.00");
    EXPECT_FALSE(FormatPlayTimeFraction(1e300).empty());
}

// The rows fix the expected readings. "01:02.50" is 62 s plus 500 ms. In "00:01:02,500" the comma
// acts as the decimal point. Empty, non-numeric or negative text gives 0, and an overflowing
// number clamps to 2147483647.
TEST(TextHelpers, TimeStamps)
{
    struct Row {
        const char* text;
        int ms;
    } rows[] = {
        {"01:02.50", 62500},   {"05.30", 5300},   {"00:01:02,500", 62500}, {"01:02", 1020},
        {" 00:00:01 ", 10},  {"1:2:3:4", 3723400}, {"2", 7200000},      {"", 0},
        {"abc", 0},            {"1:a", 0},        {"-1", 0},               {":", 0},
        {"99999999999", 2147483647},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(ParseTimeStamp(row.text), row.ms);
    }
    // With the second argument true, separators alone count as number text. With it false, "1.5"
    // is rejected. Empty text never counts.
    EXPECT_TRUE(IsNumberText(":.,", true));
    EXPECT_FALSE(IsNumberText("1.5", false));
    EXPECT_FALSE(IsNumberText("", true));
}

// Apostrophes and hyphens are allowed inside an English word, and empty text passes, but a space
// does not. FindChineseStart gives a byte offset, so "apple苹果" gives 5; the rows show -1 both with
// no Chinese and when the text begins with "(".
TEST(TextHelpers, CharacterClasses)
{
    EXPECT_TRUE(IsEnglishWord("don't-stop"));
    EXPECT_TRUE(IsEnglishWord(""));
    EXPECT_FALSE(IsEnglishWord("ice cream"));
    EXPECT_FALSE(IsEnglishWord("苹果"));
    EXPECT_TRUE(ContainsChinese("apple苹果"));
    EXPECT_FALSE(ContainsChinese("Hello，world。"));  // Chinese punctuation becomes ASCII first
    EXPECT_EQ(FindChineseStart("apple苹果"), 5);
    EXPECT_EQ(FindChineseStart("(苹果"), -1);
    EXPECT_EQ(FindChineseStart("苹果"), 0);
    EXPECT_EQ(FindChineseStart("a苹果"), 1);
    EXPECT_EQ(FindChineseStart("apple"), -1);
    EXPECT_TRUE(BeginsWith01("01abc"));
    EXPECT_FALSE(BeginsWith01("0"));
    const StringMap map{{1, "Apple"}, {5, "pear"}};
    // The lookup trims and ignores case against the map's values. Text that is all spaces also
    // matches, while "apples" does not.
    EXPECT_TRUE(MapContainsNoCase("  APPLE ", map));
    EXPECT_TRUE(MapContainsNoCase("   ", map));
    EXPECT_FALSE(MapContainsNoCase("apples", map));
}

// Full-width punctuation becomes ASCII, accents are dropped and <br> is removed. In explanations
// "adj." shortens to "a.", "|" becomes ";" and runs of spaces collapse, even 1024 of them.
TEST(TextHelpers, Normalising)
{
    EXPECT_EQ(NormalizePunctuation("你好，“世界”！…—é∮<br>"), "你好,\"世界\"!...-e");
    EXPECT_EQ(NormalizeExplanation("  adj.  美丽的，  漂亮的 (口语)| n.   美人  "), "a.美丽的,漂亮的(口语);n.美人");
    EXPECT_EQ(NormalizeExplanation("a" + std::string(1024, ' ') + "b"), "a b");
    EXPECT_EQ(NormalizeExplanation("v.a|" + kTrailBar), "v.a;" + kTrailBar);
    // Word keys are trimmed and lower-cased, spaces become '+' and file-name punctuation is
    // dropped, while '>' is kept. Row 365 shows that a trail byte equal to 'A' or '\\' is not
    // lower-cased or removed.
    EXPECT_EQ(NormalizeWordKey(" Ice Cream! "), "ice+cream");
    EXPECT_EQ(NormalizeWordKey("a=b'c\\d/e;f*g?h:i\"j<k|l!m>"), "abcdefghijklm>");
    EXPECT_EQ(NormalizeWordKey(kTrailBackslash + kTrailLetter + "X"), kTrailBackslash + kTrailLetter + "x");
    // Title cleanup decodes %20 and HTML entities and turns ':' into '-', '·' into '.' and '?'
    // into a full-width question mark. It drops tags and path characters.
    EXPECT_EQ(TitleToFileName("Lesson%201: A&amp;B &nbsp;&#39;s·x? <b>\"/\\|"), "Lesson 1- A&B  's.x？ b");
    // With false the part-of-speech abbreviation is removed. With true it becomes its Chinese name
    // in parentheses, and a full-width dot after "vt" is accepted.
    EXPECT_EQ(ConvertPartOfSpeech("n. 苹果", false), " 苹果");
    EXPECT_EQ(ConvertPartOfSpeech("vt．吃", true), "(及物动词)吃");
    EXPECT_EQ(ConvertPartOfSpeech("adj.好的; adv.很", true), "(形容词)好的; (副词)很");
}

TEST(TextHelpers, MasksAndLetters)
{
    // Masking works per byte: "中" is two bytes, so "ab 中" becomes five characters. MaskLetters
    // touches only ASCII letters, never a trail byte.
    EXPECT_EQ(MaskNonSpaces("ab 中"), "** **");
    EXPECT_EQ(MaskLetters("ice-cream 1"), "***-***** 1");
    EXPECT_EQ(MaskLetters(kTrailLetter + "a"), kTrailLetter + "*");
    // A comma follows each character, and a double-byte character stays whole.
    EXPECT_EQ(SeparateLetters("abc"), "a,b,c,");
    EXPECT_EQ(SeparateLetters("a中"), "a,中,");
    EXPECT_EQ(SeparateLetters(""), "");
    EXPECT_TRUE(SameLetters("Ice-cream", "icecream"));
    EXPECT_TRUE(SameLetters("I'm OK.", "im ok"));
    EXPECT_FALSE(SameLetters("ice", "icy"));
    EXPECT_FALSE(SameLetters(kTrailLetter, "a"));  // a trail byte is no letter
}

TEST(TextHelpers, CharacterCounting)
{
    struct Row {
        std::string text;
        int n;
        std::string head, rest;
    } rows[] = {
        {"中文ab", 3, "中文a", "b"},
        {"中文ab", 0, "", "中文ab"},
        {"中文ab", 10, "中文ab", ""},
        {"a" + kTrailBar + "b", 2, "a" + kTrailBar, "b"},
        {"ab\xD6", 3, "ab\xD6", ""},  // a lone lead byte at the end is one character
        {"", 2, "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text + " / " + std::to_string(row.n));
        std::string head = "x", rest = "y";
        MbcsSplit(row.text, row.n, head, rest);
        EXPECT_EQ(head, row.head);
        EXPECT_EQ(rest, row.rest);
        EXPECT_EQ(MbcsLeft(row.text, row.n), row.n == 0 ? row.text : row.head);
    }
    const std::string span = "<span style=\"background-color:#ff8048;color:white\">";
    // The span covers characters 1 up to but not including 3, so "文a". A start past the end, as in
    // (5,1), appends an empty span after the text.
    EXPECT_EQ(HighlightText("中文ab", 1, 3), "中" + span + "文a</span>b");
    EXPECT_EQ(HighlightText("ab", 0, 0), span + "</span>ab");
    EXPECT_EQ(HighlightText("ab", 5, 1), "ab" + span + "</span>");
}

// Parts end at '.', '?', '!', ',' or the Chinese end marks. In these rows, text after the last
// such mark is not kept. Keys count every part, so when the one-byte "." is left out, "bb." keeps
// key 1.
TEST(TextHelpers, Sentences)
{
    struct Row {
        std::string text;
        StringMap parts;
    } rows[] = {
        {"Hello. How are you?", {{0, "Hello."}, {1, "How are you?"}}},
        {"Hello, world", {{0, "Hello,"}}},
        {"!", {{0, "!"}}},
        {"", {{0, ""}}},
        {". bb. cc", {{1, "bb."}}},   // one-byte parts are left out, keys keep their numbers
        {"你好。再见！", {{0, "你好。"}, {1, "再见！"}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(SplitSentences(row.text), row.parts);
    }
}

TEST(TextHelpers, NumbersColoursAndCodePages)
{
    EXPECT_EQ(IntToString(-42), "-42");
    EXPECT_EQ(ColorToHtml(RGB(5, 10, 255)), "#050aff");
    EXPECT_EQ(AnsiToUnicode("中a"), u"中a");
    EXPECT_EQ(UnicodeToAnsi(u"中a"), "中a");
    std::string out = "stale";
    // The returned counts are one more than the bytes produced: 3 UTF-8 bytes give 4, and "ab"
    // gives 3. Empty input gives 0, and a null output still returns the count.
    EXPECT_EQ(GbkToUtf8("中", &out), 4);
    EXPECT_EQ(out, "\xE4\xB8\xAD");
    EXPECT_EQ(GbkToUtf8("", &out), 0);
    EXPECT_EQ(GbkToUtf8("ab", nullptr), 3);
    EXPECT_EQ(Utf8ToGbk("\xE4\xB8\xAD", &out), 3);
    EXPECT_EQ(out, "中");
    // Single ASCII characters map to IPA symbols; both '`' and '5' give the primary stress mark,
    // and characters without a mapping, such as 'x', pass through.
    EXPECT_EQ(PhoneticToUnicode("`5A7BCEFIJNQTVWZ^x"),
              u"\u02C8\u02C8\u00E6\u02CC\u0251\u0254\u0259\u0283\u026A\u028A\u014B\u028C\u00F0\u0292\u03B8\u025B\u0261x");
    // Marks typed as plain characters show as the IPA marks too.
    EXPECT_EQ(PhoneticToUnicode("'f3:st, b:"), u"\u02C8f\u025C\u02D0st, b\u02D0");
}

// The inputs are lone and trailing lead bytes, trail bytes equal to ASCII punctuation, embedded
// NULs and very long runs. Beyond the explicit checks, every helper must simply return.
TEST(TextHelpers, BadInputNeverBreaks)
{
    const std::string nasty[] = {
        "",
        "\x81",                       // a lone lead byte
        "ab\xFE",                     // a lead byte at the very end
        "\x81\\\x81|\x81[\x81]",      // trail bytes that equal '\\', '|', '[' and ']'
        std::string("a\0b\0", 4),
        std::string(100000, '\xB0'),  // a long run of lead bytes
        std::string(5000, ' ') + "|" + std::string(5000, '.'),
    };
    for (const std::string& text : nasty) {
        SCOPED_TRACE(text.size());
        std::string head, rest;
        // The counts -1 and 1000000 test out-of-range counts at both ends.
        for (int n : {-1, 0, 1, 2, 3, 1000000}) {
            MbcsSplit(text, n, head, rest);
            EXPECT_EQ(head + rest, text);
            EXPECT_EQ(text.compare(0, MbcsLeft(text, n).size(), MbcsLeft(text, n)), 0);
        }
        EXPECT_EQ(MaskLetters(text).size(), text.size());
        EXPECT_EQ(MaskNonSpaces(text).size(), text.size());
        // One comma after each character: between one and two per byte.
        const std::string separated = SeparateLetters(text);
        // With n bytes there are between ceil(n/2) and n characters, each followed by one comma.
        // For example, 3 bytes give between 3+2=5 and 6 bytes.
        EXPECT_GE(separated.size(), text.size() + (text.size() + 1) / 2);
        EXPECT_LE(separated.size(), 2 * text.size());
        EXPECT_GE(CountSeparators("|", text), 0);
        GetSubString("|", text, 1);
        ParseTimeStamp(text);
        NormalizeExplanation(text);
        NormalizeWordKey(text);
        TitleToFileName(text);
        ConvertPartOfSpeech(text, true);
        SplitSentences(text);
        FindChineseStart(text);
        HighlightText(text, 1, 3);
        PhoneticToUnicode(text);
        EXPECT_GE(Utf8ToGbk(text, nullptr), 1);
    }
}
