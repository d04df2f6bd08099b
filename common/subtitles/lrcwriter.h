#pragma once

// Writing LRC lyric files: tag lines "[tag:value]" and time lines "[mm:ss.xx]text",
// GBK text with CR LF line ends, as the program's lyric readers expect them.

#include "platform/types.h"

#include <cstdio>
#include <string>

// One lyric file being written. Write errors are remembered, so that a full disk
// shows when the file is closed rather than being lost between lines.
class CLrcTextFile {
public:
    CLrcTextFile() = default;
    ~CLrcTextFile();
    CLrcTextFile(const CLrcTextFile&) = delete;
    CLrcTextFile& operator=(const CLrcTextFile&) = delete;

    bool IsOpen() const { return m_hFile != nullptr; }
    // Closes the file; FALSE when a write or the close failed.
    BOOL Close();

private:
    friend BOOL WriteLrcOpen(const std::string& strPath, CLrcTextFile& file);
    friend BOOL WriteLrcText(CLrcTextFile& file, const std::string& strLine);

    std::FILE* m_hFile = nullptr;
    bool m_bFailed = false;
};

// Creates `strPath` (GBK), emptying an existing file; FALSE when it cannot be created.
BOOL WriteLrcOpen(const std::string& strPath, CLrcTextFile& file);
// Each writer returns TRUE once the line is handed to the file; write errors show when
// the file is closed. Text is written as it stands (not trimmed, not escaped), in text
// mode: every line feed, also one inside the text, ends in CR LF on disk.
// "[tag:value]" and a line break.
BOOL WriteLrcTag(CLrcTextFile& file, const std::string& strTag, const std::string& strValue);
// "[time]text" and a line break; the time from FormatPlayTimeFraction of `dSeconds`.
BOOL WriteLrcLine(CLrcTextFile& file, const std::string& strText, double dSeconds);
// One line as it stands, with the line break.
BOOL WriteLrcText(CLrcTextFile& file, const std::string& strLine);
