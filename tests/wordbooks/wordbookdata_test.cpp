#include "common/lessons/wordcatalogue.h"
#include "common/lessons/wordlesson.h"
#include "resources/dicts/dictwriter.h"
#include "resources/wordbooks/topictable.h"

#include "common/system/filehelpers.h"
#include "platform/fileio.h"
#include "platform/strutil.h"
#include "support/tempfolder.h"

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <set>

// The word books the build puts into the application folder, read through the
// program's own readers.
namespace {

// The graded books' type is shown on a Chinese screen by its name.
const char* const kGradedType = "分级词汇";
const char* const kTopicType = "分类单词";

bool HasChinese(const std::string& gbk)
{
    for (unsigned char c : gbk)
        if (c > 0xA0)
            return true;
    return false;
}

class WordBookData : public ::testing::Test {
protected:
    void SetUp() override { SetAppFolder(std::string(KORV_APP_DIR) + "/"); }
    void TearDown() override { SetAppFolder({}); }

    // Every lesson of the book opens and every word is complete; returns the words.
    std::vector<std::string> CheckBook(const std::string& type, const std::string& book, int minLesson, int maxLesson)
    {
        SCOPED_TRACE(type + "/" + book);
        std::vector<std::string> words;
        CWordLesson lesson;
        EXPECT_TRUE(lesson.Open(type, book));
        StringList names;
        EXPECT_GT(lesson.GetLessonNames(names), 0);
        int total = 0;
        for (std::size_t n = 0; n < names.size(); ++n) {
            SCOPED_TRACE(names[n]);
            WordInfoMap map;
            EXPECT_TRUE(lesson.LoadLessonWords(names[n], map, true));
            const bool last = n + 1 == names.size();
            EXPECT_LE(static_cast<int>(map.size()), maxLesson);
            if (!last) {
                EXPECT_GE(static_cast<int>(map.size()), minLesson);
            }
            EXPECT_FALSE(map.empty());
            for (const auto& [key, w] : map) {
                SCOPED_TRACE(w.strWord);
                EXPECT_TRUE(HasChinese(w.strExplain));
                EXPECT_FALSE(w.strPhonetic.empty());
                EXPECT_EQ(w.nLessonNumber, static_cast<int>(n) + 1);
                words.push_back(str::ToLower(w.strWord));
            }
            total += static_cast<int>(map.size());
        }
        EXPECT_EQ(lesson.GetWordTotal(), total);
        return words;
    }
};

} // namespace

TEST_F(WordBookData, DefaultBookAndLessonOpen)
{
    CWordLesson lesson;
    ASSERT_TRUE(lesson.Open(kGradedType, "入门词汇"));
    WordInfoMap words;
    lesson.LoadLessonWords("第1课", words, true);
    EXPECT_GE(words.size(), 20u);
    EXPECT_LE(words.size(), 30u);
    WordInfoMap pool;
    lesson.LoadFirstWords(pool);
    EXPECT_EQ(pool.size(), 50u);
}

TEST_F(WordBookData, CatalogueListsGradedBooksThatAllOpen)
{
    const WordCatalogue catalogue = LoadWordCatalogue(GetAppFolder() + "Word/WordList.xml");
    ASSERT_FALSE(catalogue.empty());
    EXPECT_EQ(catalogue.front().strName, kGradedType);
    ASSERT_FALSE(catalogue.front().books.empty());
    EXPECT_EQ(catalogue.front().books.front().BookKey(), "入门词汇");
    std::set<std::string> seen;
    for (const WordCatalogueType& type : catalogue)
        for (const WordCatalogueBook& book : type.books)
            for (const std::string& word : CheckBook(type.strName, book.BookKey(), 20, 30)) {
                SCOPED_TRACE(word);
                // a graded word is taught once, in the first book that has it
                EXPECT_TRUE(seen.insert(word).second);
            }
    EXPECT_GE(seen.size(), 200u);
}

