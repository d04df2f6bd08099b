/*
 * Helpers for GBK byte strings whose positions are byte offsets. Most scans advance by CharLength
 * from offset 0, so the second byte of a double-byte character is never tested on its own against
 * an ASCII character being searched, trimmed, replaced or case-mapped. Find and Split share
 * FindFromBoundary, which expects its start to be a character boundary: Find gets one from
 * BoundaryAtOrAfter, and Split from the end of the previous separator. Mid, Left and Right slice
 * raw bytes after clamping their arguments, and Format and FormatV build printf output of any
 * length.
 */
#include "platform/strutil.h"

#include "platform/gbk.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace str {

// Formats into a 256-byte stack buffer first. vsnprintf returns the full length it needs, so a
// result of 300 leads to a second pass into a 301-byte string (room for the terminator), which is
// then cut back to 300. A negative result yields an empty string.
std::string FormatV(const char* format, va_list args)
{
    va_list copy;
    // The first vsnprintf consumes the va_list it is given, so it works on a copy and leaves
    // `args` usable for the second pass.
    va_copy(copy, args);
    char small[256];
    int needed = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (needed < 0)
        return {};
    if (static_cast<std::size_t>(needed) < sizeof small)
        return std::string(small, needed);
    std::string out(static_cast<std::size_t>(needed) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), format, args);
    out.resize(static_cast<std::size_t>(needed));
    return out;
}

std::string Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string out = FormatV(format, args);
    va_end(args);
    return out;
}

std::size_t CharLength(std::string_view s, std::size_t pos)
{
    // Returns 0 at or past the end, 4 for a four-byte sequence, 2 for a lead byte that has a byte
    // after it, and 1 otherwise.
    if (pos >= s.size())
        return 0;
    if (IsFourByteSequence(s, pos))
        return 4;
    // A lone lead byte at the very end counts as one character of its own.
    return IsGbkLeadByte(static_cast<unsigned char>(s[pos])) && pos + 1 < s.size() ? 2 : 1;
}

// A byte alone cannot tell whether it leads or trails, so the walk starts at offset 0; if a step
// jumps over `pos`, then pos lies inside a character. For a two-byte character at 0..1, i goes 0
// then 2, and since 2 > 1, byte 1 is a trail byte. The cost is linear in pos.
bool IsTrailByte(std::string_view s, std::size_t pos)
{
    std::size_t i = 0;
    while (i < s.size() && i < pos)
        i += CharLength(s, i);
    return i > pos;
}

namespace {

// Byte offset of the first character boundary at or after `start`.
std::size_t BoundaryAtOrAfter(std::string_view s, std::size_t start)
{
    // With a two-byte character at bytes 4..5 and start 5, the walk lands on 6; with start 4 it
    // stops at 4.
    std::size_t i = 0;
    while (i < start && i < s.size())
        i += CharLength(s, i);
    return i;
}

// Search from `i`, which the caller knows to be a character boundary.
int FindFromBoundary(std::string_view s, std::string_view sub, std::size_t i)
{
    // An empty needle matches at the boundary itself, provided that boundary is not past the end.
    if (sub.empty())
        return i <= s.size() ? static_cast<int>(i) : -1;
    // The loop steps by whole characters, so a match can only begin on a boundary, and it stops
    // once fewer than sub.size() bytes remain.
    for (; i + sub.size() <= s.size(); i += CharLength(s, i))
        if (s.compare(i, sub.size(), sub) == 0)
            return static_cast<int>(i);
    return -1;
}

} // namespace

int Find(std::string_view s, std::string_view sub, int start)
{
    // A negative start is taken as 0. A start past the end finds nothing, but start == size still
    // lets an empty needle match at the end.
    if (start < 0)
        start = 0;
    if (static_cast<std::size_t>(start) > s.size())
        return -1;
    return FindFromBoundary(s, sub, BoundaryAtOrAfter(s, static_cast<std::size_t>(start)));
}

int Find(std::string_view s, char ch, int start)
{
    // The character becomes a one-byte needle, which can match only a single-byte character and
    // never a trail byte.
    return Find(s, std::string_view(&ch, 1), start);
}

