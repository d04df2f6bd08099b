#pragma once

// Lesson server data made at test time from the program's own bundled lessons
// (resources/content): item lists, lesson packages, lesson lists and category lists
// as the lesson server sends them.

#include "support/testzip.h"

#include <string>
#include <utility>
#include <vector>

// A bundled lesson: titles and lines, GBK.
struct BundledLesson {
    std::string strTitle;
    std::string strChineseTitle;
    std::string strType;
    std::vector<std::pair<std::string, std::string>> lines;  // English, Chinese
};

// resources/content/<kind>/<nn>.tsv; kind "audio" or "reading".
BundledLesson LoadBundledLesson(const std::string& strKind, int n);

// The start time of line i (from 0) in the item lists made here, in milliseconds.
inline int FixtureLineStartMs(int i)
{
    return 1500 + i * 2750;
}

// An audio lesson's item list: one Item per line, E, C and T scrambled.
std::string MakeAudioItemList(const BundledLesson& lesson);
// A reading lesson's item list: Info with the titles (when asked), then the items.
std::string MakeReadingItemList(const BundledLesson& lesson, bool bInfo);

// A lesson archive: Data/<code>.ls, a recording and a picture under Data.
std::vector<TestZipEntry> MakeLessonPackageEntries(const std::string& strItemList, const std::string& strCode);
std::string MakeLessonPackage(const std::string& strItemList, const std::string& strCode);

struct ListedLesson {
    std::string strFolder;
    std::string strName;  // GBK
    std::string strFile;
    std::string strType;
    std::string strDate;
};
// The server's lesson list of one category, UTF-8 with its declaration.
std::string MakeLessonListXml(const std::vector<ListedLesson>& lessons);

struct ListedCategory {
    std::string strId;
    std::string strEnable;
    std::string strName;  // GBK
};
// "Download.lst" text, UTF-8 with its declaration.
std::string MakeCategoryListXml(const std::vector<ListedCategory>& categories);
// The list update's package: Download.lst and a picture per category.
std::string MakeCategoryPackage(const std::vector<ListedCategory>& categories,
                                const std::vector<TestZipEntry>& extra = {});
