#pragma once

// The key-line file of a subtitle: which of its lines the learner marked as key lines
// (重点句). An XML list without an enclosing element, one element "Index<n>" per line
// number with V = "1" for a key line and "0" otherwise, kept under "Report/Media" of the
// application folder. The marks belong to line numbers, not to times.

#include "common/subtitles/medialyricfile.h"

#include <string>

// The key-line file of the subtitle at `strSubtitlePath` (GBK, '/' or '\\'): the
// subtitle's name without its extension, and, so that two films whose subtitles have
// the same name in different folders keep marks of their own, a short digest of the
// subtitle's folder: "<app>Report/Media/<name>_<8 hex digits>.xml".
std::string KeyLinePath(const std::string& strAppFolder, const std::string& strSubtitlePath);

// Sets the key flag (nData) of every line from the file; when the file is missing it
// is written with every line's current flag. Nothing happens without lines.
void ReadKeyLines(const std::string& strPath, LyricLineMap& lines);
// Writes the whole file: one element for every line, in time order.
bool WriteKeyLines(const std::string& strPath, const LyricLineMap& lines);
// Sets the mark of one line number, adding its element when the file has none.
bool WriteKeyLine(const std::string& strPath, int nNumber, bool bKey);
