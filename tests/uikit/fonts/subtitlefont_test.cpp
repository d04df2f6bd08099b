/*
 * Checks how subtitle font records are read from and written to an INI file in a temporary folder.
 * ReadFontRecord fills a LogFont and a COLORREF from one section, falling back to the given
 * FontRecordDefaults when the file, section or keys are absent. WriteFontRecord stores a record.
 * ChooseFontRecord starts the font-and-colour dialog from the stored record and writes only when
 * the dialog returns a choice. ScopedCommonDialogAnswers replaces the dialog with a callback, so
 * the tests run without user input.
 */
#include "uikit/fonts/subtitlefont.h"
#include "platform/commondialogs.h"
#include "platform/profile.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// White bold Arial at height 28; as a number the colour is 16777215, which the first test checks.
const FontRecordDefaults kEnglishLyric2{"Arial", 28, RGB(255, 255, 255), FW_BOLD};
// No weight is given here, and reading yields 400. The colour 16711680 equals RGB(0, 0, 255),
// because a COLORREF keeps red in the low byte and blue in the third.
const FontRecordDefaults kChineseRead{"宋体", 16, 16711680};

class SubtitleFontRecord : public ::testing::Test {
protected:
    std::string Ini() const { return folder.Gbk("Font.ini"); }
    // Written in binary mode, so the \r\n line ends reach the file unchanged.
    void WriteIni(const std::string& strText) const { std::ofstream(folder.Path() / "Font.ini", std::ios::binary) << strText; }

    TempFolder folder;
};

TEST_F(SubtitleFontRecord, MissingFileSectionOrKeyGivesTheSectionsDefaults)
{
    const struct {
        const char* name;
        const char* ini;  // null: no file
    } rows[] = {
        {"no_file", nullptr},
        {"other_section", "[EnglishLyric]\r\nFaceName=Courier\r\nHeight=9\r\n"},
        {"empty_section", "[EnglishLyric2]\r\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts from no file; removing a file that is not there just returns false.
        std::filesystem::remove(folder.Path() / "Font.ini");
        if (row.ini)
            WriteIni(row.ini);
        LogFont lf;
        lf.lfItalic = 1;  // read over
        // As with lfItalic above, a non-default starting value shows that the colour is set even
        // when the default is used.
        COLORREF color = 5;
        ReadFontRecord(Ini(), "EnglishLyric2", kEnglishLyric2, lf, color);
        EXPECT_EQ(lf.lfFaceName, "Arial");
        EXPECT_EQ(lf.lfHeight, 28);
        // 700 is FW_BOLD from the defaults; italic, underline and strike-out come back as 0.
        EXPECT_EQ(lf.lfWeight, 700);
        EXPECT_EQ(lf.lfItalic, 0);
        EXPECT_EQ(lf.lfUnderline, 0);
        EXPECT_EQ(lf.lfStrikeOut, 0);
        EXPECT_EQ(color, 16777215u);
    }
    LogFont lf;
    COLORREF color = 0;
    ReadFontRecord(Ini(), "ChineseRead", kChineseRead, lf, color);
    EXPECT_EQ(lf.lfFaceName, "宋体");
    EXPECT_EQ(lf.lfWeight, 400);
    EXPECT_EQ(color, RGB(0, 0, 255));
}

TEST_F(SubtitleFontRecord, AWrittenRecordReadsBackWithAPositiveHeight)
{
    LogFont lf;
    lf.lfFaceName = "微软雅黑";
    // A negative height is stored as its absolute value 22 and reads back positive. The colour is
    // stored as a plain number: 255 + 200 × 256 = 51455.
    lf.lfHeight = -22;
    lf.lfWeight = 400;
    lf.lfItalic = 1;
    lf.lfUnderline = 1;
    lf.lfStrikeOut = 0;
    WriteFontRecord(Ini(), "ChineseLyric2", lf, RGB(255, 200, 0));
    EXPECT_EQ(GetPrivateProfileString("ChineseLyric2", "Height", "", Ini()), "22");
    EXPECT_EQ(GetPrivateProfileString("ChineseLyric2", "Color", "", Ini()), "51455");

    LogFont back;
    COLORREF color = 0;
    // Different defaults are passed to show that every field comes from the file and none from the
    // fallback.
    ReadFontRecord(Ini(), "ChineseLyric2", kEnglishLyric2, back, color);
    EXPECT_EQ(back.lfFaceName, "微软雅黑");
    EXPECT_EQ(back.lfHeight, 22);
    EXPECT_EQ(back.lfWeight, 400);
    EXPECT_EQ(back.lfItalic, 1);
    EXPECT_EQ(back.lfUnderline, 1);
    EXPECT_EQ(back.lfStrikeOut, 0);
    EXPECT_EQ(color, RGB(255, 200, 0));
}

TEST_F(SubtitleFontRecord, ALongFaceNameIsReadToItsThirtyFirstByteWithoutSplittingACharacter)
{
    const struct {
        const char* name;
        std::string strStored;
        std::string strRead;
    } rows[] = {
        {"ascii", std::string(40, 'F'), std::string(31, 'F')},
        {"exactly_31", std::string(31, 'G'), std::string(31, 'G')},
        // 30 letters and then a two-byte character that would end at byte 32.
        {"double_byte_at_the_edge", std::string(30, 'H') + "宋体", std::string(30, 'H')},
        {"double_byte_fits", std::string(29, 'J') + "宋体", std::string(29, 'J') + "宋"},
    };
    // The face name is cut at 31 bytes, and a double-byte character that would cross that limit is
    // dropped whole. With 30 letters, 宋 would fill bytes 31 and 32, so only 30 bytes are kept;
    // with 29 letters it fills bytes 30 and 31, so it stays.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        WritePrivateProfileString("EnglishLyric", "FaceName", row.strStored, Ini());
        LogFont lf;
        COLORREF color = 0;
        ReadFontRecord(Ini(), "EnglishLyric", kEnglishLyric2, lf, color);
        EXPECT_EQ(lf.lfFaceName, row.strRead);
    }
}

