/*
 * Exercises building an own book from a CSV table. Most tests write table bytes into a temporary
 * application folder and call CreateBookFromTable with a small lookup. They then read the saved
 * book back through CWordLesson, with each lesson's words flattened to
 * "word=explanation/phonetic{examples}" strings. Other tests drive CBookTableReader directly on an
 * in-memory CCsvTable and look at its lessons, counts and skipped rows. Every message box is
 * answered OK and its text collected, so each test can check the single message the import shows.
 */
#include "words/ownbooks/booktableimport.h"

#include "common/lessons/csvtable.h"
#include "common/lessons/wordlesson.h"
#include "common/system/filehelpers.h"
#include "common/text/texthelpers.h"
#include "platform/fileio.h"
#include "platform/messagebox.h"
#include "platform/strutil.h"
#include "resources/dicts/dictwriter.h"
#include "support/tempfolder.h"
#include "words/ownbooks/booknames.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// A lesson as "word=explanation[/phonetic][{examples}]" items, in key order.
std::vector<std::string> Describe(const WordInfoMap& words)
{
    std::vector<std::string> items;
    for (const auto& [nKey, word] : words) {
        std::string item = word.strWord + "=" + word.strExplain;
        // Phonetic and examples are appended only when present, so a word with neither reads as
        // just "avocado=鳄梨".
        if (!word.strPhonetic.empty())
            item += "/" + word.strPhonetic;
        if (!word.strExamples.empty())
            item += "{" + word.strExamples + "}";
        items.push_back(item);
    }
    return items;
}

// A dictionary that knows "apple" and, as a base form only, "go" for "went".
bool TestLookup(const std::string& strWord, WordInfo& entry)
{
    // The keys are lowercase and the input is lowercased before the search, so a table's "Banana"
    // finds the banana entry.
    static const std::map<std::string, std::pair<std::string, std::string>> entries = {
        {"apple", {"5apple", "n. 苹果"}},
        {"banana", {"5banana", "n. 香蕉"}},
    };
    const auto it = entries.find(str::ToLower(strWord));
    if (it == entries.end())
        return false;
    entry.strWord = it->first;
    entry.strPhonetic = it->second.first;
    entry.strExplain = it->second.second;
    return true;
}

// An application folder with a table file; the import's messages are collected.
class BookImport : public ::testing::Test {
protected:
    // Books are written under the application folder, so it is pointed at the temporary folder
    // here and restored in TearDown.
    void SetUp() override
    {
        m_oldAppFolder = GetAppFolder();
        SetAppFolder(m_app.Gbk());
    }
    void TearDown() override { SetAppFolder(m_oldAppFolder); }

    std::string WriteTable(const std::string& strName, const std::string& strBytes)
    {
        const std::string strPath = m_app.Gbk(strName);
        EXPECT_TRUE(WriteFileAtomic(strPath, strBytes));
        return strPath;
    }
    std::string BookPath(const std::string& strBook)
    {
        // An own book's file is Word/<kOwnBookType>/<name>.wls under the application folder.
        return m_app.Gbk() + "Word/" + kOwnBookType + "/" + strBook + ".wls";
    }
    // The book read back: lesson name -> its words described.
    std::vector<std::pair<std::string, std::vector<std::string>>> ReadBook(const std::string& strBook)
    {
        std::vector<std::pair<std::string, std::vector<std::string>>> book;
        CWordLesson lesson;
        EXPECT_TRUE(lesson.Open(kOwnBookType, strBook));
        StringList names;
        lesson.GetLessonNames(names);
        for (const std::string& strName : names) {
            WordInfoMap words;
            lesson.LoadLessonWords(strName, words, true);
            book.emplace_back(strName, Describe(words));
        }
        return book;
    }

    TempFolder m_app;
    std::string m_oldAppFolder;
    std::vector<std::string> m_messages;
    // Answering OK keeps an import from waiting on a learner.
    ScopedMessageBoxAnswerer m_answerer{[this](const MessageBoxRequest& box) {
        m_messages.push_back(box.strText);
        return IDOK;
    }};
};