// The topic books exist only when the open data was there to grow them from.
TEST_F(WordBookData, EveryTopicOfTheTableOpensAsBookAndLesson)
{
    if (!FolderExists(GetAppFolder() + "Word/" + kTopicType))
        GTEST_SKIP() << "built without the open data: no topic books";
    std::string text;
    ASSERT_TRUE(ReadWholeFile(KORV_TOPIC_TABLE, text));
    std::vector<TopicEntry> topics;
    std::string error;
    ASSERT_TRUE(ParseTopicTable(text, topics, error)) << error;
    ASSERT_EQ(topics.size(), 249u);
    std::set<std::string> keys, books;
    for (const TopicEntry& topic : topics) {
        SCOPED_TRACE(topic.key);
        EXPECT_TRUE(keys.insert(topic.key).second);
        books.insert(topic.book);
        CWordLesson lesson;
        ASSERT_TRUE(lesson.Open(kTopicType, topic.book));
        WordInfoMap words;
        lesson.LoadLessonWords(topic.lesson, words, true);
        EXPECT_FALSE(words.empty());
        EXPECT_LE(words.size(), 60u);
    }
    for (const std::string& book : books)
        CheckBook(kTopicType, book, 1, 60);
}

// With no open data at hand the build still writes the default book from the core
// words, and a catalogue that lists it alone.
TEST_F(WordBookData, GeneratorWithoutOpenDataWritesTheDefaultBook)
{
    TempFolder app;
    QProcess gen;
    gen.start(KORV_WORDBOOKGEN, {"--core", KORV_CORE_WORDS, "--dict", QString(KORV_APP_DIR) + "/Dicts/MainDict.dic",
                                 "--out", QString::fromStdString((app.Path() / "Word").string())});
    ASSERT_TRUE(gen.waitForFinished(120000));
    ASSERT_EQ(gen.exitCode(), 0) << gen.readAllStandardError().toStdString();
    EXPECT_TRUE(gen.readAllStandardError().contains("WARNING"));
    SetAppFolder(app.Gbk());
    const WordCatalogue catalogue = LoadWordCatalogue(app.Gbk("Word/WordList.xml"));
    ASSERT_EQ(catalogue.size(), 1u);
    ASSERT_EQ(catalogue[0].books.size(), 1u);
    EXPECT_EQ(catalogue[0].strName, kGradedType);
    EXPECT_EQ(catalogue[0].books[0].BookKey(), "入门词汇");
    const std::vector<std::string> words = CheckBook(kGradedType, "入门词汇", 20, 30);
    EXPECT_GE(words.size(), 100u);
    EXPECT_FALSE(FolderExists(app.Gbk("Word/") + kTopicType));
}

// A topic word is taught with the meaning that put it in the topic: the body-part
// lessons are grown from noun senses, so their words carry noun meanings only.
TEST_F(WordBookData, TopicWordsCarryTheMeaningOfTheirTopic)
{
    if (!FolderExists(GetAppFolder() + "Word/" + kTopicType))
        GTEST_SKIP() << "built without the open data: no topic books";
    CWordLesson book;
    ASSERT_TRUE(book.Open(kTopicType, "人体"));
    StringList lessons;
    ASSERT_GT(book.GetLessonNames(lessons), 0);
    int words = 0;
    for (const std::string& lesson : lessons) {
        WordInfoMap map;
        ASSERT_TRUE(book.LoadLessonWords(lesson, map, true));
        for (const auto& [n, w] : map) {
            SCOPED_TRACE(lesson + ": " + w.strWord + " " + w.strExplain);
            ++words;
            // Stored explanations read "n.手;v.交给": a label starts the text or follows ';'.
            for (const char* label : {"v.", "a.", "ad.", "vt.", "vi."})
                EXPECT_TRUE(w.strExplain.rfind(label, 0) != 0 && w.strExplain.find(std::string(";") + label) == std::string::npos)
                    << "a meaning of another part of speech: " << label;
            if (w.strWord == "paw") {
                EXPECT_EQ(w.strExplain.find("跑"), std::string::npos);
            }
        }
    }
    EXPECT_GE(words, 100);
}

