/*
 * Builds fixtures for the picture tests: solid pictures encoded in memory, and a Korvane.ini in a
 * temporary folder that names its pics folder, an optional server pattern and the download
 * setting.
 */
#include "glyphoratest_support.h"

#include "platform/profile.h"

#include <QBuffer>

std::string EncodedPicture(int nWidth, int nHeight, QColor colour, const char* format)
{
    QImage image(nWidth, nHeight, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toStdString();
}

std::string PicsFolder(const TempFolder& folder)
{
    return folder.Gbk("pics");
}

void WritePictureSettings(const TempFolder& folder, const std::string& strServer, int nDownload)
{
    const std::string ini = folder.Gbk("Korvane.ini");
    WritePrivateProfileString("Glyphora", "Folder", PicsFolder(folder), ini);
    // An empty pattern leaves PictureServer unwritten instead of storing an empty value.
    if (!strServer.empty())
        WritePrivateProfileString("Glyphora", "PictureServer", strServer, ini);
    WritePrivateProfileString("Glyphora", "Download", std::to_string(nDownload), ini);
}