using Book = std::vector<std::pair<std::string, std::vector<std::string>>>;

}  // namespace

// Without a lesson column, each word goes to a lesson named 字母 plus its uppercased first letter.
// The lessons come out in letter order, and the words keep table order within each lesson. "7up"
// starts with a digit, so it fits no letter lesson and is the one row reported as left out.
TEST_F(BookImport, WithoutLessonNamesGroupsByFirstLetter)
{
    const std::string strPath = WriteTable("letters.csv",
                                           ",cherry,樱桃\r\n"
                                           ",apple,\r\n"
                                           ",Banana,香蕉果\r\n"
                                           ",7up,汽水\r\n"
                                           ",avocado,鳄梨\r\n");
    // The book is named after the table file without its extension.
    ASSERT_EQ(CreateBookFromTable(strPath, TestLookup), std::optional<std::string>("letters"));
    // apple had an empty explanation and takes the lookup's "n. 苹果", saved as "n.苹果". Banana keeps
    // its own 香蕉果 and its spelling and gains only the phonetic. Unknown words get no phonetic.
    const Book expected = {
        {"字母A", {"apple=n.苹果/5apple", "avocado=鳄梨"}},
        {"字母B", {"Banana=香蕉果/5banana"}},
        {"字母C", {"cherry=樱桃"}},
    };
    EXPECT_EQ(ReadBook("letters"), expected);
    ASSERT_EQ(m_messages.size(), 1u);
    // rfind from position 0 checks that the message starts with the success text.
    EXPECT_EQ(m_messages[0].rfind("保存成功!", 0), 0u);
    EXPECT_NE(m_messages[0].find("1 行"), std::string::npos) << "the digit word is reported as left out";
}

TEST_F(BookImport, LessonColumnExamplesAndRowsThatAreLeftOut)
{
    // A first column starts or returns to a lesson. Example pairs follow the explanation and stop
    // at the first one that has no translation. A row with an empty word adds to the previous
    // explanation.
    const std::string strPath = WriteTable(
        "my-words.csv",
        "第一课,apple [ˈæpl],苹果,I eat an apple.,我吃苹果。,Red apple,红苹果\r\n"
        ",pear,梨,A pear.,,Skipped,被跳过\r\n"
        ",,一种水果\r\n"
        ",b,字母\r\n"
        ",苹果,apple\r\n"
        "第二课,Apple,大写的苹果\r\n"
        ",pear,重复的梨\r\n"
        ",\"kiwi, green\",\"猕猴桃, 绿色\"\r\n"
        "第一课,plum,李子;\r\n"
        ",,紫色\r\n");
    // The book is named "mywords": the dash of "my-words" is dropped.
    ASSERT_EQ(CreateBookFromTable(strPath, TestLookup), std::optional<std::string>("mywords"));
    EXPECT_TRUE(FileExists(BookPath("mywords")));
    // Traced: pear's "A pear." has no translation, so it keeps no examples, and the row without a
    // word appends 一种水果. The rows "b" (one letter), "苹果" (not a Latin word) and the second "pear"
    // (already in 第一课) are the three rows left out. "Apple" stays because its case differs. plum's
    // trailing ";" does not double before 紫色.
    const Book expected = {
        {"第一课", {"apple=苹果/5apple{I eat an apple.|我吃苹果。#Red apple|红苹果#}", "pear=梨;一种水果",
                    "plum=李子;紫色"}},
        {"第二课", {"Apple=大写的苹果/5apple", "kiwi, green=猕猴桃,绿色"}},
    };
    EXPECT_EQ(ReadBook("my-words"), expected);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_NE(m_messages[0].find("3 行"), std::string::npos) << m_messages[0];
}

