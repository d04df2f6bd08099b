#pragma once

// Every fixed key of the program's scrambling, in one place. Changing a value here
// makes every built-in string, the word-book catalogue or the scrambled subtitle
// files unreadable, so the values never change once files exist.

#include <array>
#include <cstdint>

// The key of every built-in string (DecodeText).
inline constexpr std::uint16_t kBuiltInStringKey = 0x6B2D;

// Each line of the spoken catalogue "Spoken/SpokenList.xml".
inline constexpr std::uint16_t kSpokenCatalogueKey = 60753;

// The word-book catalogue's attribute keys, numbers 0 to 14 (BuildCatalogueKeyTable).
inline constexpr std::array<std::uint16_t, 15> kCatalogueKeys = {
    0x3A71, 0x8C25, 0x1E9B, 0x7D04, 0xC6E3, 0x2B58, 0x94AF, 0x5F16,
    0xE08D, 0x47C2, 0xA93E, 0x0D67, 0xB2F9, 0x6814, 0xD5A0,
};

// Seeds of the whole-file scrambling key (CEncodeFile): only the low byte of the low
// seed reaches the key byte, the rest is kept for the 64-bit value the class stores.
inline constexpr std::uint32_t kEncodeFileLowSeed = 0x5D3A9C47;
inline constexpr std::uint32_t kEncodeFileHighSeed = 0x0B61E2F8;