int ReverseFind(std::string_view s, char ch)
{
    // Walking backwards could not tell a trail byte from an ASCII byte, so the scan runs forward
    // over every character and keeps the last single-byte match.
    int found = -1;
    for (std::size_t i = 0; i < s.size(); i += CharLength(s, i))
        if (CharLength(s, i) == 1 && s[i] == ch)
            found = static_cast<int>(i);
    return found;
}

int FindOneOf(std::string_view s, std::string_view chars)
{
    // Only single-byte characters are tested against `chars`, and the offset of the first hit is
    // returned.
    for (std::size_t i = 0; i < s.size(); i += CharLength(s, i))
        if (CharLength(s, i) == 1 && chars.find(s[i]) != std::string_view::npos)
            return static_cast<int>(i);
    return -1;
}

std::string Mid(std::string_view s, int first, int count)
{
    // A negative first becomes 0, a first at or past the end gives an empty string, and a negative
    // count means the rest of the string. substr itself cuts a count that runs past the end, so
    // Mid("abcdef", 4, 10) is "ef".
    if (first < 0)
        first = 0;
    if (static_cast<std::size_t>(first) >= s.size())
        return {};
    std::size_t n = count < 0 ? std::string_view::npos : static_cast<std::size_t>(count);
    return std::string(s.substr(static_cast<std::size_t>(first), n));
}

std::string Left(std::string_view s, int count)
{
    if (count <= 0)
        return {};
    return std::string(s.substr(0, static_cast<std::size_t>(count)));
}

std::string Right(std::string_view s, int count)
{
    if (count <= 0)
        return {};
    // n is capped at the length, so Right("abc", 5) returns all of "abc".
    std::size_t n = std::min(s.size(), static_cast<std::size_t>(count));
    return std::string(s.substr(s.size() - n));
}

int Replace(std::string& s, std::string_view oldText, std::string_view newText)
{
    // An empty oldText would match everywhere, so nothing is replaced and 0 is returned.
    if (oldText.empty())
        return 0;
    std::string out;
    int count = 0;
    std::size_t i = 0;
    while (i < s.size()) {
        // A match is tried at each character boundary; on a miss the whole character is copied, so
        // no match starts on a trail byte. Scanning resumes after a match, so matches never
        // overlap: replacing "aa" in "aaa" counts one.
        if (s.compare(i, oldText.size(), oldText) == 0) {
            out += newText;
            i += oldText.size();
            ++count;
        } else {
            std::size_t len = CharLength(s, i);
            out.append(s, i, len);
            i += len;
        }
    }
    // `s` is rebuilt only when at least one replacement was made.
    if (count)
        s = std::move(out);
    return count;
}

int Replace(std::string& s, char oldCh, char newCh)
{
    int count = 0;
    for (std::size_t i = 0; i < s.size(); i += CharLength(s, i))
        if (CharLength(s, i) == 1 && s[i] == oldCh) {
            s[i] = newCh;
            ++count;
        }
    return count;
}

int Remove(std::string& s, char ch)
{
    std::string out;
    out.reserve(s.size());
    int count = 0;
    for (std::size_t i = 0; i < s.size();) {
        // Copies every character except single-byte ones equal to `ch`. `s` is reassigned even
        // when nothing was removed.
        std::size_t len = CharLength(s, i);
        if (len == 1 && s[i] == ch)
            ++count;
        else
            out.append(s, i, len);
        i += len;
    }
    s = std::move(out);
    return count;
}

std::string& TrimLeft(std::string& s, std::string_view chars)
{
    std::size_t i = 0;
    // Leading bytes are dropped only while they are one-byte characters found in `chars`; the
    // first multi-byte character stops the trim.
    while (i < s.size() && CharLength(s, i) == 1 && chars.find(s[i]) != std::string_view::npos)
        ++i;
    s.erase(0, i);
    return s;
}

std::string& TrimRight(std::string& s, std::string_view chars)
{
    // Walk forward so that a trail byte at the end is never taken for a blank.
    std::size_t keep = 0;
    // `keep` ends just past the last character that is not a trimmable single byte, so for "ab  "
    // keep is 2 and the string becomes "ab".
    for (std::size_t i = 0; i < s.size(); i += CharLength(s, i)) {
        std::size_t len = CharLength(s, i);
        if (len != 1 || chars.find(s[i]) == std::string_view::npos)
            keep = i + len;
    }
    s.resize(keep);
    return s;
}

