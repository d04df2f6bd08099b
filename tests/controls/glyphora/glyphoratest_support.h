#pragma once

// An application folder whose settings point the picture control at a loopback
// picture server, and small pictures to serve.

#include "support/tempfolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>

#include <functional>
#include <string>

// Runs the event loop until `done` holds or the bound passes; the result says which.
inline bool WaitUntil(const std::function<bool()>& done, int nBoundMs = 15000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > nBoundMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// A solid picture encoded as `format` ("PNG", "JPG").
std::string EncodedPicture(int nWidth, int nHeight, QColor colour, const char* format = "PNG");

// Writes "Korvane.ini" of the folder: [Glyphora] Folder = <folder>/pics and the
// given picture server pattern (none when empty), [Glyphora] Download.
void WritePictureSettings(const TempFolder& folder, const std::string& strServer, int nDownload = 1);
std::string PicsFolder(const TempFolder& folder);
