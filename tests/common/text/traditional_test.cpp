/*
 * Tests the simplified-to-traditional conversion, which follows a process-wide flag, and how that
 * flag is derived from the locale environment. The same tests cover DecodeText's conversion option
 * and the loading of the subtitle ignore and replace word lists from the application folder. The
 * fixture turns the flag off after each test so that no test inherits it.
 */
#include "common/text/traditional.h"

#include "common/subtitles/subtitlefilter.h"
#include "common/system/filehelpers.h"
#include "common/text/scrambler.h"
#include "common/text/scramblekeys.h"
#include "platform/fileio.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

namespace {

class Traditional : public ::testing::Test {
protected:
    // Resetting here keeps a test that turned the flag on from affecting later tests, even when an
    // assertion stops the test early.
    void TearDown() override { SetTraditionalChinese(FALSE); }
};

} // namespace

TEST_F(Traditional, ConvertsOnlyWhileTheFlagIsSet)
{
    struct Row {
        std::string simplified, traditional;
    } rows[] = {
        {"简体中文", "簡體中文"},
        {"提示信息", "提示信息"},
        {"请选择目录", "請選擇目錄"},
        {"Hello, world 123", "Hello, world 123"},
        {"", ""},
        // Bytes that are no GBK text stay as they are; the characters around them convert.
        {"\xFF" "学习\x81", "\xFF" "學習\x81"},
        {"单词|\x81\x7C", "單詞|\x81\x7C"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.simplified);
        // With the flag off, both directions return their input unchanged. With it on, each row
        // converts in both directions, and invalid bytes pass through.
        SetTraditionalChinese(FALSE);
        EXPECT_EQ(ToTraditionalChinese(row.simplified), row.simplified);
        EXPECT_EQ(ToSimplifiedChinese(row.traditional), row.traditional);
        SetTraditionalChinese(TRUE);
        EXPECT_EQ(ToTraditionalChinese(row.simplified), row.traditional);
        EXPECT_EQ(ToSimplifiedChinese(row.traditional), row.simplified);
    }
    // The second argument of DecodeText chooses conversion: 1 gives traditional output and 0
    // leaves the text simplified.
    EXPECT_EQ(DecodeText(ScrambleText("学习", kBuiltInStringKey), 1), "學習");
    EXPECT_EQ(DecodeText(ScrambleText("学习", kBuiltInStringKey), 0), "学习");
}

// A non-empty LC_ALL decides before LANG, so zh_CN in LC_ALL wins over zh_TW in LANG. Only the TW,
// HK and MO regions give TRUE. LC_MESSAGES is emptied so that it plays no part.
TEST_F(Traditional, FlagFromTheLocale)
{
    struct Row {
        const char* lcAll;
        const char* lang;
        BOOL traditional;
    } rows[] = {
        {"", "zh_TW.UTF-8", TRUE}, {"", "zh_HK", TRUE},      {"", "zh_MO.UTF-8", TRUE},
        {"", "zh_CN.UTF-8", FALSE}, {"", "en_US.UTF-8", FALSE}, {"zh_CN.UTF-8", "zh_TW.UTF-8", FALSE},
        {"zh_TW", "en_US", TRUE},  {"", "", FALSE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.lcAll) + "/" + row.lang);
        ScopedEnv all("LC_ALL", row.lcAll);
        ScopedEnv messages("LC_MESSAGES", "");
        ScopedEnv lang("LANG", row.lang);
        EXPECT_EQ(IsTraditionalChineseLocale(), row.traditional);
    }
}

TEST_F(Traditional, SubtitleWordLists)
{
    TempFolder app;
    SetAppFolder(app.Gbk());
    // With no files in the application folder, both lists are empty.
    EXPECT_TRUE(LoadIgnoreWords().empty());
    EXPECT_TRUE(LoadReplaceRules().empty());
    ASSERT_TRUE(CreateFolders(app.Gbk("Audio/Special")));
    const std::string lines = "  Hello  \r\n\r\n   \nWORLD|\x81\x41\n\tLast";
    ASSERT_TRUE(WriteFileAtomic(app.Gbk("Audio/Special/Ignore.txt"), lines));
    ASSERT_TRUE(WriteFileAtomic(app.Gbk("Audio/Special/Replace.txt"), lines));
    // Ignore words are trimmed and lower-cased, and blank lines are dropped. Replace rules are
    // trimmed but keep their case. A trail byte equal to 'A' is never lower-cased.
    EXPECT_EQ(LoadIgnoreWords(), (StringList{"hello", "world|\x81\x41", "last"}));
    EXPECT_EQ(LoadReplaceRules(), (StringList{"Hello", "WORLD|\x81\x41", "Last"}));
    // Clearing the folder keeps later tests from reading this temporary one.
    SetAppFolder({});
}
