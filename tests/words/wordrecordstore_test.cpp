/*
 * Checks CWordRecordStore against a temporary folder and a fixed clock. The tests cover how learn,
 * test and review results change per-type counters and a history, and the exact XML written to the
 * per-word list file and the per-day file. They also cover how the store reacts to a damaged list
 * file or a failed write. Each test reads results back through GetWordResults and by reading the
 * files directly. The fixture's clock time is the history stamp and names the day file.
 */
#include "words/wordrecordstore.h"

#include "common/system/filehelpers.h"
#include "platform/profile.h"
#include "words/storetesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class WordRecordStoreTest : public ::testing::Test {
protected:
    WordRecordStoreTest()
    {
        m_clock.Set(2009, 5, 7, 8, 9, 10);
        m_store.SetRootFolder(m_app.App());
        m_store.SetClock(m_clock.Clock());
    }

    // A missing record fails the test without stopping it; the caller then gets a default-built
    // record.
    WordResultRecord Results(const std::string& word)
    {
        WordResultRecord record;
        EXPECT_TRUE(m_store.GetWordResults(word, record));
        return record;
    }

    StoreTestFolder m_app;
    StoreTestClock m_clock;
    CWordRecordStore m_store;
};

// Relative paths under the application folder. List files are named by the word's first three
// letters, as apple gives app.xml and banana gives ban.xml.
constexpr const char* kWord = "Report/WordRecord/Word/";
constexpr const char* kDate = "Report/WordRecord/Date/";

TEST_F(WordRecordStoreTest, LearnCountersFollowTheResults)
{
    struct Row {
        std::vector<const char*> results;
        int nPasses;
        int nErrors;
        const char* pLast;
        bool bErrorWritten;  // whether LE is in the file at all
    };
    // Each row feeds its results in order under type 2 with 5 seconds. F counts one error and P
    // one pass. In P, P, F, P the failure breaks the run, leaving 1 pass and 1 error. F then K
    // ends with no errors. A lone P is the only case that writes no LE2 attribute at all.
    const Row rows[] = {
        {{"F"}, 0, 1, "F", true},
        {{"P"}, 1, 0, "P", false},
        {{"K"}, 1, 0, "K", true},  // a new word answered "K" keeps the LR 1 it was created with
        {{"P", "P", "F", "P"}, 1, 1, "P", true},
        {{"F", "K"}, 0, 0, "K", true},
        {{"E", "E", "P", "P"}, 2, 2, "P", true},
    };
    int nRow = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(nRow);
        // Each row gets its own word, so counters never carry over, yet every name starts with
        // "wor" and all rows share wor.xml.
        const std::string word = "word" + std::to_string(nRow++);
        for (const char* pResult : row.results)
            m_store.SetLearnResult(word, 2, pResult, 5);
        const WordResultRecord record = Results(word);
        const ResultCounter counter = record.GetCounter(2);
        EXPECT_EQ(counter.R, row.nPasses);
        EXPECT_EQ(counter.E, row.nErrors);
        EXPECT_EQ(counter.S, row.pLast);
        EXPECT_EQ(counter.T, 5);
        EXPECT_EQ(record.history.size(), row.results.size());
        const std::string file = m_app.Read(std::string(kWord) + "wor.xml");
        const std::size_t nTag = file.find("<" + word + " ");
        ASSERT_NE(nTag, std::string::npos);
        // Cuts the word's opening tag up to its '>', so only that word's attributes are searched.
        const std::string tag = file.substr(nTag, file.find('>', nTag) - nTag);
        EXPECT_EQ(tag.find("LE2=") != std::string::npos, row.bErrorWritten) << tag;
    }
}

TEST_F(WordRecordStoreTest, FileLayoutOfLearnAndTestResults)
{
    m_store.SetLearnResult("Apple", 0, "F", 7);
    m_clock.Set(2009, 5, 7, 8, 10, 0);
    // "Apple" was stored as apple, so this test result joins the same tag. The history keeps both
    // entries in call order with their own clock times, and LT0 holds the 7 seconds.
    m_store.SetTestResult("apple", 12, "P");
    EXPECT_EQ(m_app.Read(std::string(kWord) + "app.xml"),
              "<List>\r\n"
              "<apple LR0=\"0\" LS0=\"F\" LT0=\"7\" LE0=\"1\" TR12=\"1\" TS12=\"P\">\r\n"
              "<T V=\"2009-05-07 08:09:10\" T=\"0\" S=\"F\"/>\r\n"
              "<T V=\"2009-05-07 08:10:00\" T=\"12\" S=\"P\"/>\r\n"
              "</apple>\r\n"
              "</List>\r\n");
    // The day file keeps the latest result of the day, once per word.
    EXPECT_EQ(m_app.Read(std::string(kDate) + "20090507.xml"),
              "<All V=\"1\">\r\n<apple V=\"apple\" T=\"12\" S=\"P\"/>\r\n</All>\r\n");
}

