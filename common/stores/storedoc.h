#pragma once

// The files of the learning-record stores and of the new-word book: where a word, a
// month and a day are kept, and one file loaded whole for one operation. Header-only,
// so that the new-word book of the vocabulary library shares it without linking the
// word library.

#include "common/system/filehelpers.h"
#include "common/text/texthelpers.h"
#include "common/xml/xmldoc.h"
#include "platform/fileio.h"
#include "platform/strutil.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

// The key under which a word is an element of its file, or empty when the word has no
// key that can be one: empty, or holding a blank, control byte, ">" or a bracket, any
// of which would break the element or make a look-up match another one.
inline std::string MakeStoreWordKey(const std::string& word)
{
    std::string key = NormalizeWordKey(word);
    for (std::size_t i = 0; i < key.size(); i += str::CharLength(key, i)) {
        const unsigned char c = static_cast<unsigned char>(key[i]);
        if (c <= ' ' || c == 0x7F || c == '>' || c == '[' || c == ']')
            return {};
    }
    return key;
}

// The word list file of a word in a store folder (ending in '/'): the first three
// characters of its key in the folder's "Word" folder. Empty when the word names no
// file inside that folder.
inline std::string MakeStoreWordPath(const std::string& strFolder, const std::string& word)
{
    return GetWordFilePath(strFolder + "Word", word, ".xml");
}

// The month file of a date "yyyy-mm-dd" in a store folder: "Date/yyyymm.xml". Empty
// for a date without year and month, or whose fields would name a file outside that
// folder.
inline std::string MakeMonthFilePath(const std::string& strFolder, const std::string& date)
{
    const std::string month = GetSubString("-", date, 0) + GetSubString("-", date, 1);
    if (month.empty())
        return {};
    return JoinPlainName(strFolder + "Date", month + ".xml").value_or(std::string());
}

// The element of a day inside its month file: "D" and the day without leading zero.
inline std::string MakeDayElementName(const std::string& date)
{
    return "D" + std::to_string(str::ToInt(GetSubString("-", date, 2)));
}

// The full paths of the ".xml" files in a folder tree, sorted. Hidden entries (such as
// the temporary file of a save in progress) are left out. The current directory is
// never changed.
inline std::vector<std::string> ListStoreFiles(const std::string& strFolder)
{
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::error_code ec;
    const fs::path root = ToDiskPath(strFolder);
    fs::recursive_directory_iterator it(root, ec);
    if (ec)
        return files;
    std::string prefix = strFolder;
    if (!prefix.empty() && prefix.back() != '/')
        prefix += '/';
    for (const fs::recursive_directory_iterator end; it != end; it.increment(ec)) {
        if (ec)
            break;
        const std::string name = it->path().filename().string();
        if (name.empty() || name.front() == '.') {
            if (it->is_directory(ec))
                it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file(ec) && name.size() > 4 && str::EqualsNoCase(name.substr(name.size() - 4), ".xml"))
            files.push_back(prefix + FromDiskPath(it->path().lexically_relative(root)));
    }
    std::sort(files.begin(), files.end());
    return files;
}

// One store file, loaded when constructed. A missing file is an empty document that the
// first save creates. A file that exists but cannot be read, or whose text does not
// parse, still shows readers what could be indexed, but is never saved over: a damaged
// file stays as it is rather than being replaced by an empty or half-read one.
class CStoreDoc : public CXmlDoc {
public:
    explicit CStoreDoc(std::string strPath) : m_strPath(std::move(strPath))
    {
        // Relative paths (a store whose folder was never set) name nothing.
        if (m_strPath.empty() || m_strPath.front() != '/')
            return;
        std::error_code ec;
        if (!std::filesystem::exists(ToDiskPath(m_strPath), ec)) {
            m_bCanSave = !ec;
            return;
        }
        std::string text;
        std::string result;
        int nFlags = 0;
        if (!ReadTextFile(m_strPath, text, result, nFlags))
            return;
        const bool bBlank = text.find_first_not_of(" \t\r\n") == std::string::npos;
        m_bCanSave = SetDoc(text) || bBlank;
        SetDocFlags(nFlags);
    }

    bool CanSave() const { return m_bCanSave; }
    const std::string& GetPath() const { return m_strPath; }

