/*
 * Tests CCsvTable's import of GBK text files into UTF-16 cells, its export as UTF-16 with a byte
 * order mark, its cell grid and the file title it takes from a path. Import cases are one-line
 * files checked cell by cell; other tests cover line ends, blank lines, rows kept from before,
 * failures that leave files and cells untouched, and the file dialogs an empty path opens, whose
 * answers the tests supply through ScopedCommonDialogAnswers.
 */
#include "common/lessons/csvtable.h"

#include "lessontestfiles.h"
#include "platform/commondialogs.h"
#include "support/filesizelimit.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Reads a row across the table's whole column count, so cells past a short row's end come back as
// empty strings.
std::vector<std::u16string> Row(const CCsvTable& table, int nRow)
{
    std::vector<std::u16string> cells;
    for (int nColumn = 0; nColumn < table.GetColumnCount(); ++nColumn)
        cells.push_back(table.GetCell(nRow, nColumn));
    return cells;
}

// UTF-16 code units low byte first, the layout Export must write after its FF FE mark.
std::string Utf16Le(std::u16string_view text)
{
    std::string bytes;
    for (char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

} // namespace

TEST(CsvImport, LineTable)
{
    struct Case {
        const char* what;
        const char* line;  // GBK
        std::vector<std::u16string> cells;
    };
    // Worked: in a,"b,c",d the quoted comma stays in the cell; an asterisk becomes a comma; blanks
    // before the line and a trailing tab and CR go while blanks beside commas stay, giving "a "
    // and " b"; an unclosed quote no longer protects the comma after it.
    const Case cases[] = {
        {"quoted comma", "a,\"b,c\",d", {u"a", u"b,c", u"d"}},
        {"asterisk becomes comma", "x*y", {u"x,y"}},
        {"outer quotes all go, inner stay", "x\"y\"z,\"\"ab\"", {u"x\"y\"z", u"ab"}},
        {"trailing empty fields", "a,b,,", {u"a", u"b", u"", u""}},
        {"tab separates too", "a\tb,c", {u"a", u"b", u"c"}},
        {"blanks around the line", "  a , b\t\r", {u"a ", u" b"}},
        {"doubled quotes come back single", "\"say \"\"hi, there\"\"\",z", {u"say \"hi, there\"", u"z"}},
        {"only a doubled quote", "\"\"\"\"", {u"\""}},
        {"empty quoted field", "\"\",x", {u"", u"x"}},
        {"unclosed quote", "a,\"b,c", {u"a", u"b", u"c"}},
        {"Chinese", "苹果,\"梨，桃\"", {u"苹果", u"梨，桃"}},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = folder.Gbk("one.csv");
        // Every case ends in CRLF, so the line end must never reach a cell.
        WriteBytes(path, std::string(c.line) + "\r\n");
        CCsvTable table;
        ASSERT_TRUE(table.Import(path));
        EXPECT_EQ(table.GetRowCount(), 1);
        EXPECT_EQ(Row(table, 0), c.cells);
    }
}

TEST(CsvImport, LinesBlankLinesAndLineEnds)
{
    TempFolder folder;
    for (const char* end : {"\n", "\r\n"}) {
        SCOPED_TRACE(end == std::string("\n") ? "LF" : "CRLF");
        const std::string e = end;
        const std::string path = folder.Gbk("words.csv");
        // The empty line and the line of blanks are skipped, and the last line is read without a
        // line end, giving 3 rows; the widest row sets 3 columns.
        WriteBytes(path, "apple,苹果" + e + e + "   " + e + "pear,梨,n." + e + "plum");
        CCsvTable table;
        ASSERT_TRUE(table.Import(path));
        EXPECT_EQ(table.GetRowCount(), 3);
        EXPECT_EQ(table.GetColumnCount(), 3);
        EXPECT_EQ(Row(table, 0), (std::vector<std::u16string>{u"apple", u"苹果", u""}));
        EXPECT_EQ(Row(table, 1), (std::vector<std::u16string>{u"pear", u"梨", u"n."}));
        EXPECT_EQ(Row(table, 2), (std::vector<std::u16string>{u"plum", u"", u""}));
        EXPECT_EQ(table.GetPath(), path);
        // The title is the file name without folder or extension.
        EXPECT_EQ(table.GetFileTitle(), "words");
    }
}

TEST(CsvImport, OverExistingRowsAndFailures)
{
    TempFolder folder;
    CCsvTable table;
    // Four old rows filled at column 4 make the table 4 rows by 5 columns before the import.
    for (int n = 0; n < 4; ++n)
        table.SetCell(n, 4, u"old");
    const std::string path = folder.Gbk("two.csv");
    WriteBytes(path, "a,b\r\nc\r\n");
    ASSERT_TRUE(table.Import(path));
    // Rows are stored from 0 on; the row count is what was read, the column count only grows.
    EXPECT_EQ(table.GetRowCount(), 2);
    EXPECT_EQ(table.GetColumnCount(), 5);
    EXPECT_EQ(table.GetCell(0, 1), u"b");
    // Import overwrites only the cells it reads: row 1 gets c in column 0 and keeps old in column
    // 4.
    EXPECT_EQ(table.GetCell(1, 4), u"old");

    // Paths that name no readable file make the import fail.
    EXPECT_FALSE(table.Import(folder.Gbk("missing.csv")));
    EXPECT_FALSE(table.Import(folder.Gbk("")));

    // An empty path asks for the file; cancelling changes nothing.
    CCsvTable asked;
    asked.SetCell(0, 0, u"kept");
    {
        // An empty answer list cancels every dialog, so both the empty-path import and export fail
        // and the table and its path stay as they were.
        ScopedCommonDialogAnswers cancel({});
        EXPECT_FALSE(asked.Import(""));
        EXPECT_FALSE(asked.Export("", FALSE));
    }
    EXPECT_EQ(asked.GetCell(0, 0), u"kept");
    EXPECT_EQ(asked.GetPath(), "");
    std::vector<FileDialogOptions> seen;
    CommonDialogAnswers answers;
    // The answer records the options shown and picks the two-row file, so the import must ask
    // once, as an open dialog with the CSV filter.
    answers.file = [&](const FileDialogOptions& options) {
        seen.push_back(options);
        return std::vector<std::string>{path};
    };
    ScopedCommonDialogAnswers choose(answers);
    EXPECT_TRUE(asked.Import(""));
    EXPECT_EQ(asked.GetCell(0, 0), u"a");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].bOpen);
    EXPECT_EQ(seen[0].strFilter, "CSV Files (*.csv)|*.csv|");
}