TEST_F(BookImport, ReadingStopsAfterAHundredEmptyRows)
{
    // Rows are counted as empty only when they have neither a word nor an explanation; a cell only
    // in column 4 or 5 still leaves the row empty.
    CCsvTable table;
    int nRow = 0;
    table.SetCell(nRow++, 1, u"first");
    table.SetCell(nRow - 1, 2, u"一");
    for (int i = 0; i < 99; ++i)
        table.SetCell(nRow++, 5, u"only an example");
    table.SetCell(nRow, 1, u"second");  // after 99 empty rows: still read
    table.SetCell(nRow++, 2, u"二");
    for (int i = 0; i < 150; ++i)
        table.SetCell(nRow++, 2, u"续");  // explanation rows never count as empty
    for (int i = 0; i < 100; ++i)
        table.SetCell(nRow++, 4, u"");
    table.SetCell(nRow, 1, u"third");  // after 100 empty rows: not read
    table.SetCell(nRow, 2, u"三");

    // No lookup is given, so no word is completed from a dictionary.
    CBookTableReader reader(nullptr);
    reader.Read(table);
    ASSERT_EQ(reader.GetLessonNames(), StringList({"字母F", "字母S"}));
    // Each of the 150 continuation rows adds "; 续" to second's explanation.
    EXPECT_EQ(reader.GetLessons().at("字母S").at(0).strExplain.size(), std::string("二").size() + 150 * std::string("; 续").size());
    EXPECT_EQ(reader.GetWordCount(), 2);
}

TEST_F(BookImport, LargeTableWithRepeatsKeepsFirstPlaces)
{
    CCsvTable table;
    // Rows 0–49999 are 前半 with word0..word49999. In 后半, rows 50000–59999 bring 10000 new words,
    // while rows 60000–99999 repeat word0..word39999, which gives the 40000 skipped rows.
    for (int r = 0; r < 100000; ++r) {
        table.SetCell(r, 0, r < 50000 ? u"前半" : u"后半");
        table.SetCell(r, 1, AnsiToUnicode(str::Format("word%d", r % 60000)));
        table.SetCell(r, 2, u"释义");
    }
    CBookTableReader reader(nullptr);
    reader.Read(table);
    EXPECT_EQ(reader.GetLessonNames(), StringList({"前半", "后半"}));
    EXPECT_EQ(reader.GetLessons().at("前半").size(), 50000u);
    EXPECT_EQ(reader.GetLessons().at("后半").size(), 10000u);
    EXPECT_EQ(reader.GetSkippedRows(), 40000);
    // A repeat leaves the earlier word where it was, so 后半 starts at its first new word.
    EXPECT_EQ(reader.GetLessons().at("后半").at(0).strWord, "word50000");
}

TEST_F(BookImport, TablesWithoutUsableWordsWriteNothing)
{
    struct Case {
        std::string name;
        std::string bytes;
    };
    // The cases are an empty file, blank rows, only Chinese words, only one-letter words, and a
    // lesson name with no word.
    const Case cases[] = {
        {"empty.csv", ""},
        {"blank.csv", "\r\n,,\r\n"},
        {"chinese.csv", ",苹果,apple\r\n,香蕉,banana\r\n"},
        {"letters.csv", ",a,一\r\n,b,二\r\n"},
        {"nowords.csv", "第一课\r\n"},
    };
    for (const Case& c : cases) {
        m_messages.clear();
        EXPECT_EQ(CreateBookFromTable(WriteTable(c.name, c.bytes), TestLookup), std::nullopt) << c.name;
        // Strips the four characters of ".csv" to get the book name the import would have used.
        const std::string strBook = c.name.substr(0, c.name.size() - 4);
        EXPECT_FALSE(FileExists(BookPath(strBook))) << c.name;
        ASSERT_EQ(m_messages.size(), 1u) << c.name;
        EXPECT_EQ(m_messages[0], "表格中没有可以导入的单词!") << c.name;
    }
}

