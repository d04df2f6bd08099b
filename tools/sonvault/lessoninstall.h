#pragma once

// Putting a downloaded lesson in place: reading the item list of the unpacked
// archive, copying its recordings and pictures into the category folder and writing
// the lesson file (".mls" subtitles for audio lessons, ".rls" reading lessons), then
// telling the main program. Every path made here is checked to lie inside the
// folder it belongs to before anything is created, copied or deleted.

#include "common/lessons/readlesson.h"
#include "common/subtitles/medialyricfile.h"

#include <string>
#include <string_view>

// True when `strPath` (GBK), with links followed as far as it exists, lies inside
// the folder `strRoot`, or is that folder; both must be absolute.
bool LiesUnder(std::string_view strPath, std::string_view strRoot);

// An audio lesson's item list: lines keyed by start time, numbered from 1, each
// ending where the next begins; a missing or unreadable file gives none.
void ReadLessonItems(const std::string& strPath, LyricLineMap& lines);
// A reading lesson's item list: sentences 1, 2, ...; title and description are left
// as they are when the list has no Info.
void ReadReadingLessonItems(const std::string& strPath, std::string& strTitle, std::string& strDescription,
                            ReadLessonItemMap& sentences);

// Where one lesson is unpacked and installed. Folders are GBK and end with '/'.
struct LessonInstallPlace {
    std::string strUnpackFolder;  // the program's temporary folder
    std::string strDate;          // 8 digits
    std::string strFileCode;      // 6 letters or digits
    std::string strRoot;          // the download root
    std::string strCategory;      // folder name of the category, plain
    [[nodiscard]] std::string CategoryFolder() const { return strRoot + strCategory + "/"; }
    [[nodiscard]] std::string LessonUnpackFolder() const { return strUnpackFolder + strDate + "/"; }
    [[nodiscard]] std::string DataFolder() const { return LessonUnpackFolder() + "Data/"; }
};

// Installs an unpacked audio lesson as strFileName + ".mp3", ".jpg" and ".mls" in the
// category folder; false when the subtitle file could not be written (or a target
// would leave the category folder). The unpacked folder is removed after success.
[[nodiscard]] bool InstallAudioLesson(const LessonInstallPlace& place, const std::string& strFileName);
// Installs an unpacked reading lesson: pictures into "Images", recordings into
// "Audio", date + code + ".rls" with `nType` as its T.
[[nodiscard]] bool InstallReadingLesson(const LessonInstallPlace& place, int nType);

// Puts the lesson first in a category's "Default.lst" (a missing file is made);
// false when the file could not be written.
bool InsertDefaultListEntry(const std::string& strListPath, const std::string& strFile, const std::string& strName);
// The report section of a download program in "Korvane.ini".
void WriteLessonReport(const std::string& strIniPath, const std::string& strSection, const std::string& strType,
                       const std::string& strName, const std::string& strFile);
