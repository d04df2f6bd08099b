/*
 * Checks the INI functions against a settings file rewritten from kIni before each test: reading
 * strings and integers, cutting to a buffer size, writing in place, adding keys and sections,
 * deleting, handling new or broken files, and refusing names that would break the line format.
 * Reads are expected to match sections and keys without regard to ASCII case or surrounding
 * blanks. They take the first of duplicate sections and keys, and fall back to the default for
 * anything outside a section or malformed. Writes are checked byte for byte against kIni with only
 * the expected edit applied.
 */
#include "platform/profile.h"

#include "platform/fileio.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

namespace {

// Windows-made settings: CRLF, one LF-only line, comments, quotes, a duplicate
// section, malformed lines and a section name whose trail byte is ']'.
const std::string kIni =
    "; comment=not a key\r\n"
    "Stray=outside any section\r\n"
    "[Korvane]\r\n"
    "Reapex = 1 \r\n"
    "Title=\"  Quoted  \"\r\n"
    "Single='x'\r\n"
    "Half=\"abc\r\n"
    "Mixed=\"abc'\r\n"
    "Neg=-2\r\n"
    "Junk=12abc\r\n"
    "Words=abc\r\n"
    "Empty=\r\n"
    "dup=first\r\n"
    "DUP=second\r\n"
    "malformed line\r\n"
    "=no name\r\n"
    "[broken header\r\n"
    "AfterBroken=still Korvane\r\n"
    "\r\n"
    "[korvane]\r\n"
    "Late=hidden by the first section\r\n"
    "[  Spaced  ]\n"
    "k = v\n"
    "[\xD6\xD0\x81\x5D]\r\n"
    "\xC3\xFB=\xD6\xB5\r\n"
    "[Last]\r\n"
    "end=no line break";

class IniProfile : public ::testing::Test {
protected:
    // Rewrites the whole file before every test so that no test sees another test's edits.
    void SetUp() override { ASSERT_TRUE(WriteFileAtomic(m_path, kIni)); }
    std::string Contents() const
    {
        std::string bytes;
        EXPECT_TRUE(ReadWholeFile(m_path, bytes));
        return bytes;
    }

    TempFolder m_dir;
    // Declared after m_dir, so the folder exists when the path is made inside it.
    std::string m_path = m_dir.Gbk("Korvane.ini");
};

} // namespace

// Matching pairs of quotes are stripped ("Title", "Single") but lone or mixed quotes are kept
// ("Half", "Mixed"); a broken header does not end the section, so "AfterBroken" is found; "Late"
// lives only in the second [korvane] section and stays hidden; the default itself loses trailing
// blanks, so "default  " comes back as "default".
TEST_F(IniProfile, ReadsValues)
{
    struct Row {
        const char* section;
        const char* key;
        const char* def;
        std::string expected;
    } rows[] = {
        {"Korvane", "Reapex", "d", "1"},
        {"KORVANE", "reapex", "d", "1"},
        {" Korvane ", " Reapex ", "d", "1"},
        {"Korvane", "Title", "d", "  Quoted  "},
        {"Korvane", "Single", "d", "x"},
        {"Korvane", "Half", "d", "\"abc"},
        {"Korvane", "Mixed", "d", "\"abc'"},
        {"Korvane", "Empty", "d", ""},
        {"Korvane", "dup", "d", "first"},
        {"Korvane", "AfterBroken", "d", "still Korvane"},
        {"Korvane", "Late", "d", "d"},
        {"Korvane", "malformed line", "d", "d"},
        {"Korvane", "Missing", "default  ", "default"},
        {"Korvane", "Stray", "d", "d"},
        {"Korvane", "; comment", "d", "d"},
        {"Spaced", "K", "d", "v"},
        {"\xD6\xD0\x81\x5D", "\xC3\xFB", "d", "\xD6\xB5"},
        {"Last", "end", "d", "no line break"},
        {"Nowhere", "end", "d", "d"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.section) + "/" + row.key);
        EXPECT_EQ(GetPrivateProfileString(row.section, row.key, row.def, m_path), row.expected);
    }
}

