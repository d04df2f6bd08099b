#pragma once

// The letter-pair scrambling of short texts (LetterPairCipher): each plain byte is
// XORed with a key stream from a 16-bit key and written as two capital letters.
// Lesson and subtitle attributes, control file arguments and the program's built-in
// strings are kept this way. Stateless; any thread may call these.

#include <cstdint>
#include <map>
#include <string>

// Two letters per byte, "A" to "J" first, "A" to "Z" second. Any byte, zero included.
std::string ScrambleText(std::string text, std::uint16_t key);
// Half as long as the input; a last unpaired character is ignored, and characters
// other than capitals decode to some byte without complaint.
std::string UnscrambleText(std::string text, std::uint16_t key);
// A built-in string, unscrambled with the built-in-string key; with `bTraditional`
// set it also passes through ToTraditionalChinese.
std::string DecodeText(std::string text, int bTraditional);
// Fills entries 0 to 14 with the word-book catalogue keys.
std::map<int, std::uint16_t>& BuildCatalogueKeyTable(std::map<int, std::uint16_t>& keys);
