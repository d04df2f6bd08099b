/*
 * Checks names part by part before joining them to a root. NameParts splits on either separator
 * while stepping over GBK double-byte characters, IsSafeLessonName rejects any empty, "." or ".."
 * part, and each path builder returns empty when a check fails. Callers therefore test for empty
 * before touching the disk.
 */
#include "modules/audio/list/lessonpaths.h"

#include "common/system/categoryfolder.h"
#include "platform/gbk.h"

#include <vector>

namespace {

// The parts of a GBK name between separators. A backslash can be the trail byte of
// a double-byte character ("誠" is 0xD5 0x5C), so the walk goes by characters.
std::vector<std::string> NameParts(const std::string& strName)
{
    // Starting with one empty part makes "/a" give {"", "a"}, and "a//b" or "a/" also give an
    // empty part, so all of them are rejected. "a/b" gives {"a", "b"}.
    std::vector<std::string> parts(1);
    for (std::size_t i = 0; i < strName.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(strName[i]);
        // A lead byte in the last position has no trail byte and is kept as a single byte by the
        // last branch.
        if (IsGbkLeadByte(c) && i + 1 < strName.size()) {
            parts.back() += strName.substr(i, 2);
            ++i;
        } else if (c == '/' || c == '\\') {
            parts.emplace_back();
        } else {
            parts.back() += static_cast<char>(c);
        }
    }
    return parts;
}

}  // namespace

bool IsSafeLessonName(const std::string& strName)
{
    if (strName.empty())
        return false;
    for (const std::string& strPart : NameParts(strName))
        if (strPart.empty() || strPart == "." || strPart == "..")
            return false;
    return true;
}

std::string LessonPathUnder(const std::string& strRoot, const std::string& strName)
{
    if (strRoot.empty() || !IsSafeLessonName(strName))
        return {};
    return strRoot + "/" + strName;
}

std::string ListFolderUnder(const std::string& strRoot, const std::string& strList)
{
    // The check applies to the folder name made by CategoryFolderName, not to the raw list name.
    return LessonPathUnder(strRoot, CategoryFolderName(strList));
}

std::string ListLessonPathUnder(const std::string& strRoot, const std::string& strList, const std::string& strLesson)
{
    const std::string strFolder = ListFolderUnder(strRoot, strList);
    return strFolder.empty() ? std::string() : LessonPathUnder(strFolder, strLesson);
}
