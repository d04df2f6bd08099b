#pragma once

// Pictures of the reading pages, drawn rather than kept as files: the sentence links
// of the lesson page (16 x 16) and the icons of the page's buttons.

#include <QImage>

#include <string>
#include <vector>

enum class ReadPicture { Speech, SpeechStop, ShowChinese, HideChinese, ExportMp3, ListenRead, Download, Create,
                         Modify, Extract, Print, Folder };

QImage DrawReadPicture(ReadPicture picture);

// The page pictures under the names the lesson page uses ("Speech_Stop.gif", ...).
struct ReadPagePicture {
    std::string strName;
    ReadPicture picture;
};
std::vector<ReadPagePicture> ReadPagePictures();
