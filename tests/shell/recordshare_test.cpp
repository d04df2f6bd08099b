/*
 * Checks the export of word records to CSV files in an upload folder: how explanations are
 * cleaned, how a record becomes one quoted line, that files are created or replaced while progress
 * is reported, and that failures return an error text and keep earlier files.
 */
#include "shell/recordshareexport.h"
#include "support/tempfolder.h"

#include "platform/fileio.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

// Fills only the fields these tests compare; the rest keep their defaults.
WordBrief Entry(const char* word, const char* explain, const char* time)
{
    WordBrief entry;
    entry.strWord = word;
    entry.strExplain = explain;
    entry.strLearnTime = time;
    return entry;
}

std::string ReadFile(const std::string& path)
{
    std::string bytes;
    // "(missing)" makes a failed read show in the comparison instead of passing as an empty file.
    return ReadWholeFile(path, bytes) ? bytes : "(missing)";
}

}  // namespace

TEST(ShareRecordExport, CleansExplanations)
{
    const std::pair<std::string, std::string> rows[] = {
        {"（名）苹果|水果  ，红色", "(名)苹果; 水果 ,红色"},
        {"甲；乙", "甲; 乙"},
        {"a    b", "a b"},
        {"a" + std::string(40, ' ') + "b", "a b"},
        // A GBK character whose trail byte is '|' stays whole.
        {"\x81|x", "\x81|x"},
    };
    // Full-width parentheses become ASCII, '|' and the full-width semicolon become "; ", any run
    // of spaces, 4 or 40, shrinks to one, and the full-width comma becomes a plain one, so "  ，"
    // ends as " ,".
    for (const auto& [input, expected] : rows) {
        SCOPED_TRACE(input);
        EXPECT_EQ(CRecordShareExport::CleanCsvField(input), expected);
    }
}

TEST(ShareRecordExport, WritesOneQuotedLinePerRecord)
{
    WordBrief entry;
    entry.strWord = "say \"hi\"";
    entry.strPhonetic = "sei";
    entry.strExplain = "说（话）";
    entry.strLearnTime = "2024-05-01 10:00:00";
    // Text fields are cleaned and quoted with inner quotes doubled, the time stays unquoted, and
    // the line ends with CRLF.
    EXPECT_EQ(CRecordShareExport::NewWordLine(entry),
              "\"say \"\"hi\"\"\",\"sei\",\"说(话)\",2024-05-01 10:00:00\r\n");

    KnewWordRecord known;
    known.strWord = "apple";
    known.strPhonetic = "'æpl";
    known.strExplain = "\"苹果\"|果";
    known.strLearnTime = "2024-05-01 10:00:00";
    known.nReviewStage = -1;
    known.strReviewState = "P";
    known.strReviewTime = "2024-05-02 08:00:00";
    // A known word adds review stage, state and time, unquoted, after the same four fields.
    EXPECT_EQ(CRecordShareExport::KnewWordLine(known),
              "\"apple\",\"'æpl\",\"\"\"苹果\"\"; 果\",2024-05-01 10:00:00,-1,P,2024-05-02 08:00:00\r\n");
}

TEST(ShareRecordExport, CreatesTheFolderAndReplacesEarlierFiles)
{
    TempFolder app;
    const std::string folder = app.Gbk() + "UserInfo/Upload/";
    const CRecordShareExport exporter(folder);
    std::vector<std::pair<int, int>> steps;
    auto progress = [&steps](int nPos, int nMax) { steps.emplace_back(nPos, nMax); };

    NewWordEntryMap entries;
    entries["b"] = Entry("b", "二", "2024-01-02 00:00:00");
    entries["a"] = Entry("a", "一", "2024-01-01 00:00:00");
    // An empty return means success; a is written before b although b was added first, and
    // progress goes 0 of 2 twice, then 1 and 2 of 2.
    ASSERT_EQ(exporter.WriteNewWords(entries, progress), "");
    EXPECT_EQ(ReadFile(folder + "NewWord.csv"),
              "\"a\",\"\",\"一\",2024-01-01 00:00:00\r\n\"b\",\"\",\"二\",2024-01-02 00:00:00\r\n");
    EXPECT_EQ(steps, (std::vector<std::pair<int, int>>{{0, 2}, {0, 2}, {1, 2}, {2, 2}}));

    entries.erase("b");
    // Writing again replaces the whole file instead of appending.
    ASSERT_EQ(exporter.WriteNewWords(entries, progress), "");
    EXPECT_EQ(ReadFile(folder + "NewWord.csv"), "\"a\",\"\",\"一\",2024-01-01 00:00:00\r\n");

    KnewWordRecordMap known;
    KnewWordRecord record = Entry("C", "三", "2024-01-03 00:00:00");
    record.nReviewStage = 2;
    record.strReviewState = "F";
    known["c"] = record;
    ASSERT_EQ(exporter.WriteKnewWords(known, progress), "");
    // The line takes the word from the record, "C", not from the key "c"; the empty review time
    // leaves a trailing comma.
    EXPECT_EQ(ReadFile(folder + "KnewWord.csv"), "\"C\",\"\",\"三\",2024-01-03 00:00:00,2,F,\r\n");
}

TEST(ShareRecordExport, ReportsWhatItCannotExportAndKeepsEarlierFiles)
{
    TempFolder app;
    const std::string folder = app.Gbk() + "Upload/";
    ASSERT_TRUE(CreateFolders(folder));
    ASSERT_TRUE(WriteFileAtomic(folder + "NewWord.csv", "earlier"));
    ASSERT_TRUE(WriteFileAtomic(folder + "KnewWord.csv", "earlier"));
    auto ignore = [](int, int) {};
    const CRecordShareExport exporter(folder);
    // Empty maps give an error text and leave the earlier files untouched.
    EXPECT_NE(exporter.WriteNewWords({}, ignore), "");
    EXPECT_NE(exporter.WriteKnewWords({}, ignore), "");
    EXPECT_EQ(ReadFile(folder + "NewWord.csv"), "earlier");
    EXPECT_EQ(ReadFile(folder + "KnewWord.csv"), "earlier");

    // The export folder's place is taken by a file.
    ASSERT_TRUE(WriteFileAtomic(app.Gbk("Blocked"), "x"));
    const CRecordShareExport blocked(app.Gbk() + "Blocked/");
    NewWordEntryMap entries;
    entries["a"] = Entry("a", "一", "2024-01-01 00:00:00");
    // A file where the folder should be makes the write return an error.
    EXPECT_NE(blocked.WriteNewWords(entries, ignore), "");
}
