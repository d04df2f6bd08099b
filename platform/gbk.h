#pragma once

// Narrow strings in Korvane are GBK (code page 936) bytes. These are the only
// places where text changes encoding: Qt, the file system and wide-string calls.
//
// Text comes into memory as GB18030: its one- and two-byte characters are GBK's, so
// every GBK text keeps its bytes, and a character GBK lacks (an accented letter,
// Korean, a rare ideograph, an emoji) is held as a four-byte sequence instead of
// being lost. The euro sign stays the single byte 0x80, as code page 936 has it.

#include <string>
#include <string_view>

class QString;

// First byte of a double-byte GBK character; the byte after it is its trail byte.
constexpr bool IsGbkLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// True when a four-byte GB18030 sequence starts at `pos`: lead, digit, lead, digit.
// A GBK trail byte is never a digit, so no GBK text holds one.
constexpr bool IsFourByteSequence(std::string_view s, std::size_t pos)
{
    auto at = [&](std::size_t i) { return static_cast<unsigned char>(s[pos + i]); };
    auto digit = [](unsigned char c) { return c >= '0' && c <= '9'; };
    return pos + 3 < s.size() && IsGbkLeadByte(at(0)) && digit(at(1)) && IsGbkLeadByte(at(2)) && digit(at(3));
}

// The in-memory code page for ConvertEncoding: GB18030 with the euro sign at 0x80.
inline constexpr const char kMemoryCodePage[] = "GBK";
// The iconv name that ConvertEncoding uses for kMemoryCodePage; other converters
// take it and mend the euro sign with the two functions below.
inline constexpr const char kMemoryIconvName[] = "GB18030";

// After a conversion into GB18030: turns each euro sign (A2 E3) of [0, n) back into
// the byte 0x80 in place and returns the new length.
std::size_t RestoreMemoryEuro(char* p, std::size_t n);
// The euro sign in the iconv code page `to`; empty when it has none.
std::string EuroSignIn(const char* to);

// Converts between any two iconv code pages (or kMemoryCodePage). Returns false when
// the input holds a sequence that is invalid in `from`; `out` then holds what
// converted before it.
[[nodiscard]] bool ConvertEncoding(std::string_view in, const char* from, const char* to, std::string& out);

// Lenient conversions: an invalid or unmappable sequence becomes '?' (U+003F), as
// the Windows conversions do with their default character.
std::string GbkToUtf8(std::string_view gbk);
std::string Utf8ToGbk(std::string_view utf8);
std::u16string GbkToUtf16(std::string_view gbk);
std::string Utf16ToGbk(std::u16string_view utf16);
QString GbkToQString(std::string_view gbk);
std::string QStringToGbk(const QString& text);
