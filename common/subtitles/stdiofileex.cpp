#include "common/subtitles/stdiofileex.h"

#include "platform/fileio.h"
#include "platform/gbk.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

namespace {

constexpr std::string_view kUtf16Bom = "\xFF\xFE";
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

std::string SystemErrorText(int error)
{
    return Utf8ToGbk(std::strerror(error));
}

// The whole file; false with `error` set when it cannot be opened or read.
bool ReadFileBytes(std::string_view gbkPath, std::string& bytes, int& error)
{
    bytes.clear();
    errno = 0;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(ToDiskPath(gbkPath).c_str(), "rb"));
    if (!file) {
        error = errno ? errno : ENOENT;
        return false;
    }
    char buffer[65536];
    for (;;) {
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, file.get());
        bytes.append(buffer, n);
        if (n < sizeof buffer)
            break;
    }
    if (std::ferror(file.get())) {
        error = errno ? errno : EIO;
        return false;
    }
    return true;
}

bool StartsWith(std::string_view bytes, std::string_view prefix)
{
    return bytes.substr(0, prefix.size()) == prefix;
}

} // namespace

CStdioFileEx::~CStdioFileEx()
{
    Close();
}

BOOL CStdioFileEx::Open(std::string_view strFileName, UINT nOpenFlags, std::string* pError)
{
    Close();
    m_nMode = kAnsi;
    m_nPos = 0;
    m_bytes.clear();

    const bool bCreate = (nOpenFlags & modeCreate) != 0;
    const bool bWriting = bCreate || (nOpenFlags & (modeWrite | modeReadWrite)) != 0;
    const bool bKeepContents = !bCreate || (nOpenFlags & modeNoTruncate) != 0;

    int error = 0;
    if (bKeepContents && !ReadFileBytes(strFileName, m_bytes, error) && !(bCreate && error == ENOENT)) {
        if (pError)
            *pError = SystemErrorText(error);
        return FALSE;
    }
    if (bCreate) {
        // The file itself appears at Close; its folder must be there now, as it must
        // for the platform's create.
        std::error_code ec;
        const std::filesystem::path parent = ToDiskPath(strFileName).parent_path();
        if (!parent.empty() && !std::filesystem::is_directory(parent, ec)) {
            if (pError)
                *pError = SystemErrorText(ENOENT);
            m_bytes.clear();
            return FALSE;
        }
    }

    if (nOpenFlags & modeWriteUnicode)
        m_nMode = kUtf16;
    else if ((nOpenFlags & typeText) && !(nOpenFlags & (modeCreate | modeWrite))) {
        if (StartsWith(m_bytes, kUtf16Bom))
            m_nMode = kUtf16;
        else if (StartsWith(m_bytes, kUtf8Bom))
            m_nMode = kUtf8;
    }
    m_bTextMode = m_nMode == kAnsi && (nOpenFlags & typeText) != 0;
    m_bWriting = bWriting;
    m_strFileName.assign(strFileName);
    m_bOpen = true;
    return TRUE;
}

std::string CStdioFileEx::ReadRawLine()
{
    const std::size_t end = m_bytes.find('\n', m_nPos);
    const std::size_t next = end == std::string::npos ? m_bytes.size() : end + 1;
    std::string line = m_bytes.substr(m_nPos, next - m_nPos);
    m_nPos = next;
    return line;
}

std::u16string CStdioFileEx::ReadUtf16Line()
{
    std::u16string line;
    // A last odd byte (a cut file) is no whole unit and is passed over.
    while (m_nPos + 1 < m_bytes.size()) {
        const auto unit = static_cast<char16_t>(static_cast<unsigned char>(m_bytes[m_nPos])
                                                | static_cast<unsigned char>(m_bytes[m_nPos + 1]) << 8);
        m_nPos += 2;
        line += unit;
        if (unit == u'\n')
            return line;
    }
    m_nPos = m_bytes.size();
    return line;
}

BOOL CStdioFileEx::ReadString(std::string& strLine)
{
    strLine.clear();
    if (!m_bOpen)
        return FALSE;
    if (m_nMode == kUtf16) {
        if (m_nPos == 0 && StartsWith(m_bytes, kUtf16Bom))
            m_nPos = kUtf16Bom.size();
        std::u16string line = ReadUtf16Line();
        if (line.size() >= 2 && line.ends_with(u"\r\n"))
            line.resize(line.size() - 2);
        strLine = Utf16ToGbk(line);
        return !strLine.empty();
    }
    // The UTF-8 mark is skipped like the UTF-16 one: left in the line it would spoil
    // the first line of every file that has it.
    if (m_nMode == kUtf8 && m_nPos == 0 && StartsWith(m_bytes, kUtf8Bom))
        m_nPos = kUtf8Bom.size();
    std::string line = ReadRawLine();
    if (line.size() >= 2 && line.ends_with("\r\n")) {
        // Text mode hands the line feed on; the binary modes drop the whole pair.
        line.resize(line.size() - 2);
        if (m_bTextMode)
            line += '\n';
    }
    strLine = m_nMode == kUtf8 ? Utf8ToGbk(line) : std::move(line);
    return !strLine.empty();
}

void CStdioFileEx::WriteString(std::string_view strText)
{
    if (!m_bOpen || !m_bWriting)
        return;
    std::string out;
    if (m_nMode == kUtf16) {
        if (m_nPos == 0)
            out = kUtf16Bom;
        for (char16_t unit : GbkToUtf16(strText)) {
            out += static_cast<char>(unit & 0xFF);
            out += static_cast<char>(unit >> 8);
        }
    } else if (m_bTextMode) {
        for (char ch : strText) {
            if (ch == '\n')
                out += '\r';
            out += ch;
        }
    } else {
        out.assign(strText);
    }
    m_bytes.replace(m_nPos, std::min(out.size(), m_bytes.size() - m_nPos), out);
    m_nPos += out.size();
}

BOOL CStdioFileEx::Close()
{
    if (!m_bOpen)
        return TRUE;
    const bool ok = !m_bWriting || WriteFileAtomic(m_strFileName, m_bytes);
    m_bOpen = false;
    m_bWriting = false;
    m_bytes.clear();
    m_nPos = 0;
    return ok ? TRUE : FALSE;
}
