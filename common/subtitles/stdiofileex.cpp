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
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";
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

// True when the bytes are well-formed UTF-8 (no overlong form, surrogate or code
// point above U+10FFFF) and hold at least one character outside ASCII. GBK text
// with Chinese in it almost never passes: its trail bytes break the sequences.
bool IsUtf8WithNonAscii(std::string_view bytes)
{
    bool bNonAscii = false;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        const std::size_t n = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
        if (n == 0 || i + n > bytes.size())
            return false;
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        // The second byte's range rules out overlong forms, surrogates and values
        // beyond U+10FFFF.
        const unsigned char low = c == 0xE0 ? 0xA0 : c == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = c == 0xED ? 0x9F : c == 0xF4 ? 0x8F : 0xBF;
        if (second < low || second > high)
            return false;
        for (std::size_t k = 2; k < n; ++k)
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80)
                return false;
        bNonAscii = true;
        i += n;
    }
    return bNonAscii;
}

// Where the line that starts at `pos` ends: its length and the length of its line
// ending (0 at the end of the text). A line ends at LF, CR LF or a lone CR; CRs
// right before an LF belong to that one ending, as files converted twice have them.
template <typename Text>
std::pair<std::size_t, std::size_t> FindLineEnd(const Text& text, std::size_t pos)
{
    using Unit = typename Text::value_type;
    std::size_t end = pos;
    while (end < text.size() && text[end] != Unit('\n') && text[end] != Unit('\r'))
        ++end;
    if (end == text.size())
        return {end - pos, 0};
    std::size_t after = end;
    while (after < text.size() && text[after] == Unit('\r'))
        ++after;
    if (after < text.size() && text[after] == Unit('\n'))
        return {end - pos, after + 1 - end};
    return {end - pos, 1};
}

// The UTF-16 units of a file's bytes after its mark, in the file's byte order.
struct Utf16Units {
    using value_type = char16_t;
    const std::string& bytes;
    std::size_t nFirst;
    bool bBigEndian;

    std::size_t size() const { return (bytes.size() - std::min(nFirst, bytes.size())) / 2; }
    char16_t operator[](std::size_t i) const
    {
        const auto first = static_cast<unsigned char>(bytes[nFirst + 2 * i]);
        const auto second = static_cast<unsigned char>(bytes[nFirst + 2 * i + 1]);
        return static_cast<char16_t>(bBigEndian ? first << 8 | second : second << 8 | first);
    }
    std::u16string substr(std::size_t pos, std::size_t count) const
    {
        std::u16string text;
        for (std::size_t i = pos; i < pos + count; ++i)
            text += (*this)[i];
        return text;
    }
};

// The line at `pos` with its ending, and `pos` moved past it. A lone LF stays as it
// is; every other line ending reads as CR LF, so that a file of any line endings
// gives the lines that a file of CR LF gives.
template <typename Text>
auto TakeLine(const Text& text, std::size_t& pos)
{
    using Unit = typename Text::value_type;
    const auto [length, ending] = FindLineEnd(text, pos);
    auto line = text.substr(pos, length);
    if (ending == 1 && text[pos + length] == Unit('\n'))
        line += Unit('\n');
    else if (ending > 0)
        line += {Unit('\r'), Unit('\n')};
    pos += length + ending;
    return line;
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

    m_bBigEndian = false;
    if (nOpenFlags & modeWriteUnicode)
        m_nMode = kUtf16;
    else if ((nOpenFlags & typeText) && !(nOpenFlags & (modeCreate | modeWrite))) {
        if (StartsWith(m_bytes, kUtf16Bom))
            m_nMode = kUtf16;
        else if (StartsWith(m_bytes, kUtf16BeBom)) {
            m_nMode = kUtf16;
            m_bBigEndian = true;
        } else if (StartsWith(m_bytes, kUtf8Bom) || IsUtf8WithNonAscii(m_bytes))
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
    return TakeLine(m_bytes, m_nPos);
}

std::u16string CStdioFileEx::ReadUtf16Line()
{
    const std::size_t nFirst = StartsWith(m_bytes, kUtf16Bom) || StartsWith(m_bytes, kUtf16BeBom) ? 2 : 0;
    const Utf16Units units{m_bytes, nFirst, m_bBigEndian};
    std::size_t nUnit = (std::max(m_nPos, nFirst) - nFirst) / 2;
    std::u16string line = TakeLine(units, nUnit);
    // A last odd byte (a cut file) is no whole unit and is passed over.
    m_nPos = nUnit < units.size() ? nFirst + nUnit * 2 : m_bytes.size();
    return line;
}

BOOL CStdioFileEx::ReadString(std::string& strLine)
{
    strLine.clear();
    if (!m_bOpen)
        return FALSE;
    if (m_nMode == kUtf16) {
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
