#pragma once

// String operations on GBK byte strings, in the manner of the Windows string class:
// positions are byte offsets, and every search, split and case change walks whole
// characters, so a trail byte that equals '\\', '|', '[' or a letter is never taken
// for that character.

#include <cstdarg>
#include <string>
#include <string_view>
#include <vector>

namespace str {

inline constexpr std::string_view kWhitespace = " \t\r\n\v\f";

// printf semantics; never truncates.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatV(const char* format, va_list args);

// True when byte `pos` of `s` is the trail byte of a double-byte character.
bool IsTrailByte(std::string_view s, std::size_t pos);
// Byte length of the character that starts at `pos` (1, 2, or 4 for a four-byte
// GB18030 sequence; 0 at the end).
std::size_t CharLength(std::string_view s, std::size_t pos);

// Searches return the byte position or -1. They never match inside a character.
int Find(std::string_view s, std::string_view sub, int start = 0);
int Find(std::string_view s, char ch, int start = 0);
int ReverseFind(std::string_view s, char ch);
int FindOneOf(std::string_view s, std::string_view chars);

// Substrings clamp out-of-range arguments as the Windows string class does.
std::string Mid(std::string_view s, int first, int count = -1);
std::string Left(std::string_view s, int count);
std::string Right(std::string_view s, int count);

// Return the number of replacements / removed characters.
int Replace(std::string& s, std::string_view oldText, std::string_view newText);
int Replace(std::string& s, char oldCh, char newCh);
int Remove(std::string& s, char ch);

std::string& TrimLeft(std::string& s, std::string_view chars = kWhitespace);
std::string& TrimRight(std::string& s, std::string_view chars = kWhitespace);
std::string& Trim(std::string& s, std::string_view chars = kWhitespace);
std::string Trimmed(std::string_view s, std::string_view chars = kWhitespace);

// Case mapping and comparison touch single-byte ASCII letters only.
std::string& MakeUpper(std::string& s);
std::string& MakeLower(std::string& s);
std::string ToUpper(std::string_view s);
std::string ToLower(std::string_view s);
int CompareNoCase(std::string_view a, std::string_view b);
bool EqualsNoCase(std::string_view a, std::string_view b);

// Splits at every separator; empty fields are kept.
std::vector<std::string> Split(std::string_view s, char separator);
std::vector<std::string> Split(std::string_view s, std::string_view separator);
// Next token after skipping delimiters; `pos` becomes -1 when none is left.
std::string Tokenize(std::string_view s, std::string_view delimiters, int& pos);

int ToInt(std::string_view s);  // atoi semantics: leading blanks, sign, digits; 0 otherwise
double ToDouble(std::string_view s);  // atof semantics

} // namespace str
