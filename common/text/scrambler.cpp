/*
 * Letter-pair scrambling over a 16-bit key register. Each byte is XORed with the register's high
 * byte, and the register then advances on the scrambled byte. The scrambled byte is written as two
 * capitals; unscrambling rebuilds the byte from the pair and runs the same register. DecodeText
 * and BuildCatalogueKeyTable apply the fixed keys from scramblekeys.h.
 */
#include "common/text/scrambler.h"

#include "common/text/scramblekeys.h"
#include "common/text/traditional.h"

namespace {

// The register always advances on the scrambled byte, so both directions stay in step.
std::uint16_t NextKey(std::uint16_t key, unsigned char scrambled)
{
    return static_cast<std::uint16_t>((scrambled + key) * 51513u + 24651u);
}

} // namespace

std::string ScrambleText(std::string text, std::uint16_t key)
{
    std::string result;
    result.reserve(text.size() * 2);
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(static_cast<unsigned char>(ch) ^ (key >> 8));
        key = NextKey(key, c);
        // Scrambled byte 200 gives 'A' + 7 and 'A' + 18, the pair "HS"; the first letter never
        // passes 'J' since 255 / 26 is 9.
        result += static_cast<char>('A' + c / 26);
        result += static_cast<char>('A' + c % 26);
    }
    return result;
}

std::string UnscrambleText(std::string text, std::uint16_t key)
{
    std::string result;
    result.reserve(text.size() / 2);
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const unsigned l1 = static_cast<unsigned char>(text[i]);
        const unsigned l2 = static_cast<unsigned char>(text[i + 1]);
        // 1755 is 27 times 'A'; the sum is taken modulo 256 whatever the letters are.
        const auto c = static_cast<unsigned char>(l1 * 26 + l2 - 1755);
        result += static_cast<char>(c ^ (key >> 8));
        key = NextKey(key, c);
    }
    return result;
}

std::string DecodeText(std::string text, int bTraditional)
{
    std::string plain = UnscrambleText(std::move(text), kBuiltInStringKey);
    return bTraditional ? ToTraditionalChinese(plain) : plain;
}

std::map<int, std::uint16_t>& BuildCatalogueKeyTable(std::map<int, std::uint16_t>& keys)
{
    for (std::size_t i = 0; i < kCatalogueKeys.size(); ++i)
        keys[static_cast<int>(i)] = kCatalogueKeys[i];
    return keys;
}
