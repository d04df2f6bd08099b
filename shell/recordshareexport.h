#pragma once

// The two CSV files of record sharing, "NewWord.csv" (the new-word book) and
// "KnewWord.csv" (the known words), written into the export folder in the program's
// code page. Each file is written whole and put in place at once.

#include "vocabulary/newwordstore.h"
#include "common/lessons/knewwordrecord.h"

#include <functional>
#include <string>

class CRecordShareExport {
public:
    // Position and end of the progress range.
    using Progress = std::function<void(int nPos, int nMax)>;

    // The export folder ends in '/'; it is created when missing.
    explicit CRecordShareExport(std::string strFolder);

    // Full-width punctuation and the bar become ASCII separators; blank runs shrink.
    static std::string CleanCsvField(std::string text);
    // A quoted CSV field: the text between quotes, its own quotes doubled.
    static std::string QuoteCsvField(const std::string& text);

    static std::string NewWordLine(const WordBrief& entry);
    static std::string KnewWordLine(const KnewWordRecord& record);

    // Empty text when the file was written, otherwise the message that says why
    // not; an earlier file is then left as it was.
    std::string WriteNewWords(const NewWordEntryMap& entries, const Progress& progress) const;
    std::string WriteKnewWords(const KnewWordRecordMap& records, const Progress& progress) const;

private:
    template <class Map, class Line>
    std::string WriteCsv(const char* pszName, const char* pszEmpty, const Map& map, Line line,
                         const Progress& progress) const;

    std::string m_strFolder;
};
