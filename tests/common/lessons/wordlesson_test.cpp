/*
 * Tests word books. CCreateWordLesson takes lesson names in book order plus a map of lessons and
 * writes a .wls file. CWordLesson opens a book by type and book name, or by path through LoadInfo,
 * and reads its header values, lesson names and words. The fixture class makes a temporary
 * application folder with a Word/CET4 type folder, and SaveBook writes a book there and opens it
 * in m_reader. Loaded words are keyed from 1 in book order, with texts stored as AsStored
 * predicts. A known-word check set on the reader decides which words a load leaves out when it is
 * asked to skip known words.
 */
#include "common/lessons/createwordlesson.h"
#include "common/lessons/wordlesson.h"

#include "common/system/filehelpers.h"
#include "common/lessons/lessonkeys.h"
#include "common/text/scrambler.h"
#include "common/text/texthelpers.h"
#include "lessontestfiles.h"
#include "platform/strutil.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// The phonetic is the word with an apostrophe in front. For "  pear\t" it is "'  pear\t", which
// trims to "'  pear".
WordInfo MakeWord(std::string word, std::string explain, std::string examples = {}, int nLesson = 0)
{
    WordInfo info;
    info.strWord = std::move(word);
    info.strPhonetic = "'" + info.strWord;
    info.strExplain = std::move(explain);
    info.strExamples = std::move(examples);
    info.nLessonNumber = nLesson;
    return info;
}

// The texts a saved and reloaded word carries.
WordInfo AsStored(WordInfo word)
{
    // Starts from a default record, so only the five fields ExpectSameWord compares are set.
    WordInfo stored;
    stored.strWord = str::Trimmed(word.strWord);
    stored.strPhonetic = str::Trimmed(word.strPhonetic);
    stored.strExplain = NormalizeExplanation(word.strExplain);
    std::string examples = str::Trimmed(word.strExamples);
    // Examples are kept only when they are longer than 2 bytes after trimming and are not "|#".
    // Then both widths of square brackets become "~" and "^". " |# " trims to "|#" and "ab" is too
    // short, so both come back empty.
    if (examples.size() > 2 && examples != "|#") {
        str::Replace(examples, "[", "~");
        str::Replace(examples, "【", "~");
        str::Replace(examples, "]", "^");
        str::Replace(examples, "】", "^");
        stored.strExamples = examples;
    }
    stored.nLessonNumber = word.nLessonNumber;
    return stored;
}

void ExpectSameWord(const WordInfo& actual, const WordInfo& expected)
{
    EXPECT_EQ(actual.strWord, expected.strWord);
    EXPECT_EQ(actual.strPhonetic, expected.strPhonetic);
    EXPECT_EQ(actual.strExplain, expected.strExplain);
    EXPECT_EQ(actual.strExamples, expected.strExamples);
    EXPECT_EQ(actual.nLessonNumber, expected.nLessonNumber);
}

// A temporary application folder with a "Word/CET4/" type folder.
class WordLessonFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_oldAppFolder = GetAppFolder();
        SetAppFolder(m_folder.Gbk());
        // Writing a placeholder makes the Word/CET4 folder; saving into a type folder that does
        // not exist fails.
        WriteBytes(m_folder.Gbk("Word/CET4/placeholder"), "");
    }
    void TearDown() override { SetAppFolder(m_oldAppFolder); }

    // Saves a book and opens it again.
    void SaveBook(const StringList& names, const WordBookLessonMap& lessons, const std::string& strBook = "book")
    {
        CCreateWordLesson writer;
        writer.SetLessonNames(names);
        writer.SetLessons(lessons);
        // The ASSERTs in this helper return only from the helper; the calling test keeps running
        // after a failure.
        const std::optional<std::string> path = MakeWordLessonPath("CET4", strBook);
        ASSERT_TRUE(path);
        ASSERT_TRUE(writer.Save(*path));
        ASSERT_TRUE(m_reader.Open("CET4", strBook));
    }

    TempFolder m_folder;
    std::string m_oldAppFolder;
    CWordLesson m_reader;
};

} // namespace

