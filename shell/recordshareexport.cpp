/*
 * Builds each CSV in memory and writes it in one go into the folder given at construction.
 * WriteNewWords and WriteKnewWords each pass WriteCsv a file name, the message for an empty book
 * and a static line builder. WriteCsv walks the map in its own order and reports progress. It
 * creates the folder and writes the file only when the map has at least one entry. In every line
 * the word, phonetic and cleaned explanation are quoted; the remaining columns go in as they are.
 */
#include "shell/recordshareexport.h"

#include "platform/fileio.h"
#include "platform/strutil.h"

#include <utility>

CRecordShareExport::CRecordShareExport(std::string strFolder) : m_strFolder(std::move(strFolder))
{
}

// The replacements run in this order, so "；" and "|" both end up as "; ". The blanks that brings
// in are then folded, along with blanks already in the text.
std::string CRecordShareExport::CleanCsvField(std::string text)
{
    str::Replace(text, "，", ",");
    str::Replace(text, "；", "; ");
    str::Replace(text, "|", "; ");
    str::Replace(text, "（", "(");
    str::Replace(text, "）", ")");
    for (int i = 0; i < 9; ++i)
        str::Replace(text, "  ", " ");
    return text;
}

// Example: a"b becomes "a""b", so a comma or quote inside the text stays in one field.
std::string CRecordShareExport::QuoteCsvField(const std::string& text)
{
    std::string field = text;
    str::Replace(field, "\"", "\"\"");
    return "\"" + field + "\"";
}

// Columns: word, phonetic, explanation, learn time; the learn time is written unquoted.
std::string CRecordShareExport::NewWordLine(const WordBrief& entry)
{
    return QuoteCsvField(entry.strWord) + "," + QuoteCsvField(entry.strPhonetic) + "," +
           QuoteCsvField(CleanCsvField(entry.strExplain)) + "," + entry.strLearnTime + "\r\n";
}

// The three review columns follow the new-word columns, so both files share their first four
// columns.
std::string CRecordShareExport::KnewWordLine(const KnewWordRecord& record)
{
    return QuoteCsvField(record.strWord) + "," + QuoteCsvField(record.strPhonetic) + "," +
           QuoteCsvField(CleanCsvField(record.strExplain)) + "," + record.strLearnTime + "," +
           std::to_string(record.nReviewStage) + "," + record.strReviewState + "," + record.strReviewTime + "\r\n";
}

template <class Map, class Line>
std::string CRecordShareExport::WriteCsv(const char* pszName, const char* pszEmpty, const Map& map, Line line,
                                         const Progress& progress) const
{
    // The bar is set to 0 of nCount before the empty check, so an empty book still resets it.
    // Example with 3 entries: 0/3, then 0/3, 1/3, 2/3 before each line, then 3/3.
    const int nCount = static_cast<int>(map.size());
    progress(0, nCount);
    if (map.empty())
        return pszEmpty;
    std::string bytes;
    int i = 0;
    for (const auto& [key, value] : map) {
        progress(i++, nCount);
        bytes += line(value);
    }
    progress(nCount, nCount);
    // The folder is created only here, so an empty map creates no folder and no file.
    if (!CreateFolders(m_strFolder) || !WriteFileAtomic(m_strFolder + pszName, bytes))
        return str::Format("无法写入文件 %s%s，请检查磁盘空间和权限。", m_strFolder.c_str(), pszName);
    return {};
}

std::string CRecordShareExport::WriteNewWords(const NewWordEntryMap& entries, const Progress& progress) const
{
    return WriteCsv("NewWord.csv", "生词本是空的，没有导出生词。", entries, &CRecordShareExport::NewWordLine,
                    progress);
}

std::string CRecordShareExport::WriteKnewWords(const KnewWordRecordMap& records, const Progress& progress) const
{
    return WriteCsv("KnewWord.csv", "熟词本是空的，没有导出熟词。", records, &CRecordShareExport::KnewWordLine,
                    progress);
}