// "Junk=12abc" reads as its leading 12, "Words=abc" reads as 0, and an empty value gives the
// default rather than 0.
TEST_F(IniProfile, ReadsIntegers)
{
    struct Row {
        const char* key;
        int def;
        int expected;
    } rows[] = {
        {"Reapex", 7, 1}, {"Neg", 7, -2}, {"Junk", 7, 12}, {"Words", 7, 0},
        {"Empty", 7, 7},  {"Missing", -5, -5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(GetPrivateProfileInt("Korvane", row.key, row.def, m_path), row.expected);
    }
    ASSERT_TRUE(WritePrivateProfileString("Korvane", "Neg", "-2147483648", m_path));
    // The limit is spelled -2147483647 - 1 because 2147483648 does not fit in an int before it is
    // negated.
    EXPECT_EQ(GetPrivateProfileInt("Korvane", "Neg", 0, m_path), -2147483647 - 1);
}

// The size counts a terminator, as a Windows buffer does: size 3 leaves room for 2 bytes, the
// first character; size 4 leaves room for 3, but the third would be a lone lead byte of the next
// character, so the result is still 2 bytes; size 5 gives both characters and size 7 all 6 bytes.
TEST_F(IniProfile, CutsToTheBufferSizeWithoutSplittingACharacter)
{
    ASSERT_TRUE(WritePrivateProfileString("Cut", "Text", "\xD6\xD0\xCE\xC4" "ab", m_path));
    struct Row {
        int size;
        std::string expected;
    } rows[] = {
        {0, ""},  {1, ""},  {2, ""},  // one byte would be half a character
        {3, "\xD6\xD0"},      {4, "\xD6\xD0"}, {5, "\xD6\xD0\xCE\xC4"},
        {7, "\xD6\xD0\xCE\xC4" "ab"}, {100, "\xD6\xD0\xCE\xC4" "ab"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.size);
        EXPECT_EQ(GetPrivateProfileString("Cut", "Text", "", row.size, m_path), row.expected);
    }
    // The default is cut the same way: size 9 keeps 8 bytes of "defaults too".
    EXPECT_EQ(GetPrivateProfileString("Cut", "None", "defaults too", 9, m_path), "defaults");
}

TEST_F(IniProfile, WriteChangesOnlyTheLineAskedFor)
{
    // Section and key match in any case, and the file keeps its own spelling "Reapex"; the blanks
    // before '=' are kept and everything after it is replaced.
    ASSERT_TRUE(WritePrivateProfileString("korvane", "REAPEX", "0", m_path));
    std::string expected = kIni;
    // "Reapex = 1 " is 11 bytes, the whole old line without its CRLF.
    expected.replace(expected.find("Reapex = 1 "), 11, "Reapex =0");
    EXPECT_EQ(Contents(), expected);
    EXPECT_EQ(GetPrivateProfileInt("Korvane", "Reapex", 5, m_path), 0);
}

TEST_F(IniProfile, WriteAddsKeysAndSections)
{
    // A new key goes after the section's last line, before the blank separator.
    ASSERT_TRUE(WritePrivateProfileString("Korvane", "ShowMax", "1", m_path));
    // A file without a final line break gets one before the new section.
    ASSERT_TRUE(WritePrivateProfileString("Speech", "Rate", "-2", m_path));
    std::string expected = kIni;
    // The +2 steps past the CRLF that ends the AfterBroken line, so the new line lands before the
    // blank separator line.
    expected.insert(expected.find("\r\n\r\n[korvane]") + 2, "ShowMax=1\r\n");
    expected += "\r\n[Speech]\r\nRate=-2\r\n";
    EXPECT_EQ(Contents(), expected);
    EXPECT_EQ(GetPrivateProfileInt("Speech", "Rate", 0, m_path), -2);
    EXPECT_EQ(GetPrivateProfileString("Korvane", "ShowMax", "", m_path), "1");
}

TEST_F(IniProfile, WriteDeletesKeysAndSections)
{
    // Deleting a key removes only its first occurrence, so the second spelling now answers.
    ASSERT_TRUE(WritePrivateProfileString("Korvane", "dup", nullptr, m_path));
    EXPECT_EQ(GetPrivateProfileString("Korvane", "dup", "d", m_path), "second");
    ASSERT_TRUE(WritePrivateProfileString("KORVANE", std::string("Title"), std::nullopt, m_path));
    EXPECT_EQ(GetPrivateProfileString("Korvane", "Title", "d", m_path), "d");
    // A null key removes the whole first section, including the broken header and the lines after
    // it, up to the second [korvane] header.
    ASSERT_TRUE(WritePrivateProfileString("Korvane", nullptr, nullptr, m_path));
    // The first section is gone, so its duplicate is found now.
    EXPECT_EQ(GetPrivateProfileString("Korvane", "Late", "d", m_path), "hidden by the first section");
    EXPECT_EQ(Contents().find("Reapex"), std::string::npos);
    // rfind with position 0 is a prefix test: the two lines before any section stay, and the
    // second [korvane] header now follows them directly.
    EXPECT_EQ(Contents().rfind("; comment=not a key\r\nStray=outside any section\r\n[korvane]\r\n", 0), 0u);
}

TEST(IniProfileFiles, CreatesFileWithCrLf)
{
    TempFolder dir;
    const std::string path = dir.Gbk("新.ini");
    ASSERT_TRUE(WritePrivateProfileString("\xB6\xC1", "DownloadFolder", "/home/\xD6\xD0", path));
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(path, bytes));
    // A new file gets the header and the key line, each ending in CRLF.
    EXPECT_EQ(bytes, "[\xB6\xC1]\r\nDownloadFolder=/home/\xD6\xD0\r\n");
}

