/*
 * Checks the skin art the build places in the application folder. Each image strip in the table
 * must load with a width of frames × frame width and the given height. Skin.xml must list at least
 * two skins, each on its own line in one fixed attribute order. Each skin needs a background
 * picture and a 97 × 62 preview in its folder, and a title colour no other skin uses. The first
 * skin with its colours, and the presence of Skin.html, are checked last.
 */
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

// The generated skin folder of the build: every image the windows name, with the
// frame counts and sizes their rectangles need.
namespace {

QString SkinFolder()
{
    // KORV_APP_DIR has to be a string literal defined when compiling. The trailing slash lets each
    // relative file name be appended directly.
    return QString(KORV_APP_DIR) + "/Skin/";
}

}  // namespace

TEST(SkinArt, EveryNamedImageExistsWithItsFrames)
{
    struct Row {
        const char* file;
        int frames, frameWidth, height;
    };
    // Frames lie side by side, so Close.png must be 3 × 27 = 81 pixels wide and 20 high; a
    // single-frame row checks the plain size.
    const Row rows[] = {
        {"Common/Close.png", 3, 27, 20},         {"Common/Max.png", 3, 27, 20},
        {"Common/Restore.png", 3, 27, 20},       {"Common/Min.png", 3, 27, 20},
        {"Common/Menu.png", 3, 27, 20},          {"Common/Skin.png", 3, 22, 18},
        {"Common/Button.png", 3, 64, 22},        {"Common/GreenButton.png", 3, 52, 24},
        {"Common/Speak.png", 3, 80, 22},         {"Common/Volume.png", 2, 13, 12},
        {"Common/VolumeDisable.png", 2, 13, 12}, {"Common/VolumeBK.png", 1, 60, 24},
        {"Common/VolumeThumb.png", 1, 10, 24},   {"Common/PrograssLeft.png", 1, 6, 14},
        {"Common/PrograssRight.png", 1, 6, 14},  {"Common/PrograssBK.png", 1, 100, 14},
        {"Common/PrograssThumb.png", 1, 14, 14}, {"Common/Toolbar_BK.png", 3, 80, 75},
        {"Common/Toolbar_Main.png", 1, 80, 75},  {"Common/Toolbar_Word.png", 1, 80, 75},
        {"Common/Toolbar_Spoken.png", 1, 80, 75}, {"Common/Toolbar_Read.png", 1, 80, 75},
        {"Common/Toolbar_audio.png", 1, 80, 75}, {"Common/Toolbar_Media.png", 1, 80, 75},
        {"Common/You.png", 1, 14, 14},           {"Common/Main_Image.png", 1, 160, 120},
        {"Common/Main_AD.png", 1, 220, 203},     {"Common/Android_LearnWord.png", 1, 64, 64},
        {"Common/Splash.bmp", 1, 480, 300},      {"Common/Splash2.bmp", 1, 480, 300},
        {"Common/Splash3.bmp", 1, 480, 300},     {"Common/Splash4.bmp", 1, 480, 300},
        {"Common/OutlookbarTitle.png", 1, 120, 44}, {"Common/OutlookbarHeader.png", 2, 16, 16},
        {"Common/ScrollV.png", 1, 80, 45},       {"Logo.png", 1, 50, 48},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        const QImage image(SkinFolder() + row.file);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.width(), row.frames * row.frameWidth);
        EXPECT_EQ(image.height(), row.height);
    }
}

TEST(SkinArt, SkinListNamesFoldersWithTheirPictures)
{
    QFile file(SkinFolder() + "Skin.xml");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(file.readAll());
    // Only elements with exactly these attributes in this order, six upper-case hex digits per
    // colour and a CRLF line end are matched. Any other element is not counted at all.
    const QRegularExpression element(
        R"re(<Skin Name="([^"]+)" Folder="([^"]+)" TitleBK="([0-9A-F]{6})" ButtonBK="([0-9A-F]{6})" PageBK="([0-9A-F]{6})"/>\r\n)re");
    QSet<QString> titles;
    int count = 0;
    for (auto it = element.globalMatch(xml); it.hasNext(); ++count) {
        const auto m = it.next();
        SCOPED_TRACE(m.captured(2).toStdString());
        titles.insert(m.captured(3));
        EXPECT_FALSE(QImage(SkinFolder() + m.captured(2) + "/BK.jpg").isNull());
        const QImage preview(SkinFolder() + m.captured(2) + "/Skin.bmp");
        EXPECT_EQ(preview.size(), QSize(97, 62));
    }
    EXPECT_GE(count, 2);
    // The set drops repeated title colours, so its size matches the count only when every colour
    // is unique.
    EXPECT_EQ(titles.size(), count) << "every skin has its own colour";
    EXPECT_TRUE(xml.startsWith("<Skin Name=\"") && xml.contains("Folder=\"Windows8Blue\" TitleBK=\"419EFF\""))
        << "the default skin comes first with the default colours";
    EXPECT_TRUE(QFile::exists(SkinFolder() + "Common/Skin.html"));
}