// With the reviewed table of translated examples in the build, each of the 2 000 most
// used words has an example with its Chinese translation, first among its examples.
TEST_F(WordBookData, MostUsedWordsHaveTranslatedExamples)
{
    if (!FileExists(KORV_EXAMPLE_TABLE))
        GTEST_SKIP() << "built without the table of translated examples";
    const WordCatalogue catalogue = LoadWordCatalogue(GetAppFolder() + "Word/WordList.xml");
    ASSERT_FALSE(catalogue.empty());
    std::vector<std::string> missing;
    int words = 0;
    for (const WordCatalogueBook& b : catalogue.front().books) {
        CWordLesson book;
        ASSERT_TRUE(book.Open(kGradedType, b.BookKey()));
        StringList lessons;
        book.GetLessonNames(lessons);
        for (const std::string& lesson : lessons) {
            WordInfoMap map;
            ASSERT_TRUE(book.LoadLessonWords(lesson, map, true));
            for (const auto& [n, w] : map) {
                if (words == 2000)
                    break;
                ++words;
                const std::string first = str::Split(w.strExamples, '#').front();
                const std::size_t bar = first.find('|');
                if (bar == std::string::npos || !HasChinese(first.substr(bar + 1)))
                    missing.push_back(w.strWord);
            }
        }
    }
    EXPECT_EQ(words, 2000);
    std::string listed;
    for (const std::string& word : missing)
        listed += " " + word;
    EXPECT_TRUE(missing.empty()) << missing.size() << " words without a translated example:" << listed;
}

namespace {

// The generator's report on the given dictionary, standard output as UTF-8.
std::string Report(const QString& dictionary, const TempFolder& out)
{
    QProcess gen;
    gen.start(KORV_WORDBOOKGEN, {"--core", KORV_CORE_WORDS, "--dict", dictionary, "--out",
                                 QString::fromStdString((out.Path() / "Word").string()), "--subtlex", KORV_SUBTLEX_FILE,
                                 "--wordnet", KORV_WORDNET_DIR, "--inflections", KORV_FOLDED_FORMS, "--forms",
                                 KORV_IRREGULAR_FORMS, "--report", "1"});
    EXPECT_TRUE(gen.waitForFinished(120000));
    EXPECT_EQ(gen.exitCode(), 0) << gen.readAllStandardError().toStdString();
    return gen.readAllStandardOutput().toStdString();
}

} // namespace