TEST(IniProfileFiles, MissingOrBrokenFilesGiveDefaultsAndStayUntouched)
{
    TempFolder dir;
    const std::string missing = dir.Gbk("missing.ini");
    EXPECT_EQ(GetPrivateProfileString("S", "K", "def", missing), "def");
    EXPECT_EQ(GetPrivateProfileInt("S", "K", -3, missing), -3);
    // Deleting from nothing creates nothing.
    EXPECT_TRUE(WritePrivateProfileString("S", "K", nullptr, missing));
    EXPECT_TRUE(WritePrivateProfileString("S", nullptr, nullptr, missing));
    EXPECT_FALSE(FileExists(missing));
    // A folder where the file should be, or a folder that does not exist.
    ASSERT_TRUE(CreateFolders(dir.Gbk("folder.ini")));
    EXPECT_EQ(GetPrivateProfileString("S", "K", "def", dir.Gbk("folder.ini")), "def");
    // A folder at the path reads as defaults but cannot be written, and neither can a file inside
    // a missing folder.
    EXPECT_FALSE(WritePrivateProfileString("S", "K", "v", dir.Gbk("folder.ini")));
    EXPECT_FALSE(WritePrivateProfileString("S", "K", "v", dir.Gbk("no/such/x.ini")));
    // Binary junk reads as no keys and survives a write around it.
    const std::string junk("\0\xFF[\x81]=\n\r\r\n[", 11);
    const std::string junkPath = dir.Gbk("junk.ini");
    ASSERT_TRUE(WriteFileAtomic(junkPath, junk));
    EXPECT_EQ(GetPrivateProfileString("S", "K", "def", junkPath), "def");
    ASSERT_TRUE(WritePrivateProfileString("S", "K", "v", junkPath));
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(junkPath, bytes));
    // The junk ends without a line break, so one is added before the new section, and the junk
    // itself is kept unchanged.
    EXPECT_EQ(bytes, junk + "\r\n[S]\r\nK=v\r\n");
}

// Each row puts a ']', a line break, an '=', an empty key or a leading '[' or ';' where it would
// change how the line parses; every write must fail and leave the file byte for byte as kIni.
TEST_F(IniProfile, RefusesNamesAndValuesThatWouldBreakLines)
{
    struct Row {
        const char* section;
        const char* key;
        const char* value;
    } rows[] = {
        {"A]B", "K", "v"}, {"A\r\nB", "K", "v"}, {"S", "K=1", "v"}, {"S", "", "v"},
        {"S", "[K", "v"},  {"S", ";K", "v"},     {"S", "K", "v\r\nInjected=1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.section) + "/" + row.key);
        EXPECT_FALSE(WritePrivateProfileString(row.section, row.key, row.value, m_path));
    }
    EXPECT_EQ(Contents(), kIni);
}
