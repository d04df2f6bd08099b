/*
 * Tests a store of known words kept as XML files under Report/KnewWord, with one list file per
 * three-character key prefix and one month file per learn month, and checks the exact text it
 * writes. The fixture gives the store and a word record store a scratch folder and a fixed clock,
 * and links the two so that review results also reach the record store. The tests cover how keys
 * are normalised and filed, which keys are refused, how the day and month listings are read back,
 * and what happens with damaged files, unsafe dates, failed writes and a store with no folder.
 */
#include "words/knewwordstore.h"

#include "platform/strutil.h"
#include "words/storetesting.h"
#include "words/wordrecordstore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each test gets a fresh folder and clock; the store is given its root folder, clock and record
// store before any other call, since a store without a folder touches nothing.
class KnewWordStoreTest : public ::testing::Test {
protected:
    KnewWordStoreTest()
    {
        // This fixed clock supplies the default learn date "2009-05-07", the month file
        // "200905.xml" and the entry time T="08:09:10".
        m_clock.Set(2009, 5, 7, 8, 9, 10);
        m_store.SetRootFolder(m_app.App());
        m_store.SetClock(m_clock.Clock());
        m_records.SetRootFolder(m_app.App());
        m_records.SetClock(m_clock.Clock());
        // With this link, SetReviewResult also appends to m_records' history, which
        // ReviewStateAndRecordHistory reads back.
        m_store.SetWordRecordStore(&m_records);
    }

    StoreTestFolder m_app;
    StoreTestClock m_clock;
    CKnewWordStore m_store;
    CWordRecordStore m_records;
};

// These paths are relative to the test folder: list files go under Word and month files under
// Date.
constexpr const char* kWord = "Report/KnewWord/Word/";
constexpr const char* kDate = "Report/KnewWord/Date/";

TEST_F(KnewWordStoreTest, AddWritesListAndMonthFilesOnce)
{
    // The key is trimmed and lower-cased, so "  Apple " becomes "apple" and is filed in "app.xml"
    // by its first three characters. The month entry keeps the case "Apple", writes the '#' in the
    // explanation as ';' and escapes the apostrophe.
    m_store.AddWord("  Apple ", "'aepl", "n.#apple", "");
    const std::string list = m_app.Read(std::string(kWord) + "app.xml");
    const std::string month = m_app.Read(std::string(kDate) + "200905.xml");
    // V on the root counts its entries; D on an entry is its learn date.
    EXPECT_EQ(list, "<List V=\"1\">\r\n<apple D=\"2009-05-07\"/>\r\n</List>\r\n");
    EXPECT_EQ(month, "<All V=\"1\">\r\n<D7 V=\"1\">\r\n"
                     "<W V=\"Apple\" P=\"&apos;aepl\" E=\"n.;apple\" T=\"08:09:10\"/>\r\n</D7>\r\n</All>\r\n");

    // The same key again, in another case and with another date, changes nothing.
    m_store.AddWord("apple", "", "other", "2010-01-01");
    EXPECT_EQ(m_app.Read(std::string(kWord) + "app.xml"), list);
    EXPECT_EQ(m_app.Read(std::string(kDate) + "200905.xml"), month);
    // A duplicate leaves no trace, not even a month file for the other date it named.
    EXPECT_FALSE(m_app.Exists(std::string(kDate) + "201001.xml"));
    EXPECT_TRUE(m_store.IsKnown("APPLE"));

    // No explanation, no word.
    m_store.AddWord("pear", "", "", "");
    EXPECT_FALSE(m_store.IsKnown("pear"));
}

