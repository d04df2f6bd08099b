/*
 * Tests that the word error store keeps a count for each error kind of each word in XML lists
 * under Report/WordError, inside a temporary application folder. Counts go to Word files named by
 * the word's first three letters in lower case. The first error of a word also adds it once, with
 * its phonetic and explanation, to an Index file named by its first letter. Each test drives the
 * store through AddError and then reads the raw files back, byte for byte, through
 * StoreTestFolder.
 */
#include "words/worderrorstore.h"

#include "words/storetesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class WordErrorStoreTest : public ::testing::Test {
protected:
    // The store gets the GBK folder ending in '/', so its relative file names are joined directly
    // onto it.
    WordErrorStoreTest() { m_store.SetRootFolder(m_app.App()); }

    StoreTestFolder m_app;
    CWordErrorStore m_store;
};

// Counts are kept per word under kWord and first sightings under kIndex; both paths are relative
// to the application folder.
constexpr const char* kWord = "Report/WordError/Word/";
constexpr const char* kIndex = "Report/WordError/Index/";

TEST_F(WordErrorStoreTest, FirstErrorIndexesTheWordOnce)
{
    // Three calls that differ only in case make one "apple" record: T2 adds up to 2, while the
    // index keeps the first spelling and text, with the apostrophe escaped.
    m_store.AddError("Apple", "'aepl", "n.", 2);
    m_store.AddError("apple", "x", "y", 1004);
    m_store.AddError("Apple", "x", "y", 2);
    EXPECT_EQ(m_app.Read(std::string(kWord) + "app.xml"),
              "<List>\r\n<apple T2=\"2\" T1004=\"1\"/>\r\n</List>\r\n");
    EXPECT_EQ(m_app.Read(std::string(kIndex) + "A.xml"),
              "<List>\r\n<V W=\"Apple\" P=\"&apos;aepl\" E=\"n.\"/>\r\n</List>\r\n");

    WordErrorRecord record;
    // Lookup ignores case, and the loaded record lists all kinds.
    ASSERT_TRUE(m_store.LoadErrorCounts("APPLE", record));
    EXPECT_EQ(record.counts.size(), 18u) << "every kind, 0 where none";
    EXPECT_EQ(record.counts[2], 2);
    EXPECT_EQ(record.counts[1004], 1);
    EXPECT_EQ(record.counts[0], 0);
    EXPECT_FALSE(m_store.LoadErrorCounts("pear", record));
    // An empty word finds nothing rather than matching some file.
    EXPECT_FALSE(m_store.LoadErrorCounts("", record));
}

TEST_F(WordErrorStoreTest, ReviewErrorWordsComeFromTheLetterIndex)
{
    m_store.AddError("apple", "p1", "e1", 1000);      // review error at stage 0
    m_store.AddError("Apricot", "p2", "e2", 1180);    // review error at stage 180
    m_store.AddError("banana", "p3", "e3", 0);        // learn error only
    m_store.AddError("cherry", "p4", "e4", 13);       // test error only
    m_store.AddError("3D", "p5", "e5", 1001);         // indexed under "3", never read
    m_store.AddError("/x", "p6", "e6", 1001);         // no index file can be named after "/"
    // "apple" was indexed under "a", "Apricot" under "A": one file, found under A.
    const std::vector<std::string> files = {
        "Report/WordError/Index/3.xml",  "Report/WordError/Index/a.xml",  "Report/WordError/Index/b.xml",
        "Report/WordError/Index/c.xml",  "Report/WordError/Word/3d.xml",  "Report/WordError/Word/app.xml",
        "Report/WordError/Word/apr.xml", "Report/WordError/Word/ban.xml", "Report/WordError/Word/che.xml",
        "Report/WordError/Word/x.xml"};
    // Word files are lower case ("3D" goes to 3d.xml); "/x" gets a word file but no index file.
    EXPECT_EQ(m_app.Files(), files);

    KnewWordNumberMap map;
    map[1].strWord = "before";
    // New words are added after the highest key already in the map (1 here), and the return is the
    // map's size: 1 + 2 = 3, then 3 + 2 = 5.
    EXPECT_EQ(m_store.GetReviewErrorWords(map), 3);
    ASSERT_EQ(map.size(), 3u);
    EXPECT_EQ(map[2].strWord, "apple");
    EXPECT_EQ(map[2].strPhonetic, "p1");
    EXPECT_EQ(map[2].strExplain, "e1");
    EXPECT_EQ(map[3].strWord, "Apricot");
    // The stage encoded in kind 1180 is not copied into nReviewStage.
    EXPECT_EQ(map[3].nReviewStage, 0);
    EXPECT_EQ(m_store.GetReviewErrorWords(map), 5) << "a second call lists them again";
}

TEST_F(WordErrorStoreTest, ReviewErrorIsAnyKindFrom1000To1180)
{
    // Each row pairs a kind with whether it counts as a review error; 1000 and 1180 are inside the
    // range, and 999 and 1181 fall just outside it.
    const std::pair<int, bool> rows[] = {{0, false}, {13, false}, {999, false}, {1000, true},
                                         {1060, true}, {1100, true}, {1180, true}, {1181, false}};
    for (const auto& [nKind, bReview] : rows) {
        SCOPED_TRACE(nKind);
        WordErrorRecord record;
        record.counts[nKind] = 1;
        EXPECT_EQ(HasReviewError(record), bReview ? TRUE : FALSE);
    }
}

TEST_F(WordErrorStoreTest, DamagedFilesAreKept)
{
    const std::string list = std::string(kWord) + "app.xml";
    // The list is cut off in the middle of an attribute, so it cannot be parsed.
    const std::string text = "<List>\r\n<apple T2=\"1\"/>\r\n<apply T1000=\"";
    m_app.Write(list, text);
    m_store.AddError("apply", "", "", 1000);
    m_store.AddError("apple", "", "", 2);
    // Neither error changed the damaged list, and no index entry was made for either word.
    EXPECT_EQ(m_app.Read(list), text);
    EXPECT_FALSE(m_app.Exists(std::string(kIndex) + "a.xml"));

    // A damaged index keeps its words; a new error word is not added to it.
    const std::string index = std::string(kIndex) + "P.xml";
    const std::string indexText = "<List>\r\n<V W=\"pear\"/>\r\n<V W=";
    m_app.Write(index, indexText);
    m_store.AddError("plum", "", "", 1000);
    EXPECT_EQ(m_app.Read(index), indexText);
    WordErrorRecord record;
    // Only the index was damaged, so plum's counts were still saved in its word file.
    EXPECT_TRUE(m_store.LoadErrorCounts("plum", record));
}

TEST_F(WordErrorStoreTest, FailedWriteLeavesThePreviousFile)
{
    m_store.AddError("apple", "", "", 2);
    const std::string list = m_app.Read(std::string(kWord) + "app.xml");
    {
        // Writes are capped at 16 bytes inside this scope, so the larger list cannot be written
        // and the earlier file must stay whole.
        ScopedFileSizeLimit limit(16);
        m_store.AddError("apple", "", "", 1000);
    }
    EXPECT_EQ(m_app.Read(std::string(kWord) + "app.xml"), list);
}

} // namespace
