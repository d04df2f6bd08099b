#include "platform/gbk.h"

#include <QString>
#include <gtest/gtest.h>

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
    // A character GBK cannot hold (an emoji) becomes one '?', not four.
    EXPECT_EQ(Utf8ToGbk("a\xF0\x9F\x98\x80" "b"), "a?b");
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
