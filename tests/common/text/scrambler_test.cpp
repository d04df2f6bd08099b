#include "common/text/scrambler.h"

#include "common/text/scramblekeys.h"

#include <gtest/gtest.h>

TEST(Scrambler, RoundTripOverEveryByteValueAndSeveralKeys)
{
    std::string allBytes;
    for (int b = 0; b < 256; ++b)
        allBytes += static_cast<char>(b);
    const std::string texts[] = {"", "a", std::string(1, '\0'), "中文 and English", allBytes, allBytes + allBytes};
    for (int key : {0, 1, 0x00FF, 0x8000, 47219, 8302, 19675, 0xFFFF, int(kBuiltInStringKey)}) {
        for (const std::string& text : texts) {
            SCOPED_TRACE(::testing::Message() << "key " << key << ", " << text.size() << " bytes");
            const std::string scrambled = ScrambleText(text, key);
            ASSERT_EQ(scrambled.size(), 2 * text.size());
            for (std::size_t i = 0; i < scrambled.size(); ++i)
                ASSERT_TRUE(i % 2 ? (scrambled[i] >= 'A' && scrambled[i] <= 'Z') : (scrambled[i] >= 'A' && scrambled[i] <= 'J'));
            EXPECT_EQ(UnscrambleText(scrambled, key), text);
        }
    }
}

TEST(Scrambler, KnownStreams)
{
    // Key 0: the first key byte is 0, so the first scrambled byte is the plain byte.
    EXPECT_EQ(ScrambleText(std::string(1, '\0'), 0), "AA");
    EXPECT_EQ(ScrambleText("\xFF", 0), "JV");
    // The register advances to (0 + 0) * 51513 + 24651 = 0x604B: key byte 0x60.
    EXPECT_EQ(ScrambleText(std::string("\0\0", 2), 0), "AADS");  // 0x60 = 96 = 3 * 26 + 18
    EXPECT_EQ(UnscrambleText("AADS", 0), std::string("\0\0", 2));
    // Key 0x4100: key byte 'A', so "A" scrambles to byte 0.
    EXPECT_EQ(ScrambleText("A", 0x4100), "AA");
}

TEST(Scrambler, OddAndForeignInput)
{
    const std::string scrambled = ScrambleText("hello", 1234);
    EXPECT_EQ(UnscrambleText(scrambled + "Q", 1234), "hello");
    EXPECT_EQ(UnscrambleText("Q", 1234), "");
    EXPECT_EQ(UnscrambleText("", 1234), "");
    // Lower-case letters, digits and high bytes decode to some bytes, one per pair.
    EXPECT_EQ(UnscrambleText("az09\xFF\x80", 1234).size(), 3u);
    // A wrong key gives a text of the right length and other bytes.
    const std::string wrong = UnscrambleText(scrambled, 1235);
    EXPECT_EQ(wrong.size(), 5u);
    EXPECT_NE(wrong, "hello");
}

TEST(Scrambler, SharedPrefixesScrambleAlike)
{
    const std::string a = ScrambleText("Korvane reading", 777);
    const std::string b = ScrambleText("Korvane words", 777);
    EXPECT_EQ(a.substr(0, 16), b.substr(0, 16));
    EXPECT_NE(a.substr(16, 2), b.substr(16, 2));
}

TEST(Scrambler, BuiltInStringsAndCatalogueKeys)
{
    EXPECT_EQ(DecodeText(ScrambleText("http://example.org/", kBuiltInStringKey), 0), "http://example.org/");
    std::map<int, std::uint16_t> keys{{3, 1}, {20, 2}};
    BuildCatalogueKeyTable(keys);
    ASSERT_EQ(keys.size(), 16u);  // entries 0 to 14, and the caller's own entry 20 kept
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(keys[i], kCatalogueKeys[i]);
    EXPECT_EQ(keys[20], 2);
}
