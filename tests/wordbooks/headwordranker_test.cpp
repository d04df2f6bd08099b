#include "resources/wordbooks/headwordranker.h"
#include "resources/wordbooks/topictable.h"

#include "platform/gbk.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

namespace {

// A small lexicon: lemma -> tagged uses by part of speech ('n', 'v', 'a').
const std::map<std::string, std::map<char, int>> kLemmas = {
    {"thing", {{'n', 200}}},  {"stop", {{'v', 80}, {'n', 10}}}, {"try", {{'v', 90}}},
    {"box", {{'n', 30}}},     {"even", {{'v', 2}, {'a', 40}}},  {"evening", {{'n', 60}}},
    {"make", {{'v', 300}}},   {"big", {{'a', 100}}},            {"happy", {{'a', 50}}},
    {"build", {{'v', 120}}},  {"building", {{'n', 20}}},        {"new", {{'a', 300}}},
    {"news", {{'n', 40}}},    {"like", {{'v', 150}}},           {"a", {{'n', 5}}},
    {"us", {{'n', 1}}},       {"u", {{'n', 1}}},                {"monday", {{'n', 20}}},
    {"john", {{'n', 3}}},     {"go", {{'v', 400}}},
};

Lexicon TestLexicon()
{
    return {[](const std::string& l, char p) {
                const auto f = kLemmas.find(l);
                return f != kLemmas.end() && f->second.count(p) > 0;
            },
            [](const std::string& l, char p) {
                const auto f = kLemmas.find(l);
                if (f == kLemmas.end())
                    return 0;
                const auto u = f->second.find(p);
                return u == f->second.end() ? 0 : u->second;
            },
            [](const std::string& w) { return w != "john"; }};
}

const InflectionTable kIrregular = {{"was", "be"}, {"made", "make"}, {"went", "go"}};
const std::set<std::string> kKeep = {"as", "us", "its", "i", "monday"};

} // namespace

using FoldCase = std::tuple<const char*, const char*>;
class WordBookDataFold : public ::testing::TestWithParam<FoldCase> {};

TEST_P(WordBookDataFold, FormFoldsIntoItsHeadword)
{
    const auto& [form, head] = GetParam();
    EXPECT_EQ(FoldForm(form, kIrregular, TestLexicon(), kKeep), head);
}

INSTANTIATE_TEST_SUITE_P(Forms, WordBookDataFold, ::testing::Values(
    // irregular forms from the table
    FoldCase{"was", "be"}, FoldCase{"made", "make"},
    // regular endings, checked against the lexicon's part of speech
    FoldCase{"things", "thing"}, FoldCase{"boxes", "box"}, FoldCase{"tries", "try"}, FoldCase{"tried", "try"},
    FoldCase{"stopped", "stop"}, FoldCase{"stopping", "stop"}, FoldCase{"making", "make"}, FoldCase{"liked", "like"},
    FoldCase{"bigger", "big"}, FoldCase{"happiest", "happy"},
    // two-letter verb stems before "-ing"
    FoldCase{"going", "go"},
    // a form that is a much-used word of its own stays
    FoldCase{"evening", "evening"},
    // but a noun much rarer than its verb folds
    FoldCase{"building", "build"},
    // no headword of that part of speech: "new" is no noun or verb
    FoldCase{"news", "news"},
    // kept words and short stems never fold ("us" is no plural of "u")
    FoldCase{"us", "us"}, FoldCase{"as", "as"}, FoldCase{"its", "its"},
    // unknown words stay as they are
    FoldCase{"gizmos", "gizmos"}));

TEST(WordBookDataRank, CountsFoldIntoHeadwordsAndNamesAreLeftOut)
{
    const std::vector<WordCount> counts = {
        {"you", 1000}, {"I", 900},   {"thing", 100}, {"things", 150}, {"John", 400}, {"john", 2},
        {"Monday", 300}, {"monday", 5}, {"was", 500}, {"be", 200}, {"What", 50}, {"what", 600},
        // capitalised at the start of sentences: kept as a common word with uses
        {"Stop", 120},
    };
    const std::vector<RankedHeadword> ranked = RankHeadwords(counts, kIrregular, TestLexicon(), kKeep);
    std::vector<std::pair<std::string, long long>> got;
    for (const RankedHeadword& h : ranked)
        got.emplace_back(h.word, h.count);
    const std::vector<std::pair<std::string, long long>> expected = {
        {"you", 1000}, {"i", 900}, {"be", 700}, {"what", 650}, {"monday", 305}, {"thing", 250}, {"stop", 120}};
    EXPECT_EQ(got, expected);
}

TEST(WordBookDataRank, FrequencyListParsesAndRejectsOtherText)
{
    std::vector<WordCount> counts;
    std::string error;
    ASSERT_TRUE(ParseFrequencyList("[\n  {\n    \"word\": \"you\",\n    \"count\": 2134713\n  },\n"
                                   "  {\"word\": \"I\", \"count\": 7},\n"
                                   "  {\"word\": \"word\", \"count\": 6}, {\"word\": \"count\", \"count\": 5}\n]",
                                   counts, error));
    // a word that reads like a key is a word, not the start of the next entry
    ASSERT_EQ(counts.size(), 4u);
    EXPECT_EQ(counts[2].word, "word");
    EXPECT_EQ(counts[3].word, "count");
    EXPECT_EQ(counts[3].count, 5);
    EXPECT_EQ(counts[0].word, "you");
    EXPECT_EQ(counts[0].count, 2134713);
    EXPECT_EQ(counts[1].word, "I");
    EXPECT_EQ(counts[1].count, 7);
    for (const char* bad : {"", "[]", "{\"name\": \"x\"}"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ParseFrequencyList(bad, counts, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(WordBookDataRank, InflectionTableNeedsPairs)
{
    InflectionTable table;
    std::string error;
    EXPECT_TRUE(ParseInflections("# forms\nwas be\n\nwent go  # past\n", table, error));
    EXPECT_EQ(table, (InflectionTable{{"was", "be"}, {"went", "go"}}));
    EXPECT_FALSE(ParseInflections("was be\nwent\n", table, error));
    EXPECT_EQ(error, "line 2: expected a form and its headword");
    EXPECT_FALSE(ParseInflections("was be extra\n", table, error));
}

TEST(WordBookDataTopics, TableLinesNeedKeyBookAndSeeds)
{
    std::vector<TopicEntry> topics;
    std::string error;
    // The table file is UTF-8; the literals here are GBK.
    ASSERT_TRUE(ParseTopicTable(GbkToUtf8("# comment\n0|0\t人体|身体\tbody.n.1 %body.n.1\n35|1\t联合国\tunited_nations.n.1\n"),
                                topics, error));
    ASSERT_EQ(topics.size(), 2u);
    EXPECT_EQ(topics[0].key, "0|0");
    EXPECT_EQ(topics[0].book, "人体");
    EXPECT_EQ(topics[0].lesson, "身体");
    EXPECT_EQ(topics[0].seeds, (std::vector<std::string>{"body.n.1", "%body.n.1"}));
    // a topic that is a book of its own: book and lesson are its name
    EXPECT_EQ(topics[1].book, "联合国");
    EXPECT_EQ(topics[1].lesson, "联合国");
    EXPECT_FALSE(ParseTopicTable(GbkToUtf8("0|0\t人体|身体\n"), topics, error));
    EXPECT_EQ(error, "line 1: expected key, book|lesson and seeds");
    EXPECT_FALSE(ParseTopicTable(GbkToUtf8("00\t人体|身体\tbody.n.1\n"), topics, error));
}
