#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The file name of a word's real-person recording: the word lower-cased, with '-',
// '_', '/' and '\' as blanks, its bytes reversed, then each byte XORed with a key
// stream and written as two lower-case letters. Spellings that differ only in case
// or in those separators share a name; the empty word gives the empty name.
std::string ScrambledWordName(std::string_view text, std::uint16_t startKey);

inline constexpr std::uint16_t kRecordingNameKey = 47305;
