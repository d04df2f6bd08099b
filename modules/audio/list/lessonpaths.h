#pragma once

// Names from a play list, a download report or the tree become paths under the audio
// lessons folder. A name that is empty, absolute or climbs out with ".." must never
// turn a delete of one list into a delete of the whole lessons folder or beyond.

#include <string>

// True when strName is a relative path of one or more plain parts (no empty part,
// no "." or "..", no leading separator).
bool IsSafeLessonName(const std::string& strName);
// strRoot + "/" + strName, or empty when the name is not safe or the root is empty.
std::string LessonPathUnder(const std::string& strRoot, const std::string& strName);
// The folder of a lesson list under the lessons folder. Its name is made from the
// list's name as the download program makes it (CategoryFolderName), so that the
// lessons it installs are found; empty when the name gives no folder.
std::string ListFolderUnder(const std::string& strRoot, const std::string& strList);
// A lesson (a name that may hold sub-folders) in the folder of its list; empty when
// either name is not safe.
std::string ListLessonPathUnder(const std::string& strRoot, const std::string& strList, const std::string& strLesson);
