#pragma once

// Where a word's picture lives and where a missing one is fetched from. Plain
// functions over GBK strings, shared by the picture control and its creation dialog.

#include <cstdint>
#include <string>
#include <string_view>

// The start key of the picture names (the speech control's recordings use another).
inline constexpr std::uint16_t kPictureNameKey = 61742;

// The scrambled file name of a word: lower case, "-", "_", "/" and "\" as blanks,
// bytes reversed, then each byte scrambled into two letters. Spellings that differ
// only in letter case or in those characters share one name; "" gives "".
[[nodiscard]] std::string ScrambledWordName(std::string_view word, std::uint16_t startKey);

// [Glyphora] Folder of the settings file, default the application folder + "Word/Image".
[[nodiscard]] std::string PictureFolder(const std::string& strAppFolder, const std::string& strIniPath);
// "<folder>/<scrambled name>.wif".
[[nodiscard]] std::string PicturePath(const std::string& strFolder, std::string_view word);

// The address of a word's picture on the picture server: the pattern's first "%s"
// receives the scrambled name, percent-encoded; "" when the pattern has no "%s".
// The pattern is a setting, so it is never used as a format string.
[[nodiscard]] std::string PictureDownloadUrl(const std::string& strPattern, std::string_view word);
// [Glyphora] PictureServer, default the built-in address.
[[nodiscard]] std::string PictureServerPattern(const std::string& strIniPath);

// Text as UTF-8 with every byte outside the unreserved characters percent-encoded,
// for putting a word into an address.
[[nodiscard]] std::string PercentEncodeUtf8(std::string_view gbkText);
// Every "%s" of the pattern replaced by `value` (already encoded).
[[nodiscard]] std::string FillPlaceholders(const std::string& strPattern, const std::string& value);
