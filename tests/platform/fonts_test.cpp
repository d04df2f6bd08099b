#include "platform/fonts.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <gtest/gtest.h>

#include "platform/gbk.h"

namespace {

TEST(Fonts, WindowsFaceNamesMapToInstalledFamilies)
{
    struct Row {
        const char* face;  // GBK
        const char* family;
    } rows[] = {
        {"宋体", "Noto Serif CJK SC"},
        {"黑体", "Noto Sans CJK SC"},
        {"微软雅黑", "Noto Sans CJK SC"},
        {"Microsoft Sans Serif", "Noto Sans CJK SC"},
        {"MS Shell Dlg", "Noto Sans CJK SC"},
        {"ms shell dlg", "Noto Sans CJK SC"},  // face names ignore letter case
        {"Arial", "Liberation Sans"},
        {"Liberation Mono", "Liberation Mono"},  // not a Windows name: kept
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.family);
        EXPECT_EQ(MapFontFamily(row.face), QString::fromLatin1(row.family));
        // The family is really there, not a fallback of the font matcher.
        EXPECT_EQ(QFontInfo(MakeFont(row.face, -14)).family(), QString::fromLatin1(row.family));
    }
}

TEST(Fonts, ChineseFaceRendersChineseGlyphs)
{
    const QFont font = MakeFont("宋体", -16, FW_BOLD);
    EXPECT_EQ(QFontInfo(font).pixelSize(), 16);
    EXPECT_TRUE(font.bold());
    const QFontMetrics fm(font);
    EXPECT_TRUE(fm.inFont(QChar(0x4E2D)));  // 中
    EXPECT_GT(fm.horizontalAdvance(GbkToQString("中文")), fm.horizontalAdvance(QStringLiteral("i")));

    // A QFont made directly from a Windows name finds its stand-in too.
    InstallFontSubstitutions();
    EXPECT_EQ(QFontInfo(QFont(GbkToQString("黑体"))).family(), QStringLiteral("Noto Sans CJK SC"));
}

TEST(Fonts, HeightsFollowLogFontRules)
{
    struct Row {
        int points;
        int pixels;
    } rows[] = {{8, 11}, {9, 12}, {10, 13}, {12, 16}, {-9, -12}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.points);
        EXPECT_EQ(PointsToPixels(row.points), row.pixels);
    }
    // A positive height is the cell height, character height plus leading.
    const QFont cell = MakeFont("Arial", 20);
    EXPECT_NEAR(QFontMetrics(cell).height(), 20, 1);
    EXPECT_LT(cell.pixelSize(), 20);

    LogFont lf = ToLogFont(MakeFont("宋体", -13, FW_BOLD, true));
    EXPECT_EQ(lf.lfHeight, -13);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_EQ(lf.lfFaceName, "Noto Serif CJK SC");
}

}  // namespace