// Keys that start with a digit or punctuation, share a file, or meet a device name.
TEST_F(KnewWordStoreTest, WordsRoundTripThroughTheirFiles)
{
    // Each row pairs a word with the list file name expected for it.
    struct Row {
        const char* pWord;
        const char* pFile;
    };
    // The expected names follow these rules: the key is lower-cased and its first three characters
    // are kept once '\'', '\\' and '/' are dropped ("o'clock" to "ocl", "a\\b/c" to "abc"). The
    // prefixes con and aux get a "1" suffix, and "App Store" and "console" share files with other
    // words.
    const Row rows[] = {
        {"3D", "3d.xml"},          {"24-hour", "24-.xml"},  {".net", ".ne.xml"},
        {"o'clock", "ocl.xml"},    {"App Store", "app.xml"}, {"Con Man", "con1.xml"},
        {"console", "con1.xml"},   {"AUX", "aux1.xml"},      {"c++", "c++.xml"},
        {"../etc", "..e.xml"},     {"..", "...xml"},         {"a\\b/c", "abc.xml"},
        {"咖啡", "咖.xml"},
        // GBK characters whose trail byte is a backslash; never half a character in a name.
        {"\xB1\x5C\xB1\x5C", "\xB1\x5C.xml"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pWord);
        m_store.AddWord(row.pWord, "p", "e", "2009-05-07");
        EXPECT_TRUE(m_store.IsKnown(row.pWord));
        EXPECT_TRUE(m_app.Exists(std::string(kWord) + row.pFile));
    }
    // LoadAllWords is keyed by the lower-cased word but keeps the written case in strWord; the
    // learn time joins the list date to the clock's time.
    const KnewWordRecordMap all = m_store.LoadAllWords();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pWord);
        const auto it = all.find(str::ToLower(row.pWord));
        ASSERT_NE(it, all.end());
        EXPECT_EQ(it->second.strWord, row.pWord);
        EXPECT_EQ(it->second.strLearnTime, "2009-05-07 08:09:10");
    }
    // After this removal pass, LoadAllWords must find nothing left in any file.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pWord);
        m_store.RemoveWord(row.pWord);
        EXPECT_FALSE(m_store.IsKnown(row.pWord));
    }
    EXPECT_TRUE(m_store.LoadAllWords().empty());
    // Nothing was written outside the store's two folders.
    for (const std::string& file : m_app.Files())
        EXPECT_TRUE(file.starts_with(kWord) || file.starts_with(kDate)) << file;
}

// Words whose key could not be an element, or names no file, are not taken at all.
TEST_F(KnewWordStoreTest, WordsWithoutUsableKeyAreRefused)
{
    // None of these words yields a usable key, so neither AddWord nor SetReviewResult writes a
    // file.
    for (const char* pWord : {"[x]", "a>b", "a\tb", "!!!", "?", "  "}) {
        SCOPED_TRACE(pWord);
        m_store.AddWord(pWord, "p", "e", "");
        EXPECT_FALSE(m_store.IsKnown(pWord));
        m_store.SetReviewResult(pWord, 1, "P", "");
    }
    EXPECT_TRUE(m_app.Files().empty());
}

TEST_F(KnewWordStoreTest, ReviewStateAndRecordHistory)
{
    // These sentinel values show that GetReviewState leaves its outputs unchanged for a word it
    // does not know.
    int nStage = -5;
    std::string state = "x";
    std::string time = "y";
    m_store.GetReviewState("apple", nStage, state, time);
    EXPECT_EQ(nStage, -5) << "no entry leaves the outputs alone";

    m_store.AddWord("apple", "", "n.", "");
    m_store.GetReviewState("apple", nStage, state, time);
    // A freshly added word starts at stage 0 with an empty state and time.
    EXPECT_EQ(nStage, 0);
    EXPECT_EQ(state, "");
    EXPECT_EQ(time, "");

    m_clock.Set(2009, 5, 8, 9, 0, 0);
    // The key matches regardless of case, and an empty time argument takes the clock's time.
    m_store.SetReviewResult("Apple", 4, "F", "");
    m_store.GetReviewState("apple", nStage, state, time);
    EXPECT_EQ(nStage, 4);
    EXPECT_EQ(state, "F");
    EXPECT_EQ(time, "2009-05-08 09:00:00");
    EXPECT_TRUE(m_store.IsKnown("apple")) << "a failed review keeps the word known";

    // Each SetReviewResult appends one entry to the record store's history, in call order, so two
    // calls give two entries.
    m_store.SetReviewResult("apple", -1, "", "2009-06-01 10:00:00");
    WordResultRecord record;
    ASSERT_TRUE(m_records.GetWordResults("apple", record));
    ASSERT_EQ(record.history.size(), 2u);
    EXPECT_EQ(record.history[0].T, 1004);
    EXPECT_EQ(record.history[0].S, "F");
    EXPECT_EQ(record.history[1].T, 999);

    // A word file without "List" takes no review, in neither store.
    m_app.Write(std::string(kWord) + "ban.xml", "<Other/>\r\n");
    // The list file "ban.xml" has no List root, so the review is dropped and the file stays
    // exactly as written.
    m_store.SetReviewResult("banana", 1, "P", "");
    EXPECT_EQ(m_app.Read(std::string(kWord) + "ban.xml"), "<Other/>\r\n");
    EXPECT_FALSE(m_records.GetWordResults("banana", record));
}

