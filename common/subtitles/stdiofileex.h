#pragma once

// The line-oriented text file of the program: reads ANSI (GBK), UTF-16 (either byte
// order, with a byte-order mark) and UTF-8 files alike and always hands lines over as
// GBK; writes GBK, or UTF-16 with a byte-order mark when asked. Lines end at LF,
// CR LF or a lone CR.
//
// A file opened for reading is read whole at Open, so a line is never cut by a short
// read. A file opened for writing is collected in memory and put in place by Close
// (or the destructor) through a temporary file and a rename, so a reader never sees
// half of it.

#include "platform/types.h"

#include <cstddef>
#include <string>
#include <string_view>

class CStdioFileEx {
public:
    // Open flags, with the values of the platform's file class.
    static constexpr UINT modeRead = 0x0000;
    static constexpr UINT modeWrite = 0x0001;
    static constexpr UINT modeReadWrite = 0x0002;
    static constexpr UINT shareDenyNone = 0x0040;
    static constexpr UINT modeCreate = 0x1000;
    static constexpr UINT modeNoTruncate = 0x2000;
    static constexpr UINT typeText = 0x4000;
    static constexpr UINT typeBinary = 0x8000;
    // Asks for UTF-16 writing.
    static constexpr UINT modeWriteUnicode = 0x100000;

    // Encoding modes.
    static constexpr int kAnsi = 0;
    static constexpr int kUtf16 = 1;
    static constexpr int kUtf8 = 2;

    CStdioFileEx() = default;
    virtual ~CStdioFileEx();
    CStdioFileEx(const CStdioFileEx&) = delete;
    CStdioFileEx& operator=(const CStdioFileEx&) = delete;

    // Sets the encoding mode (a UTF-16 or UTF-8 byte-order mark found by probing a file
    // opened for text reading, or for such a file without a mark UTF-8 when its bytes
    // are well-formed UTF-8 with some non-ASCII text, or the UTF-16 writing flag) and
    // opens the file. On
    // failure `pError`, when given, receives the system's reason in GBK.
    virtual BOOL Open(std::string_view strFileName, UINT nOpenFlags, std::string* pError = nullptr);
    // Reads one line into `strLine` as GBK. TRUE when the line is not empty; an empty
    // line and the end of the file both give FALSE, so callers that must read past
    // empty lines loop on IsEndOfFile. A byte-order mark is never part of a line.
    // ANSI lines read in text mode keep their line feed, as the platform's text mode
    // gives them.
    virtual BOOL ReadString(std::string& strLine);
    // Writes GBK text: converted to UTF-16 in UTF-16 mode (with the byte-order mark
    // first when at the start of the file), unchanged otherwise.
    virtual void WriteString(std::string_view strText);
    // Puts a written file in place; FALSE when that failed. Nothing to do for reading.
    BOOL Close();

    int GetEncodingMode() const { return m_nMode; }
    std::size_t GetPosition() const { return m_nPos; }
    std::size_t GetLength() const { return m_bytes.size(); }
    bool IsEndOfFile() const { return m_nPos >= m_bytes.size(); }
    bool IsOpen() const { return m_bOpen; }

private:
    std::string ReadRawLine();
    std::u16string ReadUtf16Line();

    std::string m_strFileName;  // GBK
    std::string m_bytes;        // the whole file as read, or as written so far
    std::size_t m_nPos = 0;
    int m_nMode = kAnsi;
    bool m_bOpen = false;
    bool m_bWriting = false;
    bool m_bTextMode = false;
    bool m_bBigEndian = false;  // a UTF-16 file marked FE FF
};