std::string& Trim(std::string& s, std::string_view chars)
{
    // The right side is trimmed first; both trims edit the same string in place and return it.
    return TrimLeft(TrimRight(s, chars), chars);
}

std::string Trimmed(std::string_view s, std::string_view chars)
{
    std::string copy(s);
    Trim(copy, chars);
    return copy;
}

std::string& MakeUpper(std::string& s)
{
    // Only the first byte of each character is tested, so a trail byte in 'a'..'z' stays lower
    // case.
    for (std::size_t i = 0; i < s.size(); i += CharLength(s, i))
        if (s[i] >= 'a' && s[i] <= 'z')
            s[i] = static_cast<char>(s[i] - 'a' + 'A');
    return s;
}

std::string& MakeLower(std::string& s)
{
    for (std::size_t i = 0; i < s.size();) {
        // An ASCII byte is always a character of its own; only others need measuring.
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            i += CharLength(s, i);
            continue;
        }
        if (c >= 'A' && c <= 'Z')
            s[i] = static_cast<char>(c - 'A' + 'a');
        ++i;
    }
    return s;
}

std::string ToUpper(std::string_view s)
{
    std::string copy(s);
    return MakeUpper(copy);
}

std::string ToLower(std::string_view s)
{
    std::string copy(s);
    return MakeLower(copy);
}

int CompareNoCase(std::string_view a, std::string_view b)
{
    // Both sides are lower-cased into copies and compared byte by byte. The sign of compare is
    // then folded to -1, 0 or 1.
    std::string la = ToLower(a);
    std::string lb = ToLower(b);
    int c = la.compare(lb);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    // MakeLower keeps lengths, so strings of different byte length can never compare equal; they
    // are rejected before any copying.
    return a.size() == b.size() && CompareNoCase(a, b) == 0;
}

std::vector<std::string> Split(std::string_view s, std::string_view separator)
{
    std::vector<std::string> fields;
    // With an empty separator, the whole input is the only field.
    if (separator.empty()) {
        fields.emplace_back(s);
        return fields;
    }
    // An empty input gives one empty field, and separators at the ends give empty first or last
    // fields: "a,,b," split at ',' gives "a", "", "b", "".
    int start = 0;
    for (;;) {
        // Each field starts right after a whole separator, so on a character boundary.
        int pos = FindFromBoundary(s, separator, static_cast<std::size_t>(start));
        if (pos < 0) {
            fields.emplace_back(s.substr(static_cast<std::size_t>(start)));
            return fields;
        }
        fields.emplace_back(s.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(pos - start)));
        start = pos + static_cast<int>(separator.size());
    }
}

std::vector<std::string> Split(std::string_view s, char separator)
{
    return Split(s, std::string_view(&separator, 1));
}

std::string Tokenize(std::string_view s, std::string_view delimiters, int& pos)
{
    // A negative pos, or one at the end, means no tokens remain: pos becomes -1 and an empty
    // string is returned.
    if (pos < 0 || static_cast<std::size_t>(pos) >= s.size()) {
        pos = -1;
        return {};
    }
    auto isDelimiter = [&](std::size_t i) {
        return CharLength(s, i) == 1 && delimiters.find(s[i]) != std::string_view::npos;
    };
    // pos may point inside a character, so it is first moved to the next boundary before leading
    // delimiters are skipped.
    std::size_t i = BoundaryAtOrAfter(s, static_cast<std::size_t>(pos));
    while (i < s.size() && isDelimiter(i))
        ++i;
    if (i >= s.size()) {
        pos = -1;
        return {};
    }
    std::size_t end = i;
    while (end < s.size() && !isDelimiter(end))
        end += CharLength(s, end);
    // pos moves one byte past the delimiter that ended the token, or to the end. For "a,b" with
    // ",", the calls return "a" with pos 2, then "b" with pos 3, then nothing with pos -1.
    pos = static_cast<int>(std::min(end + 1, s.size()));
    return std::string(s.substr(i, end - i));
}

int ToInt(std::string_view s)
{
    // atoi needs a zero-terminated string, and a string_view carries no terminator, so the text is
    // copied first.
    return std::atoi(std::string(s).c_str());
}

double ToDouble(std::string_view s)
{
    return std::atof(std::string(s).c_str());
}

} // namespace str
