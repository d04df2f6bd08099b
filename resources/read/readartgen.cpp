// Draws the pictures of the reading lesson page at build time into the folder given.
// Chromium reads a picture by its content, so they keep the names the page uses
// while they are stored as PNG.

#include "resources/read/readart.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: korv_readart FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    for (const ReadPagePicture& picture : ReadPagePictures()) {
        if (!DrawReadPicture(picture.picture).save(folder + u'/' + QString::fromStdString(picture.strName), "PNG")) {
            std::fprintf(stderr, "%s cannot be written\n", picture.strName.c_str());
            return 1;
        }
    }
    return 0;
}