// The report flags each entry of the most used words that breaks a rule of a learner's
// dictionary, so that a fault of the same kind shows without reading every word; the
// bundled dictionary breaks none.
TEST_F(WordBookData, ReportFlagsEntriesThatMisleadALearner)
{
    if (!FileExists(KORV_SUBTLEX_FILE) || !FolderExists(KORV_WORDNET_DIR))
        GTEST_SKIP() << "built without the open data: no report";
    TempFolder out;
    DictionaryHeader header;
    header.TypeCode = "0001";
    header.HasExamples = 1;
    CDictionaryWriter writer(header);
    struct Row {
        const char* word;
        const char* phonetic;
        const char* explain;
        const char* examples;
        const char* flag;  // what the report must say of it, or nullptr
    };
    const Row rows[] = {
        {"off", "Cf", "adv. 离开#prep. 离开", "", nullptr},
        {"offer", "5CfE", "v. 提供#(off 的比较级)", "", "rule 1: offer "},
        {"pant", "pAnt", "v. 喘气", "", nullptr},
        {"pants", "pAnts", "n. 裤子#(pant 的第三人称单数)", "", "rule 1: pants "},
        {"friend", "frend", "n. 朋友", "", nullptr},
        {"friends", "frendz", "三朋四友#(friend 的复数)", "", "rule 2: friends "},
        {"quiet", "kwaIEt", "adj. 安静的", "", "rule 3: quiet "},
        {"congratulations", "kEN5^rAtFJ5leIFEnz", "n. 祝贺", "", "rule 3: congratulations "},
        {"than", "TAn", "conj. 比", "", "rule 4: than "},
        {"separate", "5seprEt", "adj. 分开的#v. 分开", "", "rule 4: separate "},
        {"go", "^EJ", "v. 去", "", nullptr},
        {"went", "went", "v. 去#(go 的过去式)", "", "rule 5: went "},
        {"came", "keIm", "v. 来#(come 的过去式)", "He ~came^ late.|他来晚了。#", nullptr},
        {"come", "kQm", "v. 来", "", nullptr},
        {"the", "TE, Ti", "art. 这；那", "", nullptr},
        // 6. a long i or u without stress before a vowel; at the end and under the stress it stays
        {"usually", "5ju:Vu:Eli", "adv. 通常", "", "rule 6: usually "},
        {"media", "5mi:di:E", "n. 媒体", "", "rule 6: media "},
        {"value", "5vAlju:", "n. 价值", "", nullptr},
        {"create", "kri5eIt", "v. 创造", "", nullptr},
        {"doing", "5du:IN", "v. 做", "", nullptr},
        {"whoever", "hu:5evE", "pron. 无论谁", "", nullptr},  // the core list keeps the compound's long u
        // 7. two sentences joined by a comma alone; a conjunction, a clause that leads, a
        // single word or a preposition before the comma are no splice
        {"worry", "5wQri", "v. 担心", "Don't ~worry^, everything will be fine.|别担心，一切都会好起来的。#", "rule 7: worry "},
        {"ready", "5redi", "adj. 准备好的", "Dinner is ~ready^, come and eat.|晚饭好了，快来吃吧。#", "rule 7: ready "},
        {"hungry", "5hQN^ri", "adj. 饿的", "I'm ~hungry^, let's eat.|我饿了，我们吃饭吧。#", "rule 7: hungry "},
        {"otherwise", "5QTEwaIz", "adv. 否则", "Hurry up, ~otherwise^ we'll miss the bus.|快点，否则我们就赶不上车了。#",
         "rule 7: otherwise "},
        {"mama", "5mB:mE", "n. 妈妈", "~Mama^, I'm hungry, can I have a snack?|妈妈，我饿了，能吃点零食吗？#", "rule 7: mama "},
        {"rain", "reIn", "v. 下雨", "If it ~rains^, we will stay inside.|如果下雨，我们就待在家里。#", nullptr},
        {"sorry", "5sCri", "adj. 抱歉的", "~Sorry^, I'm late for class.|对不起，我上课迟到了。#", nullptr},
        {"raining", "5reInIN", "v. 下雨", "It was ~raining^, so we stayed at home.|下雨了，所以我们待在家里。#", nullptr},
        {"fact", "fAkt", "n. 事实", "In ~fact^, I have never been there.|事实上，我从没去过那里。#", nullptr},
        {"sir", "s3:", "n. 先生", "Excuse me, ~sir^, is this seat free?|先生，打扰一下，这个座位有人吗？#", nullptr},
        {"fine", "faIn", "adj. 好的", "I'm ~fine^, thank you.|我很好，谢谢。#", nullptr},
        {"sooner", "5su:nE", "adv. 早些", "The ~sooner^ you start, the better.|你越早开始越好。#", nullptr},
        // 8. the weak form first, though the first meaning is heard in the strong one
        {"that", "TEt, TAt", "pron. 那；那个#conj. 引导从句", "", "rule 8: that "},
        {"have", "hEv, hAv", "v. 有#aux. （构成完成时）", "", "rule 8: have "},
        {"was", "wEz, wCz", "v. 是#aux. （构成进行时）", "", nullptr},
        {"can", "kEn, kAn", "aux. 能#n. 罐头", "", nullptr},
        {"some", "sEm, sQm", "adj. 一些的#pron. 一些", "", nullptr},
    };
    for (const Row& row : rows) {
        WordInfo w;
        w.strWord = row.word;
        w.strPhonetic = row.phonetic;
        w.strExplain = row.explain;
        w.strExamples = row.examples;
        writer.Add(w);
    }
    std::string error;
    ASSERT_TRUE(writer.Save(out.Gbk("Faulty.dic"), error)) << error;
    const std::string faulty = Report(QString::fromStdString((out.Path() / "Faulty.dic").string()), out);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.word);
        const bool flagged = faulty.find(std::string(": ") + row.word + " [") != std::string::npos;
        if (row.flag) {
            EXPECT_NE(faulty.find(row.flag), std::string::npos) << faulty;
        } else {
            EXPECT_FALSE(flagged) << faulty;
        }
    }

    const std::string bundled = Report(QString(KORV_APP_DIR) + "/Dicts/MainDict.dic", out);
    for (int rule = 1; rule <= 8; ++rule)
        EXPECT_NE(bundled.find("rule " + std::to_string(rule) + ": 0 of the first 5000 words flagged"), std::string::npos)
            << bundled.substr(bundled.find("korv_wordbookgen: rule"));
}
