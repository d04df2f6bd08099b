#pragma once

// A text on its way to the synthesiser that remembers, for every character, which
// characters of the caller's text it came from. Words that the synthesiser reports
// in the prepared text are thereby reported back in the caller's own text, so a page
// highlights the word it passed even after markup was removed or "sth." expanded.
//
// Characters are Unicode code points; positions in the caller's text are counted in
// UTF-16 units of that text (GBK converted), as a page script indexes the string.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CSpeechText {
public:
    struct Unit {
        char32_t ch;
        int nFrom;  // first UTF-16 unit of the caller's text this character stands for
        int nTo;    // one past its last
    };

    CSpeechText() = default;
    // One unit per character of the GBK text; a byte that is no valid GBK character
    // becomes '?' and keeps its place.
    static CSpeechText FromGbk(std::string_view gbk);

    // Every non-overlapping occurrence, left to right; the new characters stand for
    // the whole range that the old ones covered. Returns the number replaced.
    int Replace(std::u32string_view from, std::u32string_view to);
    int Remove(char32_t ch);
    void MakeLower();  // ASCII letters only
    void Append(std::u32string_view text, int nFrom, int nTo);
    void Append(const Unit& unit) { m_units.push_back(unit); }

    bool EqualsNoCase(std::u32string_view text) const;
    bool Contains(std::u32string_view text) const;

    std::u32string Text() const;
    std::size_t Size() const { return m_units.size(); }
    bool Empty() const { return m_units.empty(); }
    const Unit& operator[](std::size_t i) const { return m_units[i]; }
    // Units [first, first + count) as a text of their own, positions kept.
    CSpeechText Mid(std::size_t first, std::size_t count) const;

    // The caller's range that units [first, first + count) stand for; clamped to the
    // text. (0, 0) for an empty text.
    std::pair<int, int> OriginalRange(std::size_t first, std::size_t count) const;

private:
    std::vector<Unit> m_units;
};

// GBK text as code points, for patterns and literals.
std::u32string GbkToUtf32(std::string_view gbk);
std::string Utf32ToUtf8(std::u32string_view text);