TEST_F(KnewWordStoreTest, RemovalKeepsCountsAndMonthFilesInStep)
{
    m_store.AddWord("apple", "", "n.", "");
    m_store.AddWord("apply", "", "v.", "");
    // RemoveWord trims and ignores case as AddWord does; it removes the word from its list file
    // and from the month file of its date, and lowers each V count.
    m_store.RemoveWord(" Apple ");
    EXPECT_EQ(m_app.Read(std::string(kWord) + "app.xml"), "<List V=\"1\">\r\n<apply D=\"2009-05-07\"/>\r\n</List>\r\n");
    EXPECT_EQ(m_app.Read(std::string(kDate) + "200905.xml"),
              "<All V=\"1\">\r\n<D7 V=\"1\">\r\n<W V=\"apply\" P=\"\" E=\"v.\" T=\"08:09:10\"/>\r\n</D7>\r\n</All>\r\n");

    // A word without month entry still leaves its list; the month and day are created.
    m_app.Write(std::string(kWord) + "ban.xml", "<List V=\"1\">\r\n<banana D=\"2010-01-02\"/>\r\n</List>\r\n");
    // "banana" has no month entry, yet it still leaves the list, whose V falls to 0, and the month
    // file for its list date is written with an empty D2 day.
    m_store.RemoveWord("banana");
    EXPECT_EQ(m_app.Read(std::string(kWord) + "ban.xml"), "<List V=\"0\">\r\n</List>\r\n");
    EXPECT_EQ(m_app.Read(std::string(kDate) + "201001.xml"), "<All V=\"0\">\r\n<D2 V=\"0\"/>\r\n</All>\r\n");

    // One removal takes out the first of two entries of a day.
    m_app.Write(std::string(kWord) + "pea.xml", "<List V=\"1\">\r\n<pear D=\"2010-02-03\"/>\r\n</List>\r\n");
    // This day holds two entries that differ only in case.
    m_app.Write(std::string(kDate) + "201002.xml",
                "<All V=\"2\">\r\n<D3 V=\"2\">\r\n<W V=\"Pear\" E=\"1\"/>\r\n<W V=\"pear\" E=\"2\"/>\r\n</D3>\r\n</All>\r\n");
    // Only the first matching W is removed, and both the day's V and the root's V drop from 2 to
    // 1.
    m_store.RemoveWord("pear");
    EXPECT_EQ(m_app.Read(std::string(kDate) + "201002.xml"),
              "<All V=\"1\">\r\n<D3 V=\"1\">\r\n<W V=\"pear\" E=\"2\"/>\r\n</D3>\r\n</All>\r\n");

    // A removed record is taken out of the month of its learn time.
    m_store.AddWord("cherry", "", "n.", "2011-03-04");
    KnewWordRecord record = m_store.LoadAllWords().at("cherry");
    m_store.RemoveWordRecord(record);
    EXPECT_FALSE(m_store.IsKnown("cherry"));
    KnewWordNumberMap day;
    // With false the map is cleared first; with true new words are appended and numbered from its
    // size. So pear becomes day[3] after the two May words, and the later false call leaves one
    // entry.
    m_store.LoadDayWords("2011-03-04", day, false);
    EXPECT_TRUE(day.empty());
}

