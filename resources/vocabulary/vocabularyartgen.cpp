// Writes the pictures of the dictionary pages into a folder, at build time.

#include "resources/vocabulary/vocabularyart.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    // Qt fonts need a QGuiApplication, so it is made before any drawing, even though no window
    // opens.
    QGuiApplication app(argc, argv);
    // Exit code 2 marks a usage error, 1 a folder or picture that cannot be written, and 0
    // success.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // mkpath(".") creates the folder and any missing parents, and it succeeds when the folder
    // already exists.
    if (!folder.mkpath(QStringLiteral(".")))
        return 1;
    for (const PagePicture& picture : DrawPagePictures()) {
        const QString path = folder.filePath(QString::fromStdString(picture.strName));
        if (!picture.image.save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
