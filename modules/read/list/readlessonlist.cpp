#include "modules/read/list/readlessonlist.h"

#include "common/system/categoryfolder.h"
#include "common/xml/xmldoc.h"
#include "platform/fileio.h"
#include "platform/strutil.h"

#include <cstdlib>
#include <map>

std::vector<ReadCategory> LoadReadCategories(const std::string& strListPath)
{
    std::vector<ReadCategory> categories;
    CXmlDoc doc;
    // Any failure to load, find or enter List gives an empty list.
    if (!doc.Load(strListPath) || !doc.FindElement("List") || !doc.EnterElement())
        return categories;
    while (doc.FindElement("Type")) {
        // atoi gives 0 for a missing or non-numeric Enable, so such a category is skipped.
        if (std::atoi(doc.GetAttribute("Enable").c_str()) == 0)
            continue;
        categories.push_back({doc.GetAttribute("Type"), doc.GetAttribute("Name")});
    }
    return categories;
}

std::vector<ReadListEntry> LoadDefaultList(const std::string& strListPath, const std::string& strType)
{
    std::vector<ReadListEntry> entries;
    CXmlDoc doc;
    // The result of Load is not checked: as in RemoveDefaultListEntry, a list without a root
    // element is still read.
    doc.Load(strListPath);
    while (doc.FindElement("I")) {
        const std::string strFile = doc.GetAttribute("F");
        if (strFile.size() < 4)
            continue;
        // The last four characters are dropped, so "12345678.rls" gives the key "12345678".
        std::string strKey = strFile.substr(0, strFile.size() - 4);
        // Short keys are skipped, so MakeNewestFirstKey always sees a full prefix.
        if (strKey.size() < kLessonKeyLength)
            continue;
        entries.push_back({strType, doc.GetAttribute("N"), std::move(strKey)});
    }
    return entries;
}

std::string MakeNewestFirstKey(std::string_view strKey)
{
    std::string sortKey;
    for (char c : strKey.substr(0, kLessonKeyLength)) {
        // Each digit d becomes 9 - d and a non-digit becomes '9', so "0427" gives "9572".
        // Ascending order of these keys is descending order of the original digits.
        const int nDigit = c >= '0' && c <= '9' ? c - '0' : 0;
        sortKey += static_cast<char>('0' + 9 - nDigit);
    }
    return sortKey;
}

std::vector<ReadListEntry> SortReadEntries(const std::vector<ReadListEntry>& entries, int nSortOrder)
{
    std::map<std::string, ReadListEntry> sorted;
    for (const ReadListEntry& entry : entries)
        sorted[nSortOrder == 0 ? MakeNewestFirstKey(entry.strKey) : entry.strName] = entry;
    std::vector<ReadListEntry> result;
    for (auto& [key, entry] : sorted)
        result.push_back(std::move(entry));
    return result;
}

bool RemoveDefaultListEntry(const std::string& strListPath, const std::string& strName)
{
    // The list has no root element, which the parser reports as not well formed: it is
    // read all the same, as the download program writes it so.
    CXmlDoc doc;
    if (!FileExists(strListPath))
        return false;
    doc.Load(strListPath);
    while (doc.FindElement("I")) {
        // Only the first entry whose name matches, ignoring case, is removed.
        if (str::EqualsNoCase(doc.GetAttribute("N"), strName)) {
            doc.RemoveElement();
            break;
        }
    }
    // The file is saved even when no entry matched; the result is whatever Save returns.
    return doc.Save(strListPath);
}

bool IsSafeLessonName(std::string_view strName)
{
    if (!IsPlainName(strName) || strName.find("..") != std::string_view::npos)
        return false;
    for (char c : strName)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return false;
    return true;
}

bool IsSafeLessonKey(std::string_view strKey)
{
    std::size_t nStart = 0;
    while (true) {
        // '/' is never a GBK trail byte.
        const std::size_t nSlash = strKey.find('/', nStart);
        // Each part between slashes is checked on its own: "a/b" checks "a", then "b".
        if (!IsSafeLessonName(strKey.substr(nStart, nSlash == std::string_view::npos ? strKey.npos : nSlash - nStart)))
            return false;
        if (nSlash == std::string_view::npos)
            return true;
        nStart = nSlash + 1;
    }
}

std::optional<std::string> ReadTypeFolder(const std::string& strReadFolder, const std::string& strType)
{
    // A plain name: it never leads out of the reading folder.
    const std::string strFolder = CategoryFolderName(strType);
    if (strFolder.empty())
        return std::nullopt;
    return strReadFolder + "/" + strFolder;
}

std::optional<std::string> ReadLessonPath(const std::string& strReadFolder, const std::string& strType,
                                          const std::string& strKey)
{
    const std::optional<std::string> strTypeFolder = ReadTypeFolder(strReadFolder, strType);
    if (!strTypeFolder || !IsSafeLessonKey(strKey))
        return std::nullopt;
    return *strTypeFolder + "/" + strKey + ".rls";
}

std::vector<std::string> ReadLessonFiles(const std::string& strReadFolder, const std::string& strType,
                                         const std::string& strKey)
{
    std::vector<std::string> files;
    const std::optional<std::string> strLesson = ReadLessonPath(strReadFolder, strType, strKey);
    if (!strLesson)
        return files;
    files.push_back(*strLesson);
    // ReadLessonPath returned a value, so ReadTypeFolder has one as well.
    const std::string strTypeFolder = *ReadTypeFolder(strReadFolder, strType);
    // Lists fixed candidates whether or not they exist: for key "k", Images/k1.jpg to k20.jpg and
    // Audio/k1.mp3 to k10.mp3.
    for (int n = 1; n <= 20; ++n)
        files.push_back(strTypeFolder + "/Images/" + strKey + std::to_string(n) + ".jpg");
    for (int n = 1; n <= 10; ++n)
        files.push_back(strTypeFolder + "/Audio/" + strKey + std::to_string(n) + ".mp3");
    return files;
}
