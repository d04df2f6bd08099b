/*
 * Tests CStdioFileEx reading and writing: at open, a text-mode read picks an encoding from a
 * byte-order mark or from the bytes themselves, then ReadString splits lines for that encoding and
 * hands each one back as GBK text. Each read row writes raw bytes to one temporary file, opens it
 * with its flags, checks the chosen mode, then checks each line and ReadString's result in order,
 * and finally end of file. Write rows check that output replaces the old file only at Close, and
 * how line feeds come out in each encoding and mode.
 */
#include "common/subtitles/stdiofileex.h"

#include "platform/fileio.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Only the flag sets that include typeText probe the encoding; kBinaryRead leaves it out, so a
// marked file stays ANSI and keeps its mark bytes in the first line.
constexpr UINT kTextRead = CStdioFileEx::modeRead | CStdioFileEx::shareDenyNone | CStdioFileEx::typeText;
constexpr UINT kBinaryRead = CStdioFileEx::modeRead | CStdioFileEx::typeBinary;
constexpr UINT kTextCreate = CStdioFileEx::modeCreate | CStdioFileEx::modeWrite | CStdioFileEx::typeText;

// One expected ReadString call: an empty line reads back as "" with FALSE, even when more lines
// follow.
struct ReadResult {
    std::string strLine;  // GBK
    BOOL bResult;
};

// Builds little-endian UTF-16 with its FF FE mark, low byte of each unit first, so u'A' (0x0041)
// becomes 0x41 0x00.
std::string Utf16(std::u16string_view text)
{
    std::string bytes = "\xFF\xFE";
    for (char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

// Big-endian counterpart of Utf16: the FE FF mark, then the high byte of each unit first, so u'A'
// becomes 0x00 0x41.
std::string Utf16Be(std::u16string_view text)
{
    std::string bytes = "\xFE\xFF";
    for (char16_t unit : text) {
        bytes += static_cast<char>(unit >> 8);
        bytes += static_cast<char>(unit & 0xFF);
    }
    return bytes;
}

} // namespace

TEST(TextFileRead, ModesAndLines)
{
    struct Row {
        const char* name;
        std::string bytes;
        UINT nFlags;
        int nMode;
        std::vector<ReadResult> lines;
    };
    // Used by the long-line row: a 128-character line with its feed, then a 256-character last
    // line that has no ending.
    const std::string longLine(128, 'x');
    const std::vector<Row> rows = {
        // The UTF-16 mark is skipped; an empty line reads FALSE although the file goes on.
        {"utf16", Utf16(u"A\u4F60\r\n\r\nB"), kTextRead, CStdioFileEx::kUtf16,
         {{"A你", TRUE}, {"", FALSE}, {"B", TRUE}}},
        // The UTF-8 mark never reaches the first line.
        {"utf8 bom", "\xEF\xBB\xBF" "1\r\n\xE4\xBD\xA0\r\n\r\nz", kTextRead, CStdioFileEx::kUtf8,
         {{"1", TRUE}, {"你", TRUE}, {"", FALSE}, {"z", TRUE}}},
        // ANSI text mode hands the line feed on, as the platform's text mode does.
        {"ansi text", "a\r\n你\nlast", kTextRead, CStdioFileEx::kAnsi, {{"a\n", TRUE}, {"你\n", TRUE}, {"last", TRUE}}},
        {"ansi binary", "a\r\nb\r\n", kBinaryRead, CStdioFileEx::kAnsi, {{"a", TRUE}, {"b", TRUE}}},
        // A marked file opened in binary is not probed.
        {"binary keeps mark", "\xFF\xFEx", kBinaryRead, CStdioFileEx::kAnsi, {{"\xFF\xFEx", TRUE}}},
        {"long line", longLine + "\n" + longLine + longLine, kTextRead, CStdioFileEx::kAnsi,
         {{longLine + "\n", TRUE}, {longLine + longLine, TRUE}}},
        // A cut UTF-16 file: the odd last byte is no unit.
        {"utf16 odd end", Utf16(u"ab").append("c"), kTextRead, CStdioFileEx::kUtf16, {{"ab", TRUE}}},
        {"mark only", "\xEF\xBB\xBF", kTextRead, CStdioFileEx::kUtf8, {{"", FALSE}}},
        // Without a mark: UTF-8 when the bytes are UTF-8 with something beyond ASCII.
        {"utf8 without mark", "1\r\n\xE4\xBD\xA0\xF0\x9F\x98\x80\r\n", kTextRead, CStdioFileEx::kUtf8,
         {{"1", TRUE}, {"你😀", TRUE}}},
        {"ascii is ansi", "plain\r\n", kTextRead, CStdioFileEx::kAnsi, {{"plain\n", TRUE}}},
        {"gbk is ansi", "\xC4\xE3\xBA\xC3\r\n", kTextRead, CStdioFileEx::kAnsi, {{"你好\n", TRUE}}},
        // Overlong forms, surrogates and cut sequences are no UTF-8.
        {"overlong is ansi", "\xC0\xAF", kTextRead, CStdioFileEx::kAnsi, {{"\xC0\xAF", TRUE}}},
        {"surrogate is ansi", "\xED\xA0\x80", kTextRead, CStdioFileEx::kAnsi, {{"\xED\xA0\x80", TRUE}}},
        {"cut sequence is ansi", "ok\xE4\xBD", kTextRead, CStdioFileEx::kAnsi, {{"ok\xE4\xBD", TRUE}}},
        {"utf16 big endian", Utf16Be(u"A\u4F60\r\n\r\nB"), kTextRead, CStdioFileEx::kUtf16,
         {{"A你", TRUE}, {"", FALSE}, {"B", TRUE}}},
        {"utf16 big endian odd end", Utf16Be(u"ab").append("c"), kTextRead, CStdioFileEx::kUtf16, {{"ab", TRUE}}},
        // Every line ending ends a line; CRs before an LF are one ending with it.
        {"ansi cr only", "a\rb\r\rc", kTextRead, CStdioFileEx::kAnsi,
         {{"a\n", TRUE}, {"b\n", TRUE}, {"\n", TRUE}, {"c", TRUE}}},
        {"ansi mixed", "a\nb\r\nc\rd\r\r\ne", kBinaryRead, CStdioFileEx::kAnsi,
         {{"a\n", TRUE}, {"b", TRUE}, {"c", TRUE}, {"d", TRUE}, {"e", TRUE}}},
        {"utf8 cr only", "\xEF\xBB\xBF" "x\r\r\xE4\xBD\xA0\r", kTextRead, CStdioFileEx::kUtf8,
         {{"x", TRUE}, {"", FALSE}, {"你", TRUE}}},
        {"utf16 cr only", Utf16(u"x\ry\r\r\nz"), kTextRead, CStdioFileEx::kUtf16, {{"x", TRUE}, {"y", TRUE}, {"z", TRUE}}},
    };
    // All rows reuse the same file.txt, so each row's WriteFileAtomic replaces the bytes of the
    // row before it.
    TempFolder dir;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = dir.Gbk("file.txt");
        ASSERT_TRUE(WriteFileAtomic(path, row.bytes));
        CStdioFileEx file;
        ASSERT_TRUE(file.Open(path, row.nFlags));
        EXPECT_EQ(file.GetEncodingMode(), row.nMode);
        for (const ReadResult& expected : row.lines) {
            // The "stale" preset shows that ReadString always overwrites its output, even on
            // FALSE: the empty-line rows expect "", not "stale".
            std::string line = "stale";
            EXPECT_EQ(file.ReadString(line), expected.bResult);
            EXPECT_EQ(line, expected.strLine);
        }
        // After the listed lines the file must be at its end, and one more read must give FALSE.
        EXPECT_TRUE(file.IsEndOfFile());
        std::string line;
        EXPECT_FALSE(file.ReadString(line));
    }
}

