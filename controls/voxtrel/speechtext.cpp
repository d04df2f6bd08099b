/*
 * Keeps a text as Unicode code points, each tagged with the range of UTF-16 units of the caller's
 * GBK text it came from. FromGbk builds these units one GBK character at a time. Replace, Remove
 * and MakeLower change the characters and keep or merge the ranges, so Mid and OriginalRange can
 * map any stretch of the edited text back to the caller's text. The two free functions convert GBK
 * to code points and code points to UTF-8.
 */
#include "controls/voxtrel/speechtext.h"

#include "platform/gbk.h"
#include "platform/strutil.h"

#include <algorithm>

namespace {

char32_t LowerAscii(char32_t c)
{
    // Only A to Z are folded; full-width and non-Latin letters stay as they are.
    return (c >= U'A' && c <= U'Z') ? c - U'A' + U'a' : c;
}

// Code points of UTF-16 text; a lone surrogate stays as it is.
std::u32string Utf16ToUtf32(std::u16string_view text)
{
    std::u32string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // Worked pair: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            out += static_cast<char32_t>(0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::u32string GbkToUtf32(std::string_view gbk)
{
    return Utf16ToUtf32(GbkToUtf16(gbk));
}

std::string Utf32ToUtf8(std::u32string_view text)
{
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // Worked three-byte case: U+4E2D gives E4 B8 AD.
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

CSpeechText CSpeechText::FromGbk(std::string_view gbk)
{
    CSpeechText text;
    text.m_units.reserve(gbk.size());
    int nPos = 0;
    for (std::size_t i = 0; i < gbk.size();) {
        // A length of 0 still advances one byte, so the loop cannot stall.
        const std::size_t nLen = std::max<std::size_t>(1, str::CharLength(gbk, i));
        const std::u16string wide = GbkToUtf16(gbk.substr(i, nLen));
        // The width is the count of UTF-16 units this one character became. A two-byte GBK
        // character therefore covers [n, n+1), and a surrogate pair covers [n, n+2) as one code
        // point. The width is at least 1, so every character gets a non-empty range.
        const int nWidth = std::max(1, static_cast<int>(wide.size()));
        for (char32_t c : Utf16ToUtf32(wide))
            text.m_units.push_back({c, nPos, nPos + nWidth});
        nPos += nWidth;
        i += nLen;
    }
    return text;
}

int CSpeechText::Replace(std::u32string_view from, std::u32string_view to)
{
    // An empty pattern would match at every position without advancing i, so it is refused.
    if (from.empty() || m_units.size() < from.size())
        return 0;
    std::vector<Unit> out;
    out.reserve(m_units.size());
    int nCount = 0;
    for (std::size_t i = 0; i < m_units.size();) {
        const bool bMatch = i + from.size() <= m_units.size()
            && std::equal(from.begin(), from.end(), m_units.begin() + i, [](char32_t c, const Unit& u) { return c == u.ch; });
        if (!bMatch) {
            out.push_back(m_units[i++]);
            continue;
        }
        const int nFrom = m_units[i].nFrom;
        // Every replacement unit spans the whole match: "sth." at caller units 10 to 14 turns into
        // "something" with each letter at [10, 14). An empty `to` simply drops the match.
        const int nTo = m_units[i + from.size() - 1].nTo;
        for (char32_t c : to)
            out.push_back({c, nFrom, nTo});
        i += from.size();
        ++nCount;
    }
    m_units = std::move(out);
    return nCount;
}

int CSpeechText::Remove(char32_t ch)
{
    const auto it = std::remove_if(m_units.begin(), m_units.end(), [ch](const Unit& u) { return u.ch == ch; });
    // remove_if moves the kept units to the front, so the tail it leaves holds exactly as many
    // units as were removed.
    const int nCount = static_cast<int>(m_units.end() - it);
    m_units.erase(it, m_units.end());
    return nCount;
}

void CSpeechText::MakeLower()
{
    for (Unit& u : m_units)
        u.ch = LowerAscii(u.ch);
}

void CSpeechText::Append(std::u32string_view text, int nFrom, int nTo)
{
    for (char32_t c : text)
        m_units.push_back({c, nFrom, nTo});
}

bool CSpeechText::EqualsNoCase(std::u32string_view text) const
{
    // Both sides are folded only for ASCII, so the match is exact for every other character.
    return text.size() == m_units.size()
        && std::equal(text.begin(), text.end(), m_units.begin(),
                      [](char32_t c, const Unit& u) { return LowerAscii(c) == LowerAscii(u.ch); });
}

bool CSpeechText::Contains(std::u32string_view text) const
{
    return Text().find(text) != std::u32string::npos;
}

std::u32string CSpeechText::Text() const
{
    std::u32string text;
    text.reserve(m_units.size());
    for (const Unit& u : m_units)
        text += u.ch;
    return text;
}

CSpeechText CSpeechText::Mid(std::size_t first, std::size_t count) const
{
    CSpeechText part;
    first = std::min(first, m_units.size());
    // A first past the end gives an empty text, not an error.
    count = std::min(count, m_units.size() - first);
    part.m_units.assign(m_units.begin() + first, m_units.begin() + first + count);
    return part;
}

std::pair<int, int> CSpeechText::OriginalRange(std::size_t first, std::size_t count) const
{
    if (m_units.empty())
        return {0, 0};
    first = std::min(first, m_units.size() - 1);
    // A count of 0 is raised to 1, and a first past the end is lowered to the last unit, so a
    // range always comes back for a non-empty text.
    count = std::clamp<std::size_t>(count, 1, m_units.size() - first);
    int nFrom = m_units[first].nFrom;
    int nTo = m_units[first].nTo;
    // Minimum and maximum are taken rather than the ends, since units from Replace share ranges.
    // For example, units [3,4), [4,8), [4,8) give (3, 8).
    for (std::size_t i = first; i < first + count; ++i) {
        nFrom = std::min(nFrom, m_units[i].nFrom);
        nTo = std::max(nTo, m_units[i].nTo);
    }
    return {nFrom, nTo};
}