TEST(CsvExport, BytesQuotesAndFailures)
{
    TempFolder folder;
    CCsvTable table;
    table.SetCell(0, 0, u"apple");
    table.SetCell(0, 1, u"苹果");
    table.SetCell(1, 1, u"say \"hi\"");
    const std::string path = folder.Gbk("out.csv");
    ASSERT_TRUE(table.Export(path, FALSE));
    // Every cell quoted and followed by a tab, quotes doubled, a missing cell empty.
    const std::string expected = "\xFF\xFE" + Utf16Le(u"\"apple\"\t\"苹果\"\t\r\n\"\"\t\"say \"\"hi\"\"\"\t\r\n");
    EXPECT_EQ(FileBytes(path), expected);

    CCsvTable empty;
    // An empty table exports just the two-byte mark.
    ASSERT_TRUE(empty.Export(path, FALSE));
    EXPECT_EQ(FileBytes(path), "\xFF\xFE");

    WriteBytes(path, "old");
    // An export into a folder that does not exist fails, and the file at path still holds old.
    EXPECT_FALSE(table.Export(folder.Gbk("missing/out.csv"), FALSE));
    EXPECT_EQ(FileBytes(path), "old");
    {
        // A write that fails half-way (the disk full, in effect) keeps the earlier file.
        ScopedFileSizeLimit limit(8);
        EXPECT_FALSE(table.Export(path, FALSE));
    }
    EXPECT_EQ(FileBytes(path), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1)
        << "no half-written file is left behind";

    std::vector<FileDialogOptions> seen;
    CommonDialogAnswers answers;
    // An empty path asks through a save dialog, and the chosen file gets the same bytes as before.
    answers.file = [&](const FileDialogOptions& options) {
        seen.push_back(options);
        return std::vector<std::string>{folder.Gbk("chosen.csv")};
    };
    ScopedCommonDialogAnswers choose(answers);
    ASSERT_TRUE(table.Export("", FALSE));
    EXPECT_EQ(FileBytes(folder.Gbk("chosen.csv")), expected);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FALSE(seen[0].bOpen);
}

TEST(CsvTable, CellsAndFileTitles)
{
    CCsvTable table;
    // Reading outside the table gives an empty cell without growing it: afterwards SetCell(2, 5)
    // alone makes it 3 rows by 6.
    EXPECT_EQ(table.GetCell(3, 3), u"");
    table.SetCell(2, 5, u"x");
    table.SetCell(1, 1, u"y");
    EXPECT_EQ(table.GetRowCount(), 3);
    EXPECT_EQ(table.GetColumnCount(), 6);
    EXPECT_EQ(table.GetCell(2, 5), u"x");
    EXPECT_EQ(table.GetCell(2, 4), u"");
    EXPECT_EQ(table.GetCell(0, 0), u"");

    struct Title {
        const char* path;
        const char* title;
    };
    TempFolder folder;
    // Backslashes and slashes both separate folders; a name of only the extension, or a path with
    // no extension such as a\b, gives an empty title.
    const Title titles[] = {
        {"D:\\words\\list.csv", "list"},
        {"/home/me/单词.csv", "单词"},
        {"list.csv", "list"},
        {".csv", ""},
        {"a\\b", ""},
        // The second byte of this character is a backslash; it is no separator.
        {"D:\\\x81\x5C.csv", "\x81\x5C"},
    };
    for (const Title& t : titles) {
        SCOPED_TRACE(t.path);
        CCsvTable named;
        named.Import(t.path);  // fails, but keeps the path
        EXPECT_EQ(named.GetFileTitle(), t.title);
    }
}
