#pragma once

// The lesson list of one category as the lesson server sends it, the order in which
// the list dialog offers it (newest first; oldest first in the oldest-first
// category), and the parts of a lesson archive's address. Lessons whose date or
// file code is not of the server's form are skipped: they become file names and
// addresses.

#include "tools/sonvault/vaultprogram.h"

#include <map>
#include <string>
#include <string_view>

struct LessonRecord {
    std::string strFolder;
    std::string strName;  // GBK
    std::string strFile;  // the file code
    std::string strDate;  // as listed, "-" allowed
    int nType = 0;
};

// Lessons in the order offered: the map's ascending key order.
using LessonMap = std::map<std::string, LessonRecord>;

// The id of the one category that is listed oldest first (a course read from its
// first lesson on). The server is ours: the id names the order, not a course.
inline constexpr const char* kOldestFirstCategory = "oldest-first";

// 8 digits (after "-" signs are removed) and 6 letters or digits.
bool IsLessonDate(std::string_view strDate);
bool IsLessonFileCode(std::string_view strFile);
// The date with its "-" signs removed.
std::string PlainLessonDate(std::string_view strDate);
// Date and file code, "-" removed: 14 characters for a valid lesson.
std::string LessonKey(const LessonRecord& lesson);
// Each character c of the first 14 of the key replaced by 9 - atoi(c), so that the
// ascending order lists the newest first.
std::string DescendingLessonKey(std::string_view strKey);
// The key a lesson of the category is stored under in the lessons map.
std::string LessonMapKey(std::string_view strCategoryId, std::string_view strKey);

// The name as the audio program shows and installs it: ":" made "-", then made a
// safe file title.
std::string AudioLessonName(std::string_view strName);

// The name of an installed audio lesson's files: the name without < > / \ | : " * ?;
// empty when that leaves no plain file name.
std::string LessonFileName(std::string_view strName);

// What the list dialog needs to know of the installed lessons: Sonvault's are keyed
// by lesson name, Pagevault's by their ".rls" file name.
using InstalledLessons = std::map<std::string, std::string>;

// Parses the server's lesson list text into `lessons` (cleared first); lessons
// already installed or not of the server's form are left out.
void ParseLessonListText(std::string_view strText, const VaultProgram& program, std::string_view strCategoryId,
                         const InstalledLessons& installed, LessonMap& lessons);

// "%s/%s/%s/%s.zip": base address, folder, plain date, file code.
std::string BuildLessonZipAddress(const std::string& strBase, const LessonRecord& lesson);
// "YYYY-MM-DD" of the plain 8-digit date.
std::string FormatLessonDate(std::string_view strDate);

// The date and file code at the end of an archive address ".../D/F.zip"; false (and
// both empty) when the address does not end that way with a valid date and code.
bool SplitLessonZipAddress(std::string_view strAddress, std::string& strDate, std::string& strFile);

// True when the lower-case name contains the query, which is trimmed and made
// lower case first; an empty query matches every name.
bool LessonNameMatches(std::string_view strName, std::string_view strQuery);