// For a test type, R counts every answer, not passes in a row. Here R is 3 answers and E is 2
// failures. T stays 0 because test results carry no seconds.
TEST_F(WordRecordStoreTest, TestCountersCountEveryResult)
{
    for (const char* pResult : {"F", "P", "F"})
        m_store.SetTestResult("pear", 11, pResult);
    const ResultCounter counter = Results("pear").GetCounter(11);
    EXPECT_EQ(counter.R, 3);
    EXPECT_EQ(counter.E, 2);
    EXPECT_EQ(counter.S, "F");
    EXPECT_EQ(counter.T, 0);
}

// The day file is picked from the clock at each write. Two seconds apart across midnight give two
// files, and V equals the number of word entries in each.
TEST_F(WordRecordStoreTest, DayFilesSplitAtMidnight)
{
    m_clock.Set(2009, 5, 7, 23, 59, 59);
    m_store.SetLearnResult("apple", 0, "P", 1);
    m_store.SetLearnResult("pear", 1, "F", 1);
    m_clock.Set(2009, 5, 8, 0, 0, 1);
    m_store.SetLearnResult("apple", 1, "E", 1);
    EXPECT_EQ(m_app.Read(std::string(kDate) + "20090507.xml"),
              "<All V=\"2\">\r\n<apple V=\"apple\" T=\"0\" S=\"P\"/>\r\n<pear V=\"pear\" T=\"1\" S=\"F\"/>\r\n</All>\r\n");
    EXPECT_EQ(m_app.Read(std::string(kDate) + "20090508.xml"),
              "<All V=\"1\">\r\n<apple V=\"apple\" T=\"1\" S=\"E\"/>\r\n</All>\r\n");
}

TEST_F(WordRecordStoreTest, ReviewResultsGoToTheHistoryOnly)
{
    // Review results go only into the history, with T shifted by 1000: stage 7 gives 1007 and -1
    // gives 999. The last one also appears as RT on the word tag, and no day file is written.
    m_store.AddReviewResult("apple", 7, "P");
    m_store.AddReviewResult("apple", -1, "");
    const WordResultRecord record = Results("apple");
    ASSERT_EQ(record.history.size(), 2u);
    EXPECT_EQ(record.history.at(0).T, 1007);
    EXPECT_EQ(record.history.at(1).T, 999);
    EXPECT_NE(m_app.Read(std::string(kWord) + "app.xml").find("RT=\"999\""), std::string::npos);
    EXPECT_FALSE(m_app.Exists(std::string(kDate) + "20090507.xml"));
}

TEST_F(WordRecordStoreTest, ResetClearsCountersButKeepsHistoryAndReview)
{
    m_store.SetLearnResult("apple", 0, "F", 9);
    m_store.SetTestResult("apple", 13, "F");
    m_store.AddReviewResult("apple", 2, "F");
    // Reset zeroes every counter checked below but keeps all three history entries and the
    // review's RT.
    m_store.ResetWordResults("apple");
    const WordResultRecord record = Results("apple");
    for (int k : {0, 1, 2, 3, 10, 11, 12, 13}) {
        SCOPED_TRACE(k);
        const ResultCounter counter = record.GetCounter(k);
        EXPECT_EQ(counter.R, 0);
        EXPECT_EQ(counter.E, 0);
        EXPECT_EQ(counter.T, 0);
        EXPECT_EQ(counter.S, "");
    }
    EXPECT_EQ(record.history.size(), 3u);
    EXPECT_NE(m_app.Read(std::string(kWord) + "app.xml").find("RT=\"1002\""), std::string::npos);
    EXPECT_FALSE(HasLearnErrors(record));

    ResultHistoryMap history = {{0, {"x", 1, "P"}}};
    // The map is not cleared: loaded entries take keys 1 to 3 and the seeded key 0 survives, so
    // the size is 4. Key 3 is the review, which was F.
    m_store.GetWordHistory("apple", history);
    ASSERT_EQ(history.size(), 4u);
    EXPECT_EQ(history[1].V, "2009-05-07 08:09:10");
    EXPECT_EQ(history[3].S, "F");

    // No list file: nothing is created.
    m_store.ResetWordResults("banana");
    EXPECT_FALSE(m_app.Exists(std::string(kWord) + "ban.xml"));
}