TEST_F(SubtitleFontRecord, TheDialogStartsFromTheRecordAndOnlyAConfirmedChoiceIsWritten)
{
    WriteIni("[EnglishAudio]\r\nFaceName=Courier New\r\nHeight=18\r\nColor=255\r\n");
    FontChoice seen;
    LogFont lf;
    COLORREF color = 0;
    {
        // The first answer records what the dialog was shown and then cancels. Nothing may be
        // written, which the absent Weight key confirms.
        ScopedCommonDialogAnswers answers({.fontColor = [&](const FontChoice& initial) -> std::optional<FontChoice> {
            seen = initial;
            return std::nullopt;
        }});
        EXPECT_FALSE(ChooseFontRecord(nullptr, Ini(), "EnglishAudio", kEnglishLyric2, lf, color));
    }
    EXPECT_EQ(seen.font.lfFaceName, "Courier New");
    EXPECT_EQ(seen.font.lfHeight, 18);
    EXPECT_EQ(seen.color, 255u);
    EXPECT_EQ(GetPrivateProfileString("EnglishAudio", "Weight", "none", Ini()), "none");

    // The second answer confirms a bold green Arial at height -30. The caller gets the height as
    // chosen, while the file stores 30, and RGB(0, 128, 0) as a number is 128 × 256 = 32768.
    ScopedCommonDialogAnswers answers({.fontColor = [](const FontChoice& initial) -> std::optional<FontChoice> {
        FontChoice chosen = initial;
        chosen.font.lfFaceName = "Arial";
        chosen.font.lfHeight = -30;
        chosen.font.lfWeight = 700;
        chosen.color = RGB(0, 128, 0);
        return chosen;
    }});
    ASSERT_TRUE(ChooseFontRecord(nullptr, Ini(), "EnglishAudio", kEnglishLyric2, lf, color));
    EXPECT_EQ(lf.lfHeight, -30);
    EXPECT_EQ(color, RGB(0, 128, 0));
    EXPECT_EQ(GetPrivateProfileString("EnglishAudio", "FaceName", "", Ini()), "Arial");
    EXPECT_EQ(GetPrivateProfileInt("EnglishAudio", "Height", 0, Ini()), 30);
    EXPECT_EQ(GetPrivateProfileInt("EnglishAudio", "Weight", 0, Ini()), 700);
    EXPECT_EQ(GetPrivateProfileInt("EnglishAudio", "Color", 0, Ini()), 32768);
}

}  // namespace