TEST_F(WordLessonFiles, RoundTripWithChineseTextAndEveryByteValue)
{
    const std::string bytes = "<" + EveryByteValue() + ">";
    WordInfoMap first;
    first[1] = MakeWord("apple" + bytes, "n. 苹果", "an [apple]|一个【苹果】#" + bytes, 1);
    first[2] = MakeWord("  pear\t", " n. 梨 ", " |# ", 2);       // "|#" means no examples
    first[3] = MakeWord("orphan", "", "kept out on reading", 3);  // no explanation
    first[4] = MakeWord("ox", "n. 牛", "ab", 4);                   // too short to store
    WordInfoMap second;
    second[10] = MakeWord("香蕉 banana", "n. 香蕉；芭蕉", "", 5);
    second[20] = MakeWord(bytes, bytes, bytes, -6);
    const StringList names = {"第二课", "第一课"};  // book order, not the map's
    // The dashes of the book name are dropped from the file name, giving abc.wls.
    SaveBook(names, {{"第一课", first}, {"第二课", second}}, "a-b-c");

    EXPECT_EQ(m_reader.GetPath(), m_folder.Gbk("Word/CET4/abc.wls"));
    EXPECT_EQ(m_reader.GetVersion(), "1.0.0.1");
    EXPECT_EQ(m_reader.GetWordTotal(), 6);  // every word given, also those not read back
    EXPECT_EQ(m_reader.GetT(), 0);

    StringList loadedNames;
    EXPECT_EQ(m_reader.GetLessonNames(loadedNames), 2);
    EXPECT_EQ(loadedNames, names);

    WordInfoMap all;
    // The stale key 99 must be gone afterwards, because LoadAllWords replaces the map.
    all[99] = MakeWord("stale", "x");
    ASSERT_TRUE(m_reader.LoadAllWords(all, true));
    // 第二课 comes first in the names, so its keys 10 and 20 become 1 and 2. First follow with keys
    // 1, 2 and 4. Orphan is left out for its empty explanation, giving 5 words.
    const std::vector<WordInfo> expected = {AsStored(second[10]), AsStored(second[20]), AsStored(first[1]),
                                            AsStored(first[2]), AsStored(first[4])};
    ASSERT_EQ(all.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectSameWord(all.at(static_cast<int>(i) + 1), expected[i]);
    }
    // Key 3 is apple, and both bracket widths have become "~" and "^".
    EXPECT_TRUE(all.at(3).strExamples.starts_with("an ~apple^|一个~苹果^#<"));

    const std::string text = FileBytes(m_reader.GetPath());
    // T and C are stored as ScrambleText of "0" and "6" with their own keys, not as plain numbers.
    EXPECT_NE(text.find(" T=\"" + ScrambleText("0", kWordBookTKey) + "\""), std::string::npos);
    EXPECT_NE(text.find(" C=\"" + ScrambleText("6", kWordBookTotalKey) + "\""), std::string::npos);
    // S only where the examples are longer than 2 bytes: apple, orphan and the bytes word.
    std::size_t nExamples = 0;
    for (std::size_t at = text.find(" S=\""); at != std::string::npos; at = text.find(" S=\"", at + 1))
        ++nExamples;
    EXPECT_EQ(nExamples, 3u);
}

TEST_F(WordLessonFiles, KnownWordsAndAppending)
{
    WordInfoMap one = {{1, MakeWord("apple", "n. 苹果")}, {2, MakeWord("pear", "n. 梨")}};
    WordInfoMap two = {{1, MakeWord("plum", "n. 李子")}};
    SaveBook({"一", "二"}, {{"一", one}, {"二", two}});
    // Apple and plum count as known.
    m_reader.SetKnownWordCheck([](const std::string& word) { return word == "apple" || word == "plum"; });

    WordInfoMap words;
    // The last argument says whether known words are included, as for LoadAllWords. With false,
    // apple is left out and pear becomes key 1.
    ASSERT_TRUE(m_reader.LoadLessonWords("一", words, false));
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words.at(1).strWord, "pear");
    // A second lesson is appended and numbered on.
    ASSERT_TRUE(m_reader.LoadLessonWords("二", words, true));
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words.at(2).strWord, "plum");
    // A lesson name the book does not have returns true and adds nothing.
    ASSERT_TRUE(m_reader.LoadLessonWords("没有", words, true));
    EXPECT_EQ(words.size(), 2u);

    // LoadAllWords replaces the map instead of appending. Skipping known words leaves pear alone;
    // including them gives all three.
    ASSERT_TRUE(m_reader.LoadAllWords(words, false));
    ASSERT_EQ(words.size(), 1u);
    ASSERT_TRUE(m_reader.LoadAllWords(words, true));
    EXPECT_EQ(words.size(), 3u);
}