TEST_F(BookImport, NeverOverwritesAnExistingBook)
{
    // A book named mywords is in place before the import.
    ASSERT_TRUE(CreateFolders(m_app.Gbk() + "Word/" + kOwnBookType));
    ASSERT_TRUE(WriteFileAtomic(BookPath("mywords"), "the learner's book"));
    // "my-words" is kept as "mywords": the dash is dropped before the check.
    EXPECT_EQ(CreateBookFromTable(WriteTable("my-words.csv", ",apple,苹果\r\n"), TestLookup), std::nullopt);
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(BookPath("mywords"), bytes));
    EXPECT_EQ(bytes, "the learner's book");
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_NE(m_messages[0].find("教材【mywords】已经存在"), std::string::npos);
}

// The table is written as the program's own Export writes it. The import refuses such a file,
// writes no book, and shows one message that mentions CSV.
TEST_F(BookImport, RefusesTheProgramsOwnUtf16Export)
{
    CCsvTable exported;
    exported.SetCell(0, 1, u"apple");
    exported.SetCell(0, 2, u"苹果");
    ASSERT_TRUE(exported.Export(m_app.Gbk("exported.csv"), FALSE));
    EXPECT_EQ(CreateBookFromTable(m_app.Gbk("exported.csv"), TestLookup), std::nullopt);
    EXPECT_FALSE(FileExists(BookPath("exported")));
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_NE(m_messages[0].find("CSV"), std::string::npos);
}

// The name check comes before any folder is made: no Word folder exists afterwards. The message
// shown is exactly CheckBookName's text.
TEST_F(BookImport, RefusesTableNamesThatAreNoFileNames)
{
    EXPECT_EQ(CreateBookFromTable(WriteTable("what?.csv", ",apple,苹果\r\n"), TestLookup), std::nullopt);
    EXPECT_FALSE(FolderExists(m_app.Gbk() + "Word"));
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0], CheckBookName("what?"));
}

// Every dictionary entry gets the phonetic "5"+word and the explanation "释义 "+word.
TEST_F(BookImport, DictionaryFileCompletesOnlyTheWordItself)
{
    DictionaryHeader header;
    header.TypeCode = "00";
    header.HasExamples = 1;
    CDictionaryWriter writer(header);
    for (const char* word : {"apple", "go", "banana"}) {
        WordInfo entry;
        entry.strWord = word;
        entry.strPhonetic = std::string("5") + word;
        entry.strExplain = std::string("释义 ") + word;
        writer.Add(entry);
    }
    std::string error;
    ASSERT_TRUE(writer.Save(m_app.Gbk("main.dic"), error)) << error;
    CDictionaryIndex dictionary;
    ASSERT_TRUE(dictionary.Load(m_app.Gbk("main.dic")));
    dictionary.SetEntryCount(1);
    const DictionaryLookup lookup = MakeDictionaryLookup(dictionary);

    CCsvTable table;
    const char16_t* words[] = {u"Apple", u"goes", u"banana", u"zebra"};
    for (int r = 0; r < 4; ++r)
        table.SetCell(r, 1, words[r]);
    table.SetCell(2, 2, u"自己的香蕉");
    // "Apple" is matched regardless of case and takes the full entry, while keeping its spelling.
    // banana keeps its own explanation and takes only the phonetic. "goes" gets nothing from the
    // entry for "go", and "zebra" is unknown. Both stay with empty explanations.
    CBookTableReader reader(lookup);
    reader.Read(table);
    const Book expected = {
        {"字母A", {"Apple=释义 apple/5apple"}},
        {"字母B", {"banana=自己的香蕉/5banana"}},
        {"字母G", {"goes="}},
        {"字母Z", {"zebra="}},
    };
    Book book;
    for (const std::string& strName : reader.GetLessonNames())
        book.emplace_back(strName, Describe(reader.GetLessons().at(strName)));
    EXPECT_EQ(book, expected);
}
