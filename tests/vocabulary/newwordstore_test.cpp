/*
 * Tests the new-word book on disk together with the known-word and learning-record stores. All
 * three share one test folder and one settable clock. The fixture's relearn handler is the book's
 * only link to the other two stores: each AddWord shown, repeats included, calls it, which removes
 * the word from the known list and resets its results. Files are compared byte for byte: list
 * files under Report/NewWord/Word named by the word's first three letters in the cases shown, and
 * month files under Report/NewWord/Date holding a day element per date.
 */
#include "vocabulary/newwordstore.h"

#include "words/knewwordstore.h"
#include "words/storetesting.h"
#include "words/wordrecordstore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The book as the application wires it: an added word leaves the known words and its
// learning rounds start again.
class NewWordStoreTest : public ::testing::Test {
protected:
    NewWordStoreTest()
    {
        // Set before any store is used, so every date written is 2009-05-07 until a test moves the
        // clock.
        m_clock.Set(2009, 5, 7, 8, 9, 10);
        m_book.SetRootFolder(m_app.App());
        m_book.SetClock(m_clock.Clock());
        m_known.SetRootFolder(m_app.App());
        m_known.SetClock(m_clock.Clock());
        m_records.SetRootFolder(m_app.App());
        m_records.SetClock(m_clock.Clock());
        m_book.SetRelearnHandler([this](const std::string& word) {
            ++m_nRelearned;
            m_known.RemoveWord(word);
            m_records.ResetWordResults(word);
        });
    }

    std::string ListFile(const char* pName) const { return m_app.Read(std::string("Report/NewWord/Word/") + pName); }
    std::string MonthFile(const char* pName) const { return m_app.Read(std::string("Report/NewWord/Date/") + pName); }

    StoreTestFolder m_app;
    StoreTestClock m_clock;
    CNewWordStore m_book;
    CKnewWordStore m_known;
    CWordRecordStore m_records;
    int m_nRelearned = 0;
};

TEST_F(NewWordStoreTest, AddingListsTheWordAndMakesItToLearnAgain)
{
    m_known.AddWord("apple", "", "n.", "");
    m_records.SetLearnResult("apple", 0, "P", 3);

    // The list key is trimmed and lower-cased. The month entry keeps "Apple" as given, escapes the
    // phonetic's apostrophe and joins the '#' senses with ';'.
    m_book.AddWord("  Apple ", "'aepl", "n.#v.", "");
    EXPECT_EQ(ListFile("app.xml"), "<List V=\"1\">\r\n<apple D=\"2009-05-07\"/>\r\n</List>\r\n");
    const std::string month = MonthFile("200905.xml");
    EXPECT_EQ(month, "<All V=\"1\">\r\n<D7 V=\"1\">\r\n<W V=\"Apple\" P=\"&apos;aepl\" E=\"n.;v.\"/>\r\n</D7>\r\n</All>\r\n");
    EXPECT_FALSE(m_known.IsKnown("apple"));
    WordResultRecord record;
    ASSERT_TRUE(m_records.GetWordResults("apple", record));
    // Counter 0's R is back to 0 after the result given above.
    EXPECT_EQ(record.GetCounter(0).R, 0);

    // Again: only the other records change.
    m_known.AddWord("apple", "", "n.", "");
    m_clock.Set(2009, 6, 1, 0, 0, 0);
    // A second add a month later still calls the handler. The list date and the May file stay
    // unchanged, and Contains ignores case.
    m_book.AddWord("apple", "", "", "");
    EXPECT_EQ(m_nRelearned, 2);
    EXPECT_FALSE(m_known.IsKnown("apple"));
    EXPECT_EQ(ListFile("app.xml"), "<List V=\"1\">\r\n<apple D=\"2009-05-07\"/>\r\n</List>\r\n");
    EXPECT_EQ(MonthFile("200905.xml"), month);
    EXPECT_TRUE(m_book.Contains("APPLE"));
}

