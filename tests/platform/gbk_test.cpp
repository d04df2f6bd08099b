#include "platform/gbk.h"

#include "platform/strutil.h"

#include <QString>
#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(GbkText, CompiledLiteralsAreGbkBytes)
{
    // The message-box caption of the program, as the bytes the original system held.
    const std::string caption = "提示信息";
    EXPECT_EQ(caption, std::string("\xCC\xE1\xCA\xBE\xD0\xC5\xCF\xA2"));
}

TEST(GbkText, RoundTripsThroughEveryBoundary)
{
    const std::string gbk = "单词 Word 记忆\\|[]";
    const std::string utf8 = GbkToUtf8(gbk);
    EXPECT_EQ(utf8, "\xE5\x8D\x95\xE8\xAF\x8D Word \xE8\xAE\xB0\xE5\xBF\x86\\|[]");
    EXPECT_EQ(Utf8ToGbk(utf8), gbk);
    EXPECT_EQ(Utf16ToGbk(GbkToUtf16(gbk)), gbk);
    EXPECT_EQ(QStringToGbk(GbkToQString(gbk)), gbk);
    EXPECT_EQ(GbkToQString(gbk), QString::fromUtf8(utf8.c_str()));
}

TEST(GbkText, BadInputBecomesQuestionMarks)
{
    struct Row {
        const char* name;
        std::string gbk;
        std::string utf8;
    };
    const Row rows[] = {
        {"empty", "", ""},
        {"lone lead byte at the end", "ab\xB5", "ab?"},
        {"lead byte before a blank", "\x81 a", "? a"},
        {"undefined byte 0xFF", "x\xFFy", "x?y"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(GbkToUtf8(row.gbk), row.utf8);
    }
    // A cut-off UTF-8 sequence.
    EXPECT_EQ(Utf8ToGbk("ok\xE5\x8D"), "ok?");
    // An unpaired surrogate.
    EXPECT_EQ(Utf16ToGbk(std::u16string{u'a', char16_t(0xD800), u'b'}), "a?b");
}

TEST(GbkText, StrictConversionReportsInvalidInput)
{
    std::string out;
    EXPECT_TRUE(ConvertEncoding("\xC4\xE3", "CP936", "UTF-8", out));
    EXPECT_EQ(out, "\xE4\xBD\xA0");
    EXPECT_FALSE(ConvertEncoding("\xFF\xFE", "UTF-8", "CP936", out));
    EXPECT_FALSE(ConvertEncoding("abc", "NO-SUCH-CODEPAGE", "UTF-8", out));
}

TEST(GbkText, LargeTextConvertsWhole)
{
    std::string gbk;
    for (int i = 0; i < 100000; ++i)
        gbk += "汉a";
    std::string back = Utf8ToGbk(GbkToUtf8(gbk));
    EXPECT_EQ(back.size(), gbk.size());
    EXPECT_EQ(back, gbk);
}

// Every GBK character (and the euro sign at 0x80) converts both ways exactly as code
// page 936 converts it, so no GBK file or literal changes a byte.
TEST(Gb18030Text, GbkCharactersConvertAsCodePage936)
{
    int nCodes = 0;
    for (int lead = 0x80; lead <= 0xFE; ++lead) {
        for (int trail = lead == 0x80 ? -1 : 0x40; trail <= 0xFE; ++trail) {
            std::string gbk(1, static_cast<char>(lead));
            if (trail >= 0)
                gbk += static_cast<char>(trail);
            std::string utf8;
            if (!ConvertEncoding(gbk, "CP936", "UTF-8", utf8))
                continue;
            ++nCodes;
            ASSERT_EQ(GbkToUtf8(gbk), utf8) << std::hex << lead << " " << trail;
            ASSERT_EQ(Utf8ToGbk(utf8), gbk) << std::hex << lead << " " << trail;
        }
    }
    EXPECT_GT(nCodes, 21000);
    // And every Unicode character that code page 936 holds goes into the same bytes.
    for (char32_t code = 0x80; code <= 0xFFFF; ++code) {
        if (code >= 0xD800 && code <= 0xDFFF)
            continue;
        const std::u16string wide(1, static_cast<char16_t>(code));
        std::string cp936;
        const std::string_view bytes(reinterpret_cast<const char*>(wide.data()), 2);
        if (ConvertEncoding(bytes, "UTF-16LE", "CP936", cp936)) {
            ASSERT_EQ(Utf16ToGbk(wide), cp936) << std::hex << static_cast<unsigned>(code);
        }
    }
}

TEST(Gb18030Text, CharactersOutsideGbkSurvive)
{
    struct Row {
        const char* name;
        std::string utf8;
        std::string memory;  // the bytes held in memory
    };
    const std::vector<Row> rows = {
        {"accented letter", "\xC3\xA4", "\x81\x30\x8A\x31"},
        {"Korean", "\xED\x95\x9C", "\x83\x36\x84\x33"},
        {"rare ideograph beyond the BMP", "\xF0\xA0\x80\x80", "\x95\x32\x82\x36"},
        {"emoji among GBK text", "a\xE4\xBD\xA0\xF0\x9F\x98\x80" "b", "a\xC4\xE3\x94\x39\xFC\x36" "b"},
        {"euro sign keeps its code page 936 byte", "\xE2\x82\xAC", "\x80"},
        {"user-defined area", "\xEE\x80\x80", "\xAA\xA1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Utf8ToGbk(row.utf8), row.memory);
        EXPECT_EQ(GbkToUtf8(row.memory), row.utf8);
        EXPECT_EQ(Utf16ToGbk(GbkToUtf16(row.memory)), row.memory);
        EXPECT_EQ(QStringToGbk(GbkToQString(row.memory)), row.memory);
        EXPECT_EQ(GbkToQString(row.memory), QString::fromUtf8(row.utf8.c_str()));
        std::string strict;
        EXPECT_TRUE(ConvertEncoding(row.memory, kMemoryCodePage, "UTF-8", strict));
        EXPECT_EQ(strict, row.utf8);
    }
    // Four bytes that are no character still become one '?'.
    EXPECT_EQ(GbkToUtf8("a\xFE\x39\xFE\x39" "b"), "a?b");
}

// A four-byte sequence is one character to every walker: never cut, never matched
// from its middle.
TEST(Gb18030Text, WalkersNeverSplitFourByteSequences)
{
    const std::string s = "\x81\x30\x8A\x31" "1\x95\x32\x82\x36";  // a-umlaut, "1", a rare ideograph
    EXPECT_EQ(str::CharLength(s, 0), 4u);
    EXPECT_EQ(str::CharLength(s, 4), 1u);
    EXPECT_EQ(str::CharLength(s, 5), 4u);
    for (std::size_t pos : {1u, 2u, 3u, 6u, 7u, 8u})
        EXPECT_TRUE(str::IsTrailByte(s, pos)) << pos;
    EXPECT_FALSE(str::IsTrailByte(s, 4));
    EXPECT_EQ(str::Find(s, "\x8A\x31"), -1);
    EXPECT_EQ(str::Find(s, "\x82\x36"), -1);
    EXPECT_EQ(str::Find(s, '1'), 4);
    std::string replaced = s;
    EXPECT_EQ(str::Replace(replaced, "\x8A\x31" "1", "x"), 0);
    EXPECT_EQ(str::Split(s, '1'), (std::vector<std::string>{"\x81\x30\x8A\x31", "\x95\x32\x82\x36"}));
    // A cut sequence at the end is no four-byte character.
    EXPECT_EQ(str::CharLength("\x81\x30\x8A", 0), 2u);
}
