/*
 * Tests the cache behind LoadSkinImage. A second load of an unchanged file returns the same shared
 * QImage. A file replaced by rename, rewritten at another size, deleted, or deleted and rewritten
 * is read anew. An empty path, a missing file, a directory or a file that is not a picture each
 * give a null image. WritePicture makes small solid-colour PNGs, so the colour of pixel (0,0)
 * tells which version of the file was loaded.
 */
#include "uikit/skin/skinimage.h"

#include "support/tempfolder.h"

#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace fs = std::filesystem;

namespace {

void WritePicture(const fs::path& path, QColor colour, int nWidth = 4)
{
    QImage image(nWidth, 3, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(QString::fromStdString(path.string()), "PNG"));
}

TEST(SkinImage, ASecondLoadSharesTheFirstPicture)
{
    TempFolder folder;
    WritePicture(folder.Path() / "Button.png", Qt::red);
    const QImage first = LoadSkinImage(folder.Gbk("Button.png"));
    const QImage second = LoadSkinImage(folder.Gbk("Button.png"));
    ASSERT_FALSE(first.isNull());
    // An equal cacheKey means the two QImage objects share one picture, so the second load reused
    // the first.
    EXPECT_EQ(first.cacheKey(), second.cacheKey());
}

TEST(SkinImage, AChangedFileIsReadAnew)
{
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> change;
        QColor expected;  // invalid: no picture
    };
    // The rename case writes the new picture beside the old one and moves it over the path. The
    // in-place case writes a 9-pixel-wide picture over the 4-pixel one.
    const Case cases[] = {
        {"replaced by rename",
         [](const fs::path& path) {
             WritePicture(path.parent_path() / "new.png", Qt::blue);
             fs::rename(path.parent_path() / "new.png", path);
         },
         Qt::blue},
        {"rewritten in place at another size", [](const fs::path& path) { WritePicture(path, Qt::green, 9); },
         Qt::green},
        {"deleted", [](const fs::path& path) { fs::remove(path); }, QColor()},
        {"deleted and written again",
         [](const fs::path& path) {
             fs::remove(path);
             WritePicture(path, Qt::yellow);
         },
         Qt::yellow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const fs::path path = folder.Path() / "BK.png";
        WritePicture(path, Qt::red);
        // This first load puts the red picture into the cache before the file is changed.
        ASSERT_EQ(LoadSkinImage(folder.Gbk("BK.png")).pixelColor(0, 0), QColor(Qt::red));
        c.change(path);
        const QImage after = LoadSkinImage(folder.Gbk("BK.png"));
        // An invalid colour marks the deleted case, which expects no picture.
        if (c.expected.isValid()) {
            ASSERT_FALSE(after.isNull());
            EXPECT_EQ(after.pixelColor(0, 0), c.expected);
        } else {
            EXPECT_TRUE(after.isNull());
        }
    }
}

TEST(SkinImage, NoPathOrNoPictureGivesANullImage)
{
    TempFolder folder;
    // A directory and a text file both carry the .png name, so the name alone must not make them
    // load.
    fs::create_directory(folder.Path() / "folder.png");
    std::ofstream(folder.Path() / "text.png") << "not a picture";
    for (const std::string& path : {std::string(), folder.Gbk("missing.png"), folder.Gbk("folder.png"),
                                    folder.Gbk("text.png")}) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(LoadSkinImage(path).isNull());
    }
}

}  // namespace