TEST_F(WordRecordStoreTest, TestsOnRecords)
{
    // For a word with no record, GetWordResults returns false, leaves the record empty, and every
    // record test below reports false.
    WordResultRecord none;
    EXPECT_FALSE(m_store.GetWordResults("never", none));
    EXPECT_TRUE(none.strWord.empty());
    EXPECT_FALSE(IsLearnTypeDone(none, 0, 0));
    EXPECT_FALSE(IsLastResultPassed(none, 0));
    EXPECT_FALSE(HasLearnErrors(none));
    EXPECT_FALSE(IsUnfamiliarWord(none));

    m_store.SetLearnResult("apple", 1, "P", 0);
    m_store.SetLearnResult("apple", 1, "P", 0);
    m_store.SetLearnResult("apple", 3, "K", 0);
    m_store.SetTestResult("apple", 10, "E");
    const WordResultRecord record = Results("apple");
    // Two passes on type 1 are enough for a target of 2 but not 3. A K on type 3 counts as done
    // even against a target of 5.
    EXPECT_TRUE(IsLearnTypeDone(record, 1, 2));
    EXPECT_FALSE(IsLearnTypeDone(record, 1, 3));
    EXPECT_TRUE(IsLearnTypeDone(record, 3, 5)) << "declared known";
    EXPECT_TRUE(IsLastResultPassed(record, 1));
    EXPECT_FALSE(IsLastResultPassed(record, 10));
    EXPECT_TRUE(HasLearnErrors(record));
}

TEST_F(WordRecordStoreTest, UnfamiliarBySecondsOverTheThreshold)
{
    SetAppFolder(m_app.App());
    struct Row {
        int nType;
        int nSeconds;
        const char* pSetting;  // "UnknewWord" value of the type, or nullptr for the default
        bool bUnfamiliar;
    };
    // A result is unfamiliar when its seconds exceed the type's threshold. Per the default rows,
    // type 0 flags 4 but not 3, type 2 does not flag 8, and type 3 flags 9. A setting of 10 flags
    // 11 but not 4.
    const Row rows[] = {
        {0, 3, nullptr, false}, {0, 4, nullptr, true}, {2, 8, nullptr, false}, {3, 9, nullptr, true},
        {1, 4, "10", false},    {1, 11, "10", true},
        {0, -1, nullptr, true},  // compared as unsigned numbers
    };
    const char* kKeys[] = {"FirstLearn", "ExplainLearn", "SpellLearn", "ListenLearn"};
    int nRow = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(nRow);
        // A null value removes the key, so the previous row's setting cannot leak and the default
        // applies.
        WritePrivateProfileString("UnknewWord", kKeys[row.nType], row.pSetting ? ProfileArg(row.pSetting) : nullptr,
                                  GetIniPath());
        const std::string word = "word" + std::to_string(nRow++);
        m_store.SetLearnResult(word, row.nType, "P", row.nSeconds);
        EXPECT_EQ(IsUnfamiliarWord(Results(word)), row.bUnfamiliar ? TRUE : FALSE);
    }
}

TEST_F(WordRecordStoreTest, DamagedListFileIsKept)
{
    const std::string path = std::string(kWord) + "app.xml";
    // The list file is cut off mid-tag. Every write, the reset and the test result for apply,
    // which shares app.xml, must leave it byte for byte, and no day file may appear.
    const std::string text = "<List>\r\n<apple LR0=\"2\">\r\n<T V=\"2009";
    m_app.Write(path, text);
    m_store.SetLearnResult("apple", 0, "P", 1);
    m_store.SetTestResult("apply", 10, "P");
    m_store.AddReviewResult("apple", 1, "P");
    m_store.ResetWordResults("apple");
    EXPECT_EQ(m_app.Read(path), text);
    EXPECT_FALSE(m_app.Exists(std::string(kDate) + "20090507.xml"));
}

TEST_F(WordRecordStoreTest, FailedWriteLeavesThePreviousFile)
{
    m_store.SetLearnResult("apple", 0, "P", 1);
    const std::string list = m_app.Read(std::string(kWord) + "app.xml");
    {
        // Inside this block writes are limited to 16 bytes, so the second result cannot be saved.
        // The earlier file and its pass count of 1 must survive.
        ScopedFileSizeLimit limit(16);
        m_store.SetLearnResult("apple", 0, "F", 1);
    }
    EXPECT_EQ(m_app.Read(std::string(kWord) + "app.xml"), list);
    EXPECT_EQ(Results("apple").GetCounter(0).R, 1);
}

} // namespace
