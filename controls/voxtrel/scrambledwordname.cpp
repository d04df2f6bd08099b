/*
 * Makes a recording's file name from a word: each normalised, reversed byte is mixed with a key
 * that the earlier bytes change, then spelled as two letters.
 */
#include "controls/voxtrel/scrambledwordname.h"

#include "platform/strutil.h"

#include <algorithm>

std::string ScrambledWordName(std::string_view text, std::uint16_t startKey)
{
    std::string word = str::ToLower(text);
    for (char c : {'-', '_', '/', '\\'})
        str::Replace(word, c, ' ');  // whole characters: a trail byte stays
    std::reverse(word.begin(), word.end());
    std::string name;
    name.reserve(word.size() * 2);
    std::uint16_t key = startKey;
    for (char ch : word) {
        const unsigned o = static_cast<unsigned char>(ch) ^ (key >> 8);
        key = static_cast<std::uint16_t>(15440 - (key + o) * 3822);
        // o is 0..255, so the first letter runs only from 'a' to 'j'; for example o = 100 gives
        // "dw".
        name += static_cast<char>('a' + o / 26);
        name += static_cast<char>('a' + o % 26);
    }
    return name;
}