TEST_F(KnewWordStoreTest, ListingByDayAndMonth)
{
    m_store.AddWord("apple", "a", "n.", "2009-05-07");
    m_store.AddWord("Apple Pie", "", "n.", "2009-05-07");
    // Pear's time, 12:00:00, comes from this clock setting rather than from the date argument.
    m_clock.Set(2009, 6, 1, 12, 0, 0);
    m_store.AddWord("pear", "", "n.", "2009-06-01");
    // The same word listed in a later month (any case): the later listing wins.
    m_app.Write(std::string(kDate) + "201001.xml",
                "<All V=\"1\">\r\n<D9 V=\"1\">\r\n<W V=\"APPLE\" P=\"b\" E=\"x\" T=\"01:02:03\"/>\r\n</D9>\r\n"
                "<D10 V=\"0\"/>\r\n</All>\r\n");

    // A date in the future is listed as it stands.
    m_app.Write(std::string(kDate) + "209912.xml",
                "<All V=\"1\">\r\n<D31 V=\"1\">\r\n<W V=\"later\" T=\"23:00:00\"/>\r\n</D31>\r\n</All>\r\n");

    // "apple" appears both in 200905 and in the later 201001, and only one key is kept for it,
    // which gives four keys: apple, apple pie, pear and later.
    const KnewWordRecordMap all = m_store.LoadAllWords();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all.at("later").strLearnTime, "2099-12-31 23:00:00");
    EXPECT_EQ(all.at("apple").strWord, "APPLE");
    EXPECT_EQ(all.at("apple").strLearnTime, "2010-01-09 01:02:03");
    EXPECT_EQ(all.at("pear").strLearnTime, "2009-06-01 12:00:00");

    KnewWordNumberMap day;
    m_store.LoadDayWords("2009-05-07", day, false);
    ASSERT_EQ(day.size(), 2u);
    EXPECT_EQ(day[1].strWord, "apple");
    EXPECT_EQ(day[2].strWord, "Apple Pie");
    m_store.LoadDayWords("2009-06-01", day, true);
    ASSERT_EQ(day.size(), 3u);
    EXPECT_EQ(day[3].strWord, "pear");
    m_store.LoadDayWords("2009-06-01", day, false);
    EXPECT_EQ(day.size(), 1u);

    DateCountMap counts;
    // The counts come from the day entries of the month files, not from the de-duplicated words:
    // 2009-05-07 still counts apple even though its later listing won in LoadAllWords.
    m_store.CountWordsPerDay(counts);
    const DateCountMap expected = {{"2009-05-07", 2}, {"2009-06-01", 1}, {"2010-01-09", 1}, {"2099-12-31", 1}};
    EXPECT_EQ(counts, expected) << "days with V 0 are left out";
}

// Damaged or odd store files: each gives a defined result and nothing else is lost.
TEST_F(KnewWordStoreTest, DamagedFilesGiveDefinedResults)
{
    struct Row {
        const char* pName;
        const char* pListText;  // Word/app.xml before adding "apply" on 2009-05-07
        bool bKnownBefore;      // is "apple" known (a file that does not parse shows nothing)
        const char* pListAfter; // nullptr: the file must stay as it was
    };
    const Row rows[] = {
        {"count missing", "<List>\r\n<apple D=\"2009-05-01\"/>\r\n</List>\r\n", true,
         "<List V=\"1\">\r\n<apple D=\"2009-05-01\"/>\r\n<apply D=\"2009-05-07\"/>\r\n</List>\r\n"},
        {"count not a number", "<List V=\"many\">\r\n<apple/>\r\n</List>\r\n", true,
         "<List V=\"1\">\r\n<apple/>\r\n<apply D=\"2009-05-07\"/>\r\n</List>\r\n"},
        {"duplicate key", "<List V=\"2\">\r\n<apple D=\"1\"/>\r\n<apple D=\"2\"/>\r\n</List>\r\n", true,
         "<List V=\"3\">\r\n<apple D=\"1\"/>\r\n<apple D=\"2\"/>\r\n<apply D=\"2009-05-07\"/>\r\n</List>\r\n"},
        {"date in the future", "<List V=\"1\">\r\n<apple D=\"2099-12-31\"/>\r\n</List>\r\n", true,
         "<List V=\"2\">\r\n<apple D=\"2099-12-31\"/>\r\n<apply D=\"2009-05-07\"/>\r\n</List>\r\n"},
        {"empty file", "", false, "<List V=\"1\">\r\n<apply D=\"2009-05-07\"/>\r\n</List>\r\n"},
        {"truncated", "<List V=\"2\">\r\n<apple D=\"2009-05-01\"/>\r\n<appl", false, nullptr},
        {"unended root", "<List V=\"1\">\r\n<apple D=\"2009-05-01\"/>\r\n", false, nullptr},
    };
    // Each row gets its own folder and a store with no record store attached, so one damaged file
    // cannot affect another row.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pName);
        StoreTestFolder app;
        CKnewWordStore store;
        store.SetRootFolder(app.App());
        store.SetClock(m_clock.Clock());
        const std::string path = std::string(kWord) + "app.xml";
        app.Write(path, row.pListText);
        // IsKnown returns a BOOL-style value, hence the comparison with TRUE and FALSE.
        EXPECT_EQ(store.IsKnown("apple"), row.bKnownBefore ? TRUE : FALSE);
        store.AddWord("apply", "", "v.", "");
        // A list file that parses is rewritten with V set to the old count plus one, where a
        // missing or non-number V counts as 0, so "many" becomes 1 and duplicates keep counting. A
        // file that does not parse stays byte for byte as it was, refuses the new word and blocks
        // removal as well.
        if (row.pListAfter) {
            EXPECT_EQ(app.Read(path), row.pListAfter);
            EXPECT_TRUE(store.IsKnown("apply"));
        } else {
            EXPECT_EQ(app.Read(path), row.pListText);
            EXPECT_FALSE(store.IsKnown("apply"));
            EXPECT_FALSE(app.Exists(std::string(kDate) + "200905.xml")) << "no month entry without list entry";
            store.RemoveWord("apple");
            EXPECT_EQ(app.Read(path), row.pListText);
        }
    }
}

