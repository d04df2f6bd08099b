#pragma once

// An application folder whose settings point the picture control at a loopback
// picture server, and small pictures to serve.

#include "support/tempfolder.h"
#include "support/wait.h"

#include <QCoreApplication>
#include <QImage>

#include <functional>
#include <string>

// A solid picture encoded as `format` ("PNG", "JPG").
std::string EncodedPicture(int nWidth, int nHeight, QColor colour, const char* format = "PNG");

// Writes "Korvane.ini" of the folder: [Glyphora] Folder = <folder>/pics and the
// given picture server pattern (none when empty), [Glyphora] Download.
void WritePictureSettings(const TempFolder& folder, const std::string& strServer, int nDownload = 1);
std::string PicsFolder(const TempFolder& folder);
