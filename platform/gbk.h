#pragma once

// Narrow strings in Korvane are GBK (code page 936) bytes. These are the only
// places where text changes encoding: Qt, the file system and wide-string calls.

#include <string>
#include <string_view>

class QString;

// First byte of a double-byte GBK character; the byte after it is its trail byte.
constexpr bool IsGbkLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// Converts between any two iconv code pages. Returns false when the input holds a
// sequence that is invalid in `from`; `out` then holds what converted before it.
[[nodiscard]] bool ConvertEncoding(std::string_view in, const char* from, const char* to, std::string& out);

// Lenient conversions: an invalid or unmappable sequence becomes '?' (U+003F), as
// the Windows conversions do with their default character.
std::string GbkToUtf8(std::string_view gbk);
std::string Utf8ToGbk(std::string_view utf8);
std::u16string GbkToUtf16(std::string_view gbk);
std::string Utf16ToGbk(std::u16string_view utf16);
QString GbkToQString(std::string_view gbk);
std::string QStringToGbk(const QString& text);