    // Writes the document through a temporary file renamed over the old one. False when
    // the file may not be saved or the write failed; the old file is then unchanged.
    bool Save()
    {
        if (!m_bCanSave)
            return false;
        if (CXmlDoc::Save(m_strPath))
            return true;
        // The folders are made at start-up; one removed since then is made again.
        const std::string folder = m_strPath.substr(0, m_strPath.rfind('/'));
        return !FolderExists(folder) && CreateFolders(folder) && CXmlDoc::Save(m_strPath);
    }

    // Puts the cursor back before the first top-level element, so that a search starts
    // from the top of the file again.
    void Rewind()
    {
        const std::string text = GetDoc();
        const int nFlags = GetDocFlags();
        SetDoc(text);
        SetDocFlags(nFlags);
    }

private:
    std::string m_strPath;
    bool m_bCanSave = false;
};

// A word file holds a "List" element whose V counts the word elements inside it.
// Enters the list and finds the key's element there; `nCount` gets the list's V. False
// when either is missing.
inline bool FindListEntry(CStoreDoc& doc, const std::string& key, int& nCount)
{
    if (!doc.FindElement("List"))
        return false;
    nCount = str::ToInt(doc.GetAttribute("V"));
    return doc.EnterElement() && doc.FindElement(key);
}

// Enters the word file's list, adding it when missing, and returns its V.
inline int EnterWordList(CStoreDoc& doc)
{
    int nCount = 0;
    if (doc.FindElement("List"))
        nCount = str::ToInt(doc.GetAttribute("V"));
    else
        doc.AddElement("List");
    doc.EnterElement();
    return nCount;
}

// Removes the key's element from the word file's list and counts it off; `date` gets
// the element's D. False when the key is not listed.
inline bool RemoveListEntry(CStoreDoc& doc, const std::string& key, std::string& date)
{
    int nCount = 0;
    if (!FindListEntry(doc, key, nCount))
        return false;
    date = doc.GetAttribute("D");
    doc.RemoveElement();
    doc.LeaveElement();
    doc.SetIntAttribute("V", nCount - 1);
    return true;
}

// Adds or removes the entry of a word in the day of `date` of its month file. Adding
// keeps an entry the day already has (letter case ignored) and otherwise appends a "W"
// with V the word, P, E and, unless empty, T the time of day; removing takes out the
// first entry of the word. The counts of the day and the month follow, and the file is
// saved either way (which creates a missing month or day). False when no usable file
// was given or the save failed.
inline bool WriteMonthFileEntry(const std::string& strFolder, const std::string& word, const std::string& date,
                                bool bAdd, const std::string& phonetic, const std::string& explain,
                                const std::string& timeOfDay)
{
    if (word.empty() || strFolder.empty())
        return false;
    CStoreDoc doc(MakeMonthFilePath(strFolder, date));
    if (!doc.CanSave())
        return false;
    int nMonthCount = 0;
    if (doc.FindElement("All"))
        nMonthCount = str::ToInt(doc.GetAttribute("V"));
    else
        doc.AddElement("All");
    doc.EnterElement();
    const std::string dayName = MakeDayElementName(date);
    int nDayCount = 0;
    if (doc.FindElement(dayName))
        nDayCount = str::ToInt(doc.GetAttribute("V"));
    else
        doc.AddElement(dayName);
    doc.EnterElement();
    bool bFound = false;
    while (!bFound && doc.FindElement("W"))
        bFound = str::EqualsNoCase(doc.GetAttribute("V"), word);
    if (bAdd && !bFound) {
        doc.AddElement("W");
        doc.SetAttribute("V", word);
        doc.SetAttribute("P", phonetic);
        doc.SetAttribute("E", explain);
        if (!timeOfDay.empty())
            doc.SetAttribute("T", timeOfDay);
        ++nDayCount;
        ++nMonthCount;
    } else if (!bAdd && bFound) {
        doc.RemoveElement();
        --nDayCount;
        --nMonthCount;
    }
    doc.LeaveElement();
    doc.SetIntAttribute("V", nDayCount);
    doc.LeaveElement();
    doc.SetIntAttribute("V", nMonthCount);
    return doc.Save();
}
