/*
 * Reads and edits settings files kept as a list of raw lines, each paired with the LineInfo that
 * Classify derives from it. ProfileText finds a section by its first matching header and treats
 * the lines up to the next header as its body. It edits by erasing, inserting or rewriting whole
 * lines, and keeps both vectors the same length. Lookups go through FindValue.
 * WritePrivateProfileString checks names with ValidNames, applies one edit and writes only when
 * the joined bytes differ from what was read.
 */
#include "platform/profile.h"

#include "platform/fileio.h"
#include "platform/strutil.h"

#include <cstdint>
#include <vector>

namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kCrLf = "\r\n";

struct Line {
    std::string text;  // without its line end
    std::string end;   // "\r\n", "\n" or "" for a last line without one
};

// What a line means to the lookup; the line itself is never reparsed on write.
struct LineInfo {
    enum Kind { Other, Section, Key } kind = Other;
    std::string name;            // section or key name, trimmed
    std::string value;           // key value, trimmed and unquoted
    std::size_t equalsPos = 0;   // position of '=' in a key line
};

// Splits after each '\n' and keeps "\r\n" or "\n" in end, so JoinLines gives back the input byte
// for byte. "a\r\nb" gives {"a","\r\n"} and {"b",""}, and empty input gives no lines.
std::vector<Line> SplitLines(std::string_view bytes)
{
    std::vector<Line> lines;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t lf = bytes.find('\n', pos);
        Line line;
        if (lf == std::string_view::npos) {
            line.text.assign(bytes.substr(pos));
            pos = bytes.size();
        } else {
            std::size_t textEnd = lf;
            if (textEnd > pos && bytes[textEnd - 1] == '\r')
                --textEnd;
            line.text.assign(bytes.substr(pos, textEnd - pos));
            line.end.assign(bytes.substr(textEnd, lf + 1 - textEnd));
            pos = lf + 1;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string JoinLines(const std::vector<Line>& lines)
{
    std::string bytes;
    for (const Line& line : lines)
        bytes += line.text + line.end;
    return bytes;
}

std::string Unquoted(std::string value)
{
    // Strips one matching pair only: x in double or single quotes becomes x, while mismatched
    // quotes or a lone quote character stay as they are.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

LineInfo Classify(const std::string& text)
{
    LineInfo info;
    const std::size_t start = text.find_first_not_of(kBlanks);
    if (start == std::string::npos || text[start] == ';')
        return info;
    if (text[start] == '[') {
        // ']' may be the trail byte of a Chinese character in the name.
        const int close = str::Find(text, ']', static_cast<int>(start) + 1);
        if (close >= 0) {
            info.kind = LineInfo::Section;
            info.name = str::Trimmed(std::string_view(text).substr(start + 1, close - start - 1), kBlanks);
        }
        // A '[' line without ']' stays Other, so it neither opens a section nor is read as a key.
        return info;
    }
    // '=' is below every GBK trail byte, so a plain byte search is safe.
    const std::size_t eq = text.find('=', start);
    if (eq == std::string::npos)
        return info;
    info.name = str::Trimmed(std::string_view(text).substr(start, eq - start), kBlanks);
    // A line such as "=x" has no name and is not a key.
    if (info.name.empty())
        return info;
    info.kind = LineInfo::Key;
    info.equalsPos = eq;
    info.value = Unquoted(str::Trimmed(std::string_view(text).substr(eq + 1), kBlanks));
    return info;
}

// A parsed settings file: the lines as read, and where each section starts and ends.
class ProfileText {
public:
    explicit ProfileText(std::string_view bytes) : m_lines(SplitLines(bytes))
    {
        // m_info[i] always describes m_lines[i], and every edit below changes both at the same
        // index.
        m_info.reserve(m_lines.size());
        for (const Line& line : m_lines)
            m_info.push_back(Classify(line.text));
    }

    // Index of the first header of `section`, or -1.
    int FindSection(std::string_view section) const
    {
        // Names match trimmed and case-insensitive. A later header with the same name is never
        // found, so FindKey never searches its lines.
        const std::string wanted = str::Trimmed(section, kBlanks);
        for (std::size_t i = 0; i < m_info.size(); ++i)
            if (m_info[i].kind == LineInfo::Section && str::EqualsNoCase(m_info[i].name, wanted))
                return static_cast<int>(i);
        return -1;
    }

    // One past the last line of the section whose header is at `header`.
    int SectionEnd(int header) const
    {
        std::size_t i = static_cast<std::size_t>(header) + 1;
        // The next header ends the section; for the last section, the end is the end of the file.
        while (i < m_info.size() && m_info[i].kind != LineInfo::Section)
            ++i;
        return static_cast<int>(i);
    }

    int FindKey(int header, std::string_view key) const
    {
        const std::string wanted = str::Trimmed(key, kBlanks);
        const int end = SectionEnd(header);
        for (int i = header + 1; i < end; ++i)
            if (m_info[i].kind == LineInfo::Key && str::EqualsNoCase(m_info[i].name, wanted))
                return i;
        return -1;
    }

    const LineInfo& Info(int i) const { return m_info[i]; }
    std::string Bytes() const { return JoinLines(m_lines); }

    void ReplaceValue(int i, std::string_view value)
    {
        // Keeps the key and everything up to and including '=' as written, so " Name = old" with
        // value "new" becomes " Name =new"; the value goes in untrimmed.
        m_lines[i].text = m_lines[i].text.substr(0, m_info[i].equalsPos + 1) + std::string(value);
        m_info[i] = Classify(m_lines[i].text);
    }

    void Erase(int first, int last)
    {
        m_lines.erase(m_lines.begin() + first, m_lines.begin() + last);
        m_info.erase(m_info.begin() + first, m_info.begin() + last);
    }

    // Adds the key after the last non-blank line of the section, so that blank lines
    // that separate it from the next section stay where they are.
    void AddKey(int header, std::string text)
    {
        int at = SectionEnd(header);
        // With the header at 0, a key at 1, a blank line at 2 and the next header at 3, at goes
        // from 3 to 2, and the key lands before the blank line.
        while (at - 1 > header && m_lines[at - 1].text.find_first_not_of(kBlanks) == std::string::npos)
            --at;
        Insert(at, std::move(text));
    }

    void AddSection(std::string_view section, std::string keyLine)
    {
        // The new section goes after every existing line, including any trailing blank ones.
        Insert(static_cast<int>(m_lines.size()), "[" + std::string(section) + "]");
        Insert(static_cast<int>(m_lines.size()), std::move(keyLine));
    }

private:
    void Insert(int at, std::string text)
    {
        // A last line read without a line end gets CRLF first, so the inserted line does not run
        // on from it.
        if (at > 0 && m_lines[at - 1].end.empty())
            m_lines[at - 1].end = kCrLf;
        m_lines.insert(m_lines.begin() + at, Line{std::move(text), std::string(kCrLf)});
        m_info.insert(m_info.begin() + at, Classify(m_lines[at].text));
    }

    std::vector<Line> m_lines;
    std::vector<LineInfo> m_info;
};

std::optional<std::string> FindValue(std::string_view section, std::string_view key, std::string_view path)
{
    std::string bytes;
    if (!ReadWholeFile(path, bytes))
        return std::nullopt;
    const ProfileText text(bytes);
    const int header = text.FindSection(section);
    if (header < 0)
        return std::nullopt;
    const int line = text.FindKey(header, key);
    if (line < 0)
        return std::nullopt;
    return text.Info(line).value;
}

// At most nSize - 1 bytes, backing off rather than keeping a lead byte without its trail.
std::string CutToBuffer(std::string value, int nSize)
{
    // With no room even for the terminator, the result is an empty string.
    if (nSize <= 0)
        return {};
    const std::size_t limit = static_cast<std::size_t>(nSize) - 1;
    if (value.size() <= limit)
        return value;
    std::size_t cut = limit;
    // With nSize 4 and "ab" followed by a two-byte character, limit is 3. Byte 3 is that
    // character's trail, so the cut moves to 2 and "ab" is returned.
    if (cut < value.size() && str::IsTrailByte(value, cut))
        --cut;
    value.resize(cut);
    return value;
}

bool HasLineBreak(std::string_view s)
{
    return s.find_first_of(kCrLf) != std::string_view::npos;
}

bool ValidNames(std::string_view section, const std::optional<std::string_view>& key,
                const std::optional<std::string_view>& value)
{
    // A ']' in the section name would close the header early when Classify reads the file back.
    if (HasLineBreak(section) || str::Find(section, ']') >= 0)
        return false;
    if (key) {
        const std::string name = str::Trimmed(*key, kBlanks);
        // Each rejected key would read back differently: '=' splits the name, and a leading '[' or
        // ';' turns the line into a header or a comment.
        if (name.empty() || HasLineBreak(name) || name.find('=') != std::string::npos || name.front() == '['
            || name.front() == ';')
            return false;
    }
    return !value || !HasLineBreak(*value);
}

} // namespace

std::string GetPrivateProfileString(std::string_view section, std::string_view key, std::string_view def,
                                    std::string_view path)
{
    if (std::optional<std::string> value = FindValue(section, key, path))
        return *value;
    std::string fallback(def);
    // Only the default is trimmed, and only on the right; a found value comes back as Classify
    // left it.
    return str::TrimRight(fallback, kBlanks);
}

std::string GetPrivateProfileString(std::string_view section, std::string_view key, std::string_view def,
                                    int nSize, std::string_view path)
{
    return CutToBuffer(GetPrivateProfileString(section, key, def, path), nSize);
}

int GetPrivateProfileInt(std::string_view section, std::string_view key, int def, std::string_view path)
{
    const std::optional<std::string> value = FindValue(section, key, path);
    if (!value || value->empty())
        return def;
    std::size_t i = 0;
    bool negative = false;
    // The sign is read before the digits, so a value of "+" or "-" alone gives 0.
    if ((*value)[i] == '-' || (*value)[i] == '+')
        negative = (*value)[i++] == '-';
    // Unsigned arithmetic wraps like the system's own conversion instead of overflowing.
    std::uint32_t n = 0;
    for (; i < value->size() && (*value)[i] >= '0' && (*value)[i] <= '9'; ++i)
        n = n * 10u + static_cast<std::uint32_t>((*value)[i] - '0');
    // For "-2", n is 2 and 0u - 2 is 4294967294, which converts to -2. Digits stop at the first
    // non-digit, so "12px" gives 12.
    return static_cast<int>(negative ? 0u - n : n);
}

BOOL WritePrivateProfileString(std::string_view section, ProfileArg keyArg, ProfileArg valueArg,
                               std::string_view path)
{
    const std::optional<std::string_view>& key = keyArg.Text();
    const std::optional<std::string_view>& value = valueArg.Text();
    if (!ValidNames(section, key, value))
        return FALSE;
    std::string bytes;
    // A file that does not exist reads as empty, and the edit below creates it.
    if (!ReadWholeFile(path, bytes) && FileExists(path))
        return FALSE;  // never replace a settings file that could not be read
    ProfileText text(bytes);
    const int header = text.FindSection(section);
    if (!key) {
        // With no key, the first matching header and every line up to the next header are removed.
        if (header >= 0)
            text.Erase(header, text.SectionEnd(header));
    } else if (!value) {
        const int line = header < 0 ? -1 : text.FindKey(header, *key);
        if (line >= 0)
            text.Erase(line, line + 1);
    } else {
        const int line = header < 0 ? -1 : text.FindKey(header, *key);
        // Built from the trimmed key and the value as given; it is used only when the key is not
        // already there.
        const std::string keyLine = str::Trimmed(*key, kBlanks) + "=" + std::string(*value);
        if (line >= 0)
            text.ReplaceValue(line, *value);
        else if (header >= 0)
            text.AddKey(header, keyLine);
        else
            text.AddSection(str::Trimmed(section, kBlanks), keyLine);
    }
    const std::string updated = text.Bytes();
    if (updated == bytes)
        return TRUE;  // nothing changed: leave the file, or its absence, alone
    return WriteFileAtomic(path, updated) ? TRUE : FALSE;
}
