/*
 * Tests SkinSettings::Load. It reads the colours, skin name and no-image flag from the program's
 * own section of an ini file, and keeps defaults when the file, the section or a key is missing. A
 * skin name that would leave the Skin folder or hold a separator falls back to the default skin.
 * Each row writes its ini into a fresh temporary folder, and every expected folder path is built
 * on that folder.
 */
#include "uikit/skin/skinsettings.h"

#include "platform/fileio.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

TEST(SkinSettings, ReadsTheProgramSectionWithDefaults)
{
    struct Row {
        const char* name;
        const char* ini;  // "" : no file
        COLORREF title, button, page;
        BOOL noImage;
        const char* skinFolder;
    };
    // Keys in another program's section are ignored. "../../etc" and "a/b" both fall back to the
    // default skin folder. The 52-letter name keeps its first 49 letters, a to z then a to w.
    const Row rows[] = {
        {"no file", "", 16752193, 16757840, 16773345, FALSE, "Skin/Windows8Blue/"},
        {"other section only", "[Sonvault]\r\nTitleBK=1\r\n", 16752193, 16757840, 16773345, FALSE,
         "Skin/Windows8Blue/"},
        {"all keys", "[Korvane]\r\nTitleBK=6989343\r\nButtonBK=8832060\r\nPageBK=15529698\r\n"
                     "SkinPath=Windows8Green\r\nNoUseBKImage=1\r\n",
         6989343, 8832060, 15529698, TRUE, "Skin/Windows8Green/"},
        {"skin name leaving the folder", "[Korvane]\r\nSkinPath=../../etc\r\n", 16752193, 16757840, 16773345, FALSE,
         "Skin/Windows8Blue/"},
        {"skin name with a separator", "[Korvane]\r\nSkinPath=a/b\r\n", 16752193, 16757840, 16773345, FALSE,
         "Skin/Windows8Blue/"},
        {"name cut at 49 characters",
         "[Korvane]\r\nSkinPath=abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz\r\n", 16752193, 16757840,
         16773345, FALSE, "Skin/abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvw/"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder tmp;
        // Rows with an empty ini write no file at all, so Load must handle a missing path.
        if (*row.ini) {
            ASSERT_TRUE(WriteFileAtomic(tmp.Gbk("Skin.ini"), row.ini));
        }
        SkinSettings skin;
        skin.Load(tmp.Gbk(), tmp.Gbk("Skin.ini"), "Korvane");
        EXPECT_EQ(skin.crTitleBK, row.title);
        EXPECT_EQ(skin.crButtonBK, row.button);
        EXPECT_EQ(skin.crPageBK, row.page);
        // The content background is 0xFFFFFF in every row; none of the ini texts changes it.
        EXPECT_EQ(skin.crContentBK, 0xFFFFFFu);
        EXPECT_EQ(skin.bNoUseBKImage, row.noImage);
        EXPECT_EQ(skin.strSkinFolder, tmp.Gbk() + row.skinFolder);
        // The common folder is Skin/Common/ under the app folder whatever the skin name, so shared
        // art survives a rejected skin name.
        EXPECT_EQ(skin.strCommonFolder, tmp.Gbk() + "Skin/Common/");
    }
}