TEST_F(NewWordStoreTest, SourceFormIsListedBesideTheWord)
{
    // A source form that differs only in case is not listed again.
    m_book.AddWord("running", "", "", "Running");
    EXPECT_EQ(ListFile("run.xml"), "<List V=\"1\">\r\n<running D=\"2009-05-07\"/>\r\n</List>\r\n");
    // "ran" is listed in run.xml after "run", and the repeated pair adds nothing; V counts the
    // entries, here 3.
    m_book.AddWord("run", "", "", "ran");
    m_book.AddWord("run", "", "", "ran");
    EXPECT_EQ(ListFile("run.xml"),
              "<List V=\"3\">\r\n<running D=\"2009-05-07\"/>\r\n<run D=\"2009-05-07\"/>\r\n<ran D=\"2009-05-07\"/>\r\n"
              "</List>\r\n");
    EXPECT_FALSE(m_book.Contains("ran")) << "looked for in ran.xml";
    EXPECT_EQ(m_book.LoadAllWords().size(), 2u) << "a source form has no month entry";

    // Removing the word leaves the source form's key.
    m_book.RemoveWord("run");
    EXPECT_EQ(ListFile("run.xml"), "<List V=\"2\">\r\n<running D=\"2009-05-07\"/>\r\n<ran D=\"2009-05-07\"/>\r\n</List>\r\n");
}

TEST_F(NewWordStoreTest, RemovalFindsTheMonthOfTheWord)
{
    m_book.AddWord("apple", "", "", "");
    // apply lands in July, so removing "Apple" must still reach May's file while the clock reads
    // July.
    m_clock.Set(2009, 7, 2, 0, 0, 0);
    m_book.AddWord("apply", "", "", "");
    m_book.RemoveWord("Apple");
    EXPECT_FALSE(m_book.Contains("apple"));
    // Emptied day and month elements stay, with V set to 0.
    EXPECT_EQ(MonthFile("200905.xml"), "<All V=\"0\">\r\n<D7 V=\"0\">\r\n</D7>\r\n</All>\r\n");
    EXPECT_EQ(ListFile("app.xml"), "<List V=\"1\">\r\n<apply D=\"2009-07-02\"/>\r\n</List>\r\n");

    // A word not in the book: the file is not even saved again.
    const auto before = std::filesystem::last_write_time(m_app.Disk("Report/NewWord/Word/app.xml"));
    m_book.RemoveWord("appendix");
    EXPECT_EQ(std::filesystem::last_write_time(m_app.Disk("Report/NewWord/Word/app.xml")), before);
}

TEST_F(NewWordStoreTest, WholeBookInByteOrder)
{
    EXPECT_TRUE(m_book.LoadAllWords().empty());
    // Clear is allowed on an empty book.
    m_book.Clear();
    for (const char* pWord : {"banana", "Zebra", "apple"})
        m_book.AddWord(pWord, "p", "e", "");
    const WordInfoMap words = m_book.LoadAllWords();
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(words.at(1).strWord, "Zebra");
    EXPECT_EQ(words.at(2).strWord, "apple");
    EXPECT_EQ(words.at(3).strWord, "banana");
    EXPECT_EQ(words.at(3).strPhonetic, "p");

    NewWordEntryMap entries;
    entries["kept"].strWord = "kept";
    // LoadEntries adds to the given map, so the existing "kept" entry makes the count 4.
    EXPECT_EQ(m_book.LoadEntries(entries), 4);
    EXPECT_EQ(entries.at("apple").strLearnTime, "2009-05-07 ") << "no time of day is written";
    EXPECT_EQ(entries.at("apple").nReviewStage, 0);

    m_book.Clear();
    // Clear deletes every file but keeps the list folder.
    EXPECT_TRUE(m_app.Files().empty());
    EXPECT_TRUE(m_app.Exists("Report/NewWord/Word"));
    EXPECT_FALSE(m_book.Contains("apple"));
}

TEST_F(NewWordStoreTest, FindsBookWordsAndPhrasesInText)
{
    for (const char* pWord : {"apple", "look after", "o'clock", "well-known"})
        m_book.AddWord(pWord, "", "", "");
    struct Row {
        const char* pText;
        std::vector<std::string> found;
    };
    // Matches are whole words or phrases in text order, repeats included, with their found case.
    // Markup and Chinese characters end a word but letters do not, so "pineapple" matches nothing
    // and "look" alone is not "look after".
    const Row rows[] = {
        {"I saw an apple", {"apple"}},
        {"Look after it.", {"Look after"}},
        {"an apple, another apple<br>apple", {"apple", "apple", "apple"}},
        {"at six o'clock sharp", {"o'clock"}},
        {"a well-known apple", {"well-known", "apple"}},
        {"苹果apple苹果", {"apple"}},
        {"pineapple look", {}},
        {"", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pText);
        EXPECT_EQ(m_book.FindWordsInText(row.pText), row.found);
    }
}