TEST_F(WordLessonFiles, FirstWordsPoolSpansLessons)
{
    WordBookLessonMap lessons;
    for (const char* name : {"A", "B", "C"})
        for (int n = 1; n <= 40; ++n)
            lessons[name][n] = MakeWord(std::string(name) + std::to_string(n), "释义", "example here", n);
    lessons["A"][5].strExplain.clear();  // never part of the pool
    SaveBook({"C", "A", "B"}, lessons);
    m_reader.SetKnownWordCheck([](const std::string&) { return true; });

    WordInfoMap pool;
    pool[77] = MakeWord("stale", "x");
    // The stale key 77 must be gone, because the pool replaces the map.
    m_reader.LoadFirstWords(pool);
    // The pool stops at 50 words taken in book order: all 40 of C, then A1 to A11 with A5 skipped
    // for its empty explanation. So key 45 holds A6 and key 50 holds A11.
    ASSERT_EQ(pool.size(), 50u);
    EXPECT_EQ(pool.at(1).strWord, "C1");
    EXPECT_EQ(pool.at(40).strWord, "C40");
    EXPECT_EQ(pool.at(41).strWord, "A1");
    EXPECT_EQ(pool.at(45).strWord, "A6");
    EXPECT_EQ(pool.at(50).strWord, "A11");
    EXPECT_EQ(pool.at(1).strPhonetic, "");  // the pool reads word and explanation only
    EXPECT_EQ(pool.at(1).strExamples, "");

    KnewWordNumberMap brief;
    brief[99].strWord = "stale";
    // The brief pool holds the same 50 words, with word and explanation only.
    m_reader.LoadFirstWordsBrief(brief);
    ASSERT_EQ(brief.size(), 50u);
    EXPECT_EQ(brief.at(50).strWord, "A11");
    EXPECT_EQ(brief.at(50).strExplain, "释义");
    EXPECT_EQ(brief.at(50).strPhonetic, "");
}

TEST_F(WordLessonFiles, FixtureTable)
{
    struct Row {
        const char* file;
        const char* version;
        int nTotal;
        int nT;  // read after a book whose T was 5
        int nNames;
        std::vector<std::string> words;  // LoadAllWords
    };
    const Row rows[] = {
        {"word_good.wls", "1.0.0.1", 4, 0, 2, {"apple", "peach", "banana"}},
        // Without Info the version is the default, the total 0 and T stays.
        {"word_no_info.wls", "1.0.0.1", 0, 5, 1, {"apple", "peach"}},
        {"word_info_no_v.wls", "", 12, 5, 1, {"apple", "peach"}},
        // Lessons listed without an element add nothing; an empty name is kept.
        {"word_missing_lesson.wls", "1.0.0.1", 1, 0, 3, {"banana"}},
        {"word_not_xml.wls", "1.0.0.1", 0, 5, 0, {}},
    };
    CopyLessonFixture("word_info_no_v.wls", m_folder.Gbk("earlier.wls"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        // The fixtures go into the type folder, so the Open of "word_good" after the loop finds
        // its copy.
        const std::string path = m_folder.Gbk("Word/CET4/") + row.file;
        CopyLessonFixture(row.file, path);
        const std::string before = FileBytes(path);
        CWordLesson lesson;
        ASSERT_TRUE(lesson.LoadInfo(m_folder.Gbk("earlier.wls")));
        ASSERT_TRUE(lesson.LoadInfo(path));
        EXPECT_EQ(lesson.GetVersion(), row.version);
        EXPECT_EQ(lesson.GetWordTotal(), row.nTotal);
        EXPECT_EQ(lesson.GetT(), row.nT);
        StringList names;
        EXPECT_EQ(lesson.GetLessonNames(names), row.nNames);
        WordInfoMap words;
        ASSERT_TRUE(lesson.LoadAllWords(words, false));
        ASSERT_EQ(words.size(), row.words.size());
        for (std::size_t i = 0; i < row.words.size(); ++i)
            EXPECT_EQ(words.at(static_cast<int>(i) + 1).strWord, row.words[i]);
        // LoadInfo and LoadAllWords must not change the fixture's bytes.
        EXPECT_EQ(FileBytes(path), before);
    }

    CWordLesson good;
    ASSERT_TRUE(good.Open("CET4", "word_good"));
    WordInfoMap words;
    // The result is not checked; only the appended words are.
    good.LoadLessonWords("第一课", words, true);
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words.at(1).strPhonetic, "'aepl");
    EXPECT_EQ(words.at(1).strExplain, "n. 苹果");
    EXPECT_EQ(words.at(1).strExamples, "an ~apple^|一个苹果#");
    EXPECT_EQ(words.at(1).nLessonNumber, 1);
    EXPECT_EQ(words.at(2).nLessonNumber, 0);  // no I attribute
}

