#pragma once

// Skin pictures are read once: the main window, its pages and their buttons share
// the same few files (the toolbar strip, the lyric buttons, the background) and
// decoding each copy again slowed the start. A picture whose file changed since
// (another file, size or time) is read anew.

#include <QImage>

#include <string>

// The picture at the GBK path; a null image when there is none or it cannot be read.
QImage LoadSkinImage(const std::string& strPath);