TEST_F(NewWordStoreTest, MarksBookWordsAsLinks)
{
    for (const char* pWord : {"apple", "look after", "after", "font", "o'clock"})
        m_book.AddWord(pWord, "", "", "");
    // The link target uses '+' for spaces and percent-encodes the apostrophe, while the shown text
    // uses &#39;.
    const std::string kApple = "<a href=app:NewWord:apple><font color=\"#ff0000\"><u>apple</u></font></a>";
    struct Row {
        const char* pText;
        BOOL bBold;
        std::string marked;
    };
    // Whitespace runs collapse to one space and both ends are trimmed. bBold puts <b> inside the
    // <u>.
    const Row rows[] = {
        {"I saw an apple.", FALSE, "I saw an " + kApple + "."},
        {"  an  apple,  an apple  ", FALSE, "an " + kApple + ", an " + kApple},
        {"Look after it.", TRUE,
         "<a href=app:NewWord:Look+after><font color=\"#ff0000\"><u><b>Look after</b></u></font></a> it."},
        // A found word inside the link markup or inside a linked phrase stays as it is.
        {"font apple.", FALSE,
         "<a href=app:NewWord:font><font color=\"#ff0000\"><u>font</u></font></a> " + kApple + "."},
        {"At 3 o'clock.", FALSE,
         "At 3 <a href=app:NewWord:o%27clock><font color=\"#ff0000\"><u>o&#39;clock</u></font></a>."},
        // Outside text is escaped; a line break stays one.
        {"<b>apple</b> & <br>x.", FALSE, "&lt;b&gt;" + kApple + "&lt;/b&gt; &amp; <br>x."},
        {"Hello, world", FALSE, "Hello, world"},
        {"Hello, an apple", FALSE, "Hello, an " + kApple},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pText);
        EXPECT_EQ(MarkNewWordsInHtml(m_book, row.pText, "#ff0000", row.bBold), row.marked);
    }
}

TEST_F(NewWordStoreTest, DamagedFilesAreKept)
{
    const std::string list = "Report/NewWord/Word/app.xml";
    const std::string text = "<List V=\"1\">\r\n<apple D=\"2009-05-01\"/>\r\n<app";
    // The list file ends mid-element. Both the add and the remove leave it untouched, and no May
    // month file is created.
    m_app.Write(list, text);
    m_book.AddWord("apply", "", "n.", "");
    m_book.RemoveWord("apple");
    EXPECT_EQ(m_app.Read(list), text);
    EXPECT_FALSE(m_app.Exists("Report/NewWord/Date/200905.xml"));

    const std::string month = "Report/NewWord/Date/200905.xml";
    const std::string monthText = "<All V=\"1\">\r\n<D7 V=\"1\">\r\n<W V=\"pear\"/>";
    m_app.Write(month, monthText);
    // A damaged month file blocks the add as well: its text is unchanged and plum is not listed.
    m_book.AddWord("plum", "", "n.", "");
    EXPECT_EQ(m_app.Read(month), monthText);
    EXPECT_FALSE(m_book.Contains("plum")) << "no list entry without month entry";
}

TEST_F(NewWordStoreTest, FailedWriteLeavesThePreviousFile)
{
    m_book.AddWord("apple", "", "n.", "");
    const std::string list = ListFile("app.xml");
    const std::string month = MonthFile("200905.xml");
    {
        // While the limit is in place, the store's writes are expected to fail. Both files must
        // stay exactly as the first add left them.
        ScopedFileSizeLimit limit(16);
        m_book.AddWord("apply", "", "v.", "");
    }
    EXPECT_EQ(ListFile("app.xml"), list);
    EXPECT_EQ(MonthFile("200905.xml"), month);
}

} // namespace