TEST_F(WordLessonFiles, MissingOrUnreadableBookChangesNothing)
{
    CWordLesson lesson;
    CopyLessonFixture("word_good.wls", m_folder.Gbk("Word/CET4/good.wls"));
    ASSERT_TRUE(lesson.Open("CET4", "good"));
    const std::string path = lesson.GetPath();
    const std::string unreadable = m_folder.Gbk("Word/CET4/locked.wls");
    const bool bHaveUnreadable = MakeUnreadableFile(unreadable);
    // A missing file, the type folder itself, and an unreadable file. LoadInfo fails on each and
    // keeps the path and the total of 4 from the good book.
    for (const std::string& other : {m_folder.Gbk("Word/CET4/missing.wls"), m_folder.Gbk("Word/CET4"), unreadable}) {
        if (other == unreadable && !bHaveUnreadable)
            continue;
        SCOPED_TRACE(other);
        EXPECT_FALSE(lesson.LoadInfo(other));
        EXPECT_EQ(lesson.GetPath(), path);
        EXPECT_EQ(lesson.GetWordTotal(), 4);
    }
    // A failed Open, whether the book is missing or the type is "..", also keeps the earlier path.
    EXPECT_FALSE(lesson.Open("CET4", "missing"));
    EXPECT_FALSE(lesson.Open("..", "good"));
    EXPECT_EQ(lesson.GetPath(), path);

    // The word loaders of a reader that never opened a book find nothing.
    CWordLesson unopened;
    StringList names;
    WordInfoMap words;
    EXPECT_EQ(unopened.GetLessonNames(names), 0);
    // LoadAllWords still returns true, with an empty map.
    EXPECT_TRUE(unopened.LoadAllWords(words, true));
    EXPECT_TRUE(words.empty());
}

TEST_F(WordLessonFiles, PathsStayInsideTheTypeFolder)
{
    const std::string word = m_folder.Gbk("Word/");
    struct Row {
        const char* type;
        const char* book;
        const char* path;  // below the Word folder; nullptr: refused
    };
    // Dashes are dropped from the book name before the path is built. So ".-." becomes "." and "-"
    // becomes empty, and both are refused like "..", slashes, backslashes, absolute or nested
    // types and an empty type.
    const Row rows[] = {
        {"CET4", "a-b-c", "CET4/abc.wls"},
        {"四级", "新-概念", "四级/新概念.wls"},
        {"CET4", "..", nullptr},
        {"CET4", ".-.", nullptr},
        {"CET4", "-", nullptr},
        {"CET4", "../x", nullptr},
        {"CET4", "x\\y", nullptr},
        {"..", "book", nullptr},
        {"/etc", "book", nullptr},
        {"a/b", "book", nullptr},
        {"", "book", nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.type) + " | " + row.book);
        const std::optional<std::string> path = MakeWordLessonPath(row.type, row.book);
        if (row.path) {
            ASSERT_TRUE(path);
            EXPECT_EQ(*path, word + row.path);
        } else {
            EXPECT_FALSE(path);
        }
    }
}

TEST_F(WordLessonFiles, RefusedSavesLeaveTheFileAlone)
{
    const std::string path = m_folder.Gbk("Word/CET4/book.wls");
    WriteBytes(path, "old book");
    const WordBookLessonMap lessons = {{"一", {{1, MakeWord("apple", "n. 苹果")}}}};
    struct Row {
        const char* what;
        StringList names;
        WordBookLessonMap lessons;
    };
    // No lesson names, no lessons, or an empty lesson name: each save fails and the old bytes
    // stay.
    const Row rows[] = {
        {"no names", {}, lessons},
        {"no lessons", {"一"}, {}},
        {"empty lesson name", {"一", ""}, {{"一", lessons.at("一")}, {"", lessons.at("一")}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        CCreateWordLesson writer;
        writer.SetLessonNames(row.names);
        writer.SetLessons(row.lessons);
        EXPECT_FALSE(writer.Save(path));
        EXPECT_EQ(FileBytes(path), "old book");
    }
    CCreateWordLesson writer;
    writer.SetLessonNames({"一"});
    writer.SetLessons(lessons);
    // Saving into a type folder that does not exist fails.
    EXPECT_FALSE(writer.Save(m_folder.Gbk("Word/none/book.wls")));
}

// Every prefix of the good book must give LoadInfo success. The word loaders' results are ignored;
// LoadAllWords may never give more than the complete fixture's 3 words.
TEST_F(WordLessonFiles, EveryTruncationLoadsCleanly)
{
    const std::string good = FileBytes(LessonFixture("word_good.wls"));
    const std::string path = m_folder.Gbk("Word/CET4/cut.wls");
    for (std::size_t n = 0; n <= good.size(); ++n) {
        WriteBytes(path, good.substr(0, n));
        CWordLesson lesson;
        ASSERT_TRUE(lesson.LoadInfo(path)) << n;
        WordInfoMap words;
        lesson.LoadAllWords(words, true);
        ASSERT_LE(words.size(), 3u) << n;
        lesson.LoadFirstWords(words);
        ASSERT_LE(words.size(), 4u) << n;
    }
}
