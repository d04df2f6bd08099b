/*
 * Checks and orders the lesson list the server sends, and builds and splits lesson archive
 * addresses. ParseLessonListText reads each item's children in a fixed order, trims and checks the
 * date, file code, folder and name, and skips lessons already installed. It stores the rest under
 * LessonMapKey, so the map's ascending order is the order the lessons are offered in. The same
 * date and code checks guard SplitLessonZipAddress, which gives the download dialog the names it
 * unpacks and installs under.
 */
#include "tools/sonvault/lessonlist.h"

#include "common/text/texthelpers.h"
#include "common/xml/xmldoc.h"
#include "platform/fileio.h"
#include "platform/strutil.h"

#include <cctype>

namespace {

// Date (8 characters) plus file code (6): the length of a valid LessonKey.
constexpr std::size_t kKeyLength = 14;

bool AllOf(std::string_view text, int (*pred)(int))
{
    for (char c : text)
        if (!pred(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// The text of the next child of that name after the ones read before, as the list
// is read in a fixed order; a missing child gives an empty text and leaves the
// cursor where it was.
std::string NextChildText(CXmlDoc& doc, std::string_view strName)
{
    return doc.FindElement(strName) ? doc.GetData() : std::string();
}

// A folder of the archive's address: none, or steps of letters, digits, "_", "-" and ".",
// none of them "." or "..".
bool IsSafeAddressFolder(std::string_view strFolder)
{
    if (strFolder.empty())
        return true;
    // Every step between slashes is checked, so a leading, trailing or doubled slash makes an
    // empty step and fails: "a/b" passes, while "a//b" and "/a" do not.
    for (const std::string& strStep : str::Split(strFolder, '/')) {
        if (strStep.empty() || strStep == "." || strStep == "..")
            return false;
        for (char c : strStep)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.')
                return false;
    }
    return true;
}

}  // namespace

std::string PlainLessonDate(std::string_view strDate)
{
    std::string strPlain(strDate);
    str::Remove(strPlain, '-');
    return strPlain;
}

bool IsLessonDate(std::string_view strDate)
{
    const std::string strPlain = PlainLessonDate(strDate);
    return strPlain.size() == 8 && AllOf(strPlain, std::isdigit);
}

bool IsLessonFileCode(std::string_view strFile)
{
    return strFile.size() == 6 && AllOf(strFile, std::isalnum);
}

std::string LessonKey(const LessonRecord& lesson)
{
    std::string strKey = lesson.strDate + lesson.strFile;
    str::Remove(strKey, '-');
    return strKey;
}

std::string DescendingLessonKey(std::string_view strKey)
{
    std::string strResult;
    for (char c : strKey.substr(0, kKeyLength))
        strResult += std::to_string(9 - (std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : 0));
    return strResult;
}

std::string LessonMapKey(std::string_view strCategoryId, std::string_view strKey)
{
    // The category id is compared without regard to case, and only the oldest-first category keeps
    // the plain ascending key.
    return str::EqualsNoCase(strCategoryId, kOldestFirstCategory) ? std::string(strKey) : DescendingLessonKey(strKey);
}

std::string AudioLessonName(std::string_view strName)
{
    std::string strResult(strName);
    str::Replace(strResult, ':', '-');
    return TitleToFileName(strResult);
}

void ParseLessonListText(std::string_view strText, const VaultProgram& program, std::string_view strCategoryId,
                         const InstalledLessons& installed, LessonMap& lessons)
{
    lessons.clear();
    CXmlDoc doc(strText);
    // Without a list element nothing is added, and the map has already been cleared.
    if (!doc.FindElement("list") || !doc.EnterElement())
        return;
    while (doc.FindElement("item")) {
        // Children are read in the fixed order folder, name, file, type, date.
        doc.EnterElement();
        LessonRecord lesson;
        lesson.strFolder = NextChildText(doc, "folder");
        lesson.strName = NextChildText(doc, "name");
        lesson.strFile = NextChildText(doc, "file");
        lesson.nType = str::ToInt(NextChildText(doc, "type"));
        lesson.strDate = NextChildText(doc, "date");
        doc.LeaveElement();

        // The name is not trimmed; it is only checked for being blank.
        str::Trim(lesson.strFolder);
        str::Trim(lesson.strFile);
        str::Trim(lesson.strDate);
        if (!IsLessonDate(lesson.strDate) || !IsLessonFileCode(lesson.strFile) ||
            !IsSafeAddressFolder(lesson.strFolder) || str::Trimmed(lesson.strName).empty())
            continue;
        // The key is taken before the name is changed, and it depends only on the date and the
        // code.
        const std::string strKey = LessonKey(lesson);
        if (program.kind == VaultKind::Sonvault) {
            lesson.strName = AudioLessonName(lesson.strName);
            // Sonvault skips names that leave no file name, and names already installed, which are
            // looked up in their AudioLessonName form.
            if (LessonFileName(lesson.strName).empty() || installed.count(lesson.strName))
                continue;
        } else if (installed.count(strKey + ".rls")) {
            continue;
        }
        // A later item with the same key replaces the earlier one.
        lessons[LessonMapKey(strCategoryId, strKey)] = std::move(lesson);
    }
}

std::string BuildLessonZipAddress(const std::string& strBase, const LessonRecord& lesson)
{
    // The date is written without "-", which matches what SplitLessonZipAddress accepts back: an
    // 8-digit date step followed by a 6-character code.
    return str::Format("%s/%s/%s/%s.zip", strBase.c_str(), lesson.strFolder.c_str(),
                       PlainLessonDate(lesson.strDate).c_str(), lesson.strFile.c_str());
}

std::string FormatLessonDate(std::string_view strDate)
{
    const std::string d = PlainLessonDate(strDate);
    if (d.size() < 8)
        return d;
    // Year, month, and the last two characters as the day, so "YYYYMMDD" becomes "YYYY-MM-DD".
    // Text shorter than 8 characters is returned unchanged.
    return d.substr(0, 4) + "-" + d.substr(4, 2) + "-" + d.substr(d.size() - 2);
}

bool SplitLessonZipAddress(std::string_view strAddress, std::string& strDate, std::string& strFile)
{
    strDate.clear();
    strFile.clear();
    // ".../" + 8-digit date + "/" + 6-character code + ".zip": 19 characters.
    if (strAddress.size() < 19 || !strAddress.ends_with(".zip") || strAddress[strAddress.size() - 11] != '/')
        return false;
    // Offsets are counted from the end: the date starts 19 characters back, the '/' is 11 back,
    // the code 10 back, and ".zip" fills the last 4.
    const std::string_view date = strAddress.substr(strAddress.size() - 19, 8);
    const std::string_view file = strAddress.substr(strAddress.size() - 10, 6);
    if (!IsLessonDate(date) || date.find('-') != std::string_view::npos || !IsLessonFileCode(file))
        return false;
    // The outputs are set only on success, so a failed split leaves both empty.
    strDate = date;
    strFile = file;
    return true;
}

std::string LessonFileName(std::string_view strName)
{
    std::string strFile(strName);
    // Each of these characters is removed, not replaced: "a:b" becomes "ab".
    for (char c : std::string_view("<>/\\|:\"*?"))
        str::Remove(strFile, c);
    return IsPlainName(strFile) ? strFile : std::string();
}

bool LessonNameMatches(std::string_view strName, std::string_view strQuery)
{
    const std::string strNeedle = str::ToLower(str::Trimmed(strQuery));
    // Both sides are lowered, and a non-negative position from str::Find counts as a match.
    return strNeedle.empty() || str::Find(str::ToLower(strName), strNeedle) >= 0;
}
