#pragma once

// The reading lesson lists without a window: the category list "Read/Download.lst" of
// the application folder, the "Default.lst" of each category folder, the order in
// which the tree shows lessons, and the paths of a lesson's files under the reading
// folder. Texts are GBK.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr char kCustomLessonType[] = "自定义教材";
// Keys of downloaded lessons begin with the date and time in 14 digits.
inline constexpr std::size_t kLessonKeyLength = 14;

struct ReadCategory {
    std::string strId;    // Type
    std::string strName;  // Name; its folder is ReadTypeFolder's
};

struct ReadListEntry {
    std::string strType;
    std::string strName;
    std::string strKey;  // the lesson file's name without ".rls"
};

// The enabled categories in file order; a missing or unreadable file gives none.
std::vector<ReadCategory> LoadReadCategories(const std::string& strListPath);

// The top-level I elements of a Default.lst as entries of the type, in file order;
// keys shorter than 14 characters are left out.
std::vector<ReadListEntry> LoadDefaultList(const std::string& strListPath, const std::string& strType);

// Each of the first 14 characters c becomes 9 - c (a non-digit counts as 0), so that
// ascending order lists the latest date first.
std::string MakeNewestFirstKey(std::string_view strKey);

// The entries in the tree's order: sort order 0 newest first, any other by name (GBK
// byte order). Of two entries with the same sort key the later one is kept.
std::vector<ReadListEntry> SortReadEntries(const std::vector<ReadListEntry>& entries, int nSortOrder);

// Removes the first I element whose N equals the name (letter case ignored) and saves
// the list; false when the list cannot be read or written.
bool RemoveDefaultListEntry(const std::string& strListPath, const std::string& strName);

// A type, key or lesson name that can name a file or folder under the reading folder:
// not empty, not absolute, no "..", no separator, no control character.
bool IsSafeLessonName(std::string_view strName);
// A lesson key: safe names joined by '/' (a custom lesson kept in a sub-folder of its
// type folder is keyed by its path below that folder).
bool IsSafeLessonKey(std::string_view strKey);

// The folder of a type under the reading folder. Its name is made from the type's
// name as the download program makes it (CategoryFolderName), so that the lessons it
// installs are found; nothing when the name gives no folder.
std::optional<std::string> ReadTypeFolder(const std::string& strReadFolder, const std::string& strType);

// The reading folder's files of one lesson; nothing when type or key is unsafe.
std::optional<std::string> ReadLessonPath(const std::string& strReadFolder, const std::string& strType,
                                          const std::string& strKey);
// The lesson file, its pictures (key1.jpg to key20.jpg) and recordings (key1.mp3 to
// key10.mp3): the files a delete removes.
std::vector<std::string> ReadLessonFiles(const std::string& strReadFolder, const std::string& strType,
                                         const std::string& strKey);
