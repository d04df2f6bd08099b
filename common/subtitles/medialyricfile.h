#pragma once

// Bilingual subtitle and lyric lines of one film, song or audio lesson, loaded from
// any of eight formats chosen by extension, cleaned with the two user word lists
// ("Audio/Special/Ignore.txt", "Audio/Special/Replace.txt") and saved in the
// program's own ".mls" format. Texts are GBK; times are milliseconds.

#include "common/system/encodefile.h"
#include "common/text/texthelpers.h"

#include <map>
#include <string>
#include <string_view>

class CStdioFileEx;

struct LyricLine {
    int nNumber = 0;  // 1-based position after loading
    int nStart = 0;
    int nEnd = 0;     // 0 when the format gives none
    std::string strEnglish;
    std::string strChinese;
    int nData = 0;    // 0 as read; travels with the line
};

// Keyed by start time, so the lines are always in time order.
using LyricLineMap = std::map<int, LyricLine>;

// True when the line has no times (start and end both 0) or no text (both texts
// empty after trimming).
bool IsEmptyLyricLine(const LyricLine& line);

class CMediaLyricFile : public CEncodeFile {
public:
    // Reads the two word lists of the application folder.
    CMediaLyricFile();
    ~CMediaLyricFile() override;

    // 1 when the file was read, 0 for a missing or unreadable file or an extension
    // that is none of ".mls", ".lmf", ".lrc", ".srt", ".ssa", ".ass", ".smi", ".rdf".
    // A file scrambled as a whole is read from a private plain copy; the file on disk
    // is never changed.
    int Load(std::string_view strPath);
    // Writes the lines with a text as ".mls" beside `strPath` (its extension
    // replaced). False when the name gives no file of that folder or the write failed.
    bool SaveMls(std::string_view strPath);

    // Each adds lines to m_mapLines; 1 when the file was read, 0 when it is missing,
    // cannot be opened or is an empty text file.
    int ReadMls(std::string_view strPath);
    int ReadLmf(std::string_view strPath);
    int ReadLrc(std::string_view strPath);
    int ReadSrt(std::string_view strPath);
    int ReadSsa(std::string_view strPath);
    int ReadAss(std::string_view strPath);
    int ReadSmi(std::string_view strPath);
    int ReadRdf(std::string_view strPath);

    // True when the text holds an entry of the ignore list (entries are lower case,
    // matched case-sensitively).
    bool IsIgnoredText(std::string_view strText) const;
    // Applies the replace rules "1|old|new" in list order.
    std::string RewriteEnglish(std::string strText) const;

    // As the last load left them: the cleaned lines, and line number -> start time.
    const LyricLineMap& GetLoadedLines() const { return m_mapLoadedLines; }
    const std::map<int, int>& GetLineStarts() const { return m_mapLineStarts; }

    LyricLineMap m_mapLines;  // pages read and replace these

private:
    // Opens a text subtitle file for reading, from its plain copy when it is scrambled
    // and may be: 0 when missing, unopenable (after a message box) or empty, else 1.
    int OpenTextFile(std::string_view strPath, bool bMayBeScrambled, CStdioFileEx& file);
    // Where to read `strPath` from: a scrambled file is decoded into a private copy.
    std::string DecodeForReading(std::string_view strPath);

    LyricLineMap m_mapLoadedLines;
    std::map<int, int> m_mapLineStarts;
    StringList m_listIgnore;
    StringList m_listReplace;
};
