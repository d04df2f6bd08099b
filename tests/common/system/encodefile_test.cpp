/*
 * Tests CEncodeFile scrambling. Encode rewrites a file in place as its bytes XOR-ed with a key
 * drawn from the object's name, followed by a five-byte trailer. Decode leaves the user's file
 * scrambled and writes a plain copy, whose path GetReadPath gives back; a later Encode of the same
 * path drops that copy. Plain, short, empty and missing files, and files scrambled under another
 * name, are left untouched, and the same rules are checked on in-memory bytes through EncodeBytes
 * and DecodeBytes.
 */
#include "common/system/encodefile.h"

#include "common/system/filehelpers.h"
#include "common/text/scramblekeys.h"
#include "platform/fileio.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

namespace {

// The subtitle class's key name.
class PlutoFile : public CEncodeFile {
public:
    PlutoFile() : CEncodeFile("Pluto") {}
    // Resets the decoded flag, so that each pass of the round-trip loop shows DecodeBytes setting
    // it anew.
    void ClearDecoded() { m_bDecoded = 0; }
};

class NamedFile : public CEncodeFile {
public:
    explicit NamedFile(std::string name) : CEncodeFile(std::move(name)) {}
};

// Recomputes the key byte: start from the low byte of kEncodeFileLowSeed and XOR in each character
// with its top bit forced on, so characters that differ only in bit 7 give the same key.
unsigned char KeyOf(const std::string& name)
{
    unsigned char key = kEncodeFileLowSeed & 0xFF;
    for (char ch : name)
        key ^= static_cast<unsigned char>(ch) | 0x80;
    return key;
}

// A failed read is reported through EXPECT_TRUE and returns an empty string, so the caller's
// comparison fails too.
std::string Read(const std::string& path)
{
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(path, bytes));
    return bytes;
}

} // namespace

TEST(FileScramble, BytesOnDisk)
{
    TempFolder dir;
    const std::string path = dir.Gbk("song.lrc");
    ASSERT_TRUE(WriteFileAtomic(path, "abc"));
    PlutoFile file;
    ASSERT_TRUE(file.Encode(path));
    const unsigned char k = KeyOf("Pluto");
    // Expected layout: each content byte XOR-ed with k and with 3, then four fixed letters XOR-ed
    // with k, then k itself, eight bytes for three of content.
    const std::string expected = {char('a' ^ k ^ 3), char('b' ^ k ^ 3), char('c' ^ k ^ 3),
                                  char('Z' ^ k), char('e' ^ k), char('l' ^ k), char('k' ^ k), char(k)};
    EXPECT_EQ(Read(path), expected);
}

TEST(FileScramble, DecodeLeavesTheUserFileScrambled)
{
    TempFolder dir;
    const std::string path = dir.Gbk("字幕.srt");
    const std::string plain = "1\r\n00:00:01,000 --> 00:00:02,000\r\n你好\r\n";
    ASSERT_TRUE(WriteFileAtomic(path, plain));
    PlutoFile file;
    ASSERT_TRUE(file.Encode(path));
    const std::string scrambled = Read(path);
    // The scrambled file is exactly five trailer bytes longer than the plain text.
    ASSERT_EQ(scrambled.size(), plain.size() + 5);

    ASSERT_TRUE(file.Decode(path));
    EXPECT_TRUE(file.IsDecoded());
    // Decode must not touch the user's file; only the separate copy holds the plain text.
    EXPECT_EQ(Read(path), scrambled);
    const std::string readPath = file.GetReadPath(path);
    ASSERT_NE(readPath, path);
    EXPECT_EQ(GetFileExtension(readPath), ".srt");
    EXPECT_EQ(Read(readPath), plain);
    // A path that was not decoded maps to itself.
    EXPECT_EQ(file.GetReadPath(dir.Gbk("other.srt")), dir.Gbk("other.srt"));

    // The owner's re-encode after reading leaves the file as it was and drops the copy.
    ASSERT_TRUE(file.Encode(path));
    EXPECT_EQ(Read(path), scrambled);
    EXPECT_FALSE(FileExists(readPath));
    EXPECT_EQ(file.GetReadPath(path), path);
}

TEST(FileScramble, PlainShortAndMissingFilesAreLeftAlone)
{
    TempFolder dir;
    PlutoFile file;
    struct Row {
        const char* name;
        std::string bytes;
    } rows[] = {
        {"plain.lrc", "[00:01.00]Hello"},
        {"short.lrc", "abcd"},
        {"empty.lrc", ""},
        {"other-key.lrc", ""},  // filled below: scrambled with another name
    };
    // Scrambled under another name, so this object's key does not match and Decode must refuse it.
    NamedFile other("Charon");
    rows[3].bytes = "text";
    ASSERT_TRUE(other.EncodeBytes(rows[3].bytes));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = dir.Gbk(row.name);
        ASSERT_TRUE(WriteFileAtomic(path, row.bytes));
        // Each file must fail Decode, leave the flag clear, keep its bytes and map GetReadPath to
        // itself.
        EXPECT_FALSE(file.Decode(path));
        EXPECT_FALSE(file.IsDecoded());
        EXPECT_EQ(Read(path), row.bytes);
        EXPECT_EQ(file.GetReadPath(path), path);
    }
    EXPECT_FALSE(file.Decode(dir.Gbk("missing.lrc")));
    EXPECT_FALSE(file.Decode(""));
    EXPECT_FALSE(file.Encode(""));
    // An empty file has nothing to scramble, so Encode fails, and Encode of a missing path creates
    // no file.
    EXPECT_FALSE(file.Encode(dir.Gbk("empty.lrc")));
    EXPECT_FALSE(file.Encode(dir.Gbk("missing.lrc")));
    EXPECT_FALSE(FileExists(dir.Gbk("missing.lrc")));
}

TEST(FileScramble, BytesRoundTripAndKeys)
{
    PlutoFile file;
    // Sizes around 256 check lengths on either side of one byte's range.
    for (std::size_t size : {1u, 3u, 255u, 256u, 257u, 1000u}) {
        SCOPED_TRACE(size);
        std::string bytes;
        for (std::size_t i = 0; i < size; ++i)
            bytes += static_cast<char>(i * 7);
        std::string data = bytes;
        ASSERT_TRUE(file.EncodeBytes(data));
        ASSERT_EQ(data.size(), size + 5);
        file.ClearDecoded();
        ASSERT_TRUE(file.DecodeBytes(data));
        EXPECT_TRUE(file.IsDecoded());
        EXPECT_EQ(data, bytes);
    }
    // Names that differ only in the top bit of a character share the key byte.
    NamedFile upper("Pluto"), high("P\xECuto");
    std::string a = "same", b = "same";
    ASSERT_TRUE(upper.EncodeBytes(a));
    ASSERT_TRUE(high.EncodeBytes(b));
    EXPECT_EQ(a, b);
    NamedFile base("Zephyr");
    // The default-constructed file is expected to scramble "same" exactly as the named base does.
    CEncodeFile defaultName;
    std::string c = "same", d = "same";
    ASSERT_TRUE(base.EncodeBytes(c));
    ASSERT_TRUE(defaultName.EncodeBytes(d));
    EXPECT_EQ(c, d);
}