// Dates read back from a list file name month files; one that would name a file outside
// the "Date" folder names none, and the word still leaves the list.
TEST_F(KnewWordStoreTest, DatesFromFilesNeverLeaveTheFolder)
{
    // Each date names a path outside the Date folder, or is empty or only a dash.
    for (const char* pDate : {"../../../x-y-1", "..-/-3", "-", ""}) {
        SCOPED_TRACE(pDate);
        m_app.Write(std::string(kWord) + "app.xml",
                    std::string("<List V=\"1\">\r\n<apple D=\"") + pDate + "\"/>\r\n</List>\r\n");
        m_store.RemoveWord("apple");
        EXPECT_FALSE(m_store.IsKnown("apple"));
        // Only Word files remain, so no month file was created anywhere.
        for (const std::string& file : m_app.Files())
            EXPECT_TRUE(file.starts_with(kWord)) << file;
    }
}

TEST_F(KnewWordStoreTest, DamagedMonthFileIsKeptAndTheWordNotAdded)
{
    const std::string month = std::string(kDate) + "200905.xml";
    // This month file is cut off partway through an entry, so it does not parse.
    const std::string text = "<All V=\"1\">\r\n<D7 V=\"1\">\r\n<W V=\"apple\"";
    m_app.Write(month, text);
    // The damaged month file makes the whole add fail: the list file is not written either, as
    // IsKnown and LoadAllWords show.
    m_store.AddWord("pear", "", "n.", "");
    EXPECT_EQ(m_app.Read(month), text);
    EXPECT_FALSE(m_store.IsKnown("pear"));
    EXPECT_TRUE(m_store.LoadAllWords().empty());
}

TEST_F(KnewWordStoreTest, FailedWriteLeavesThePreviousFiles)
{
    m_store.AddWord("apple", "", "n.", "");
    const std::string list = m_app.Read(std::string(kWord) + "app.xml");
    const std::string month = m_app.Read(std::string(kDate) + "200905.xml");
    {
        // While this limit is in scope, the add, the removal and the review must each leave the
        // earlier files in place and no ".tmp" file behind.
        ScopedFileSizeLimit limit(16);
        m_store.AddWord("apply", "", "v.", "");
        m_store.RemoveWord("apple");
        m_store.SetReviewResult("apple", 1, "P", "");
    }
    EXPECT_EQ(m_app.Read(std::string(kWord) + "app.xml"), list);
    EXPECT_EQ(m_app.Read(std::string(kDate) + "200905.xml"), month);
    for (const std::string& file : m_app.Files())
        EXPECT_EQ(file.find(".tmp"), std::string::npos) << file;
    EXPECT_TRUE(m_store.IsKnown("apple"));
}

TEST_F(KnewWordStoreTest, StoreWithoutFolderTouchesNothing)
{
    // This store has no root folder, so nothing is read or written; the check looks for "Report"
    // in the working directory.
    CKnewWordStore store;
    store.AddWord("apple", "", "n.", "");
    EXPECT_FALSE(store.IsKnown("apple"));
    EXPECT_TRUE(store.LoadAllWords().empty());
    EXPECT_FALSE(std::filesystem::exists("Report"));
}

} // namespace