TEST(TextFileRead, MissingFileGivesTheReason)
{
    TempFolder dir;
    CStdioFileEx file;
    std::string error;
    // On failure Open fills the optional error string with the reason.
    EXPECT_FALSE(file.Open(dir.Gbk("none.srt"), kTextRead, &error));
    EXPECT_FALSE(error.empty());
    std::string line;
    // ReadString on a file whose Open failed returns FALSE instead of reading.
    EXPECT_FALSE(file.ReadString(line));
}

TEST(TextFileWrite, EncodingsAndAtomicReplace)
{
    struct Row {
        const char* name;
        UINT nFlags;
        std::string existing;
        std::string expected;
    };
    // The line feed comes out as a single unit in UTF-16, as CR LF in ANSI text mode, and
    // unchanged without typeText.
    const std::vector<Row> rows = {
        {"utf16 with mark", kTextCreate | CStdioFileEx::modeWriteUnicode, "", Utf16(u"\u4F60\n") + std::string("b\0", 2)},
        // Created files are never probed: the old UTF-16 mark does not make this UTF-16.
        {"create not probed", kTextCreate, Utf16(u"old"), "\xC4\xE3\r\nb"},
        {"binary unchanged", CStdioFileEx::modeCreate | CStdioFileEx::modeWrite, "old", "\xC4\xE3\nb"},
    };
    TempFolder dir;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = dir.Gbk("out.txt");
        // The old content is written first, so the check before Close can show that it is still
        // whole.
        ASSERT_TRUE(WriteFileAtomic(path, row.existing));
        CStdioFileEx file;
        ASSERT_TRUE(file.Open(path, row.nFlags));
        file.WriteString("你\n");
        file.WriteString("b");
        // Until Close the old file is whole.
        std::string bytes;
        // Read before Close: the written lines must not have reached the path yet.
        ASSERT_TRUE(ReadWholeFile(path, bytes));
        EXPECT_EQ(bytes, row.existing);
        EXPECT_TRUE(file.Close());
        ASSERT_TRUE(ReadWholeFile(path, bytes));
        EXPECT_EQ(bytes, row.expected);
    }
}

TEST(TextFileWrite, MissingFolderFailsAtOpen)
{
    TempFolder dir;
    CStdioFileEx file;
    // A missing parent folder must fail at Open, not later at Close.
    EXPECT_FALSE(file.Open(dir.Gbk("no/such/out.txt"), kTextCreate));
}
