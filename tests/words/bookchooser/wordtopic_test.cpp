/*
 * Checks the chooser's topic tab in two ways. First, the static topic table is compared with the
 * generated topics file and with the links in the page's HTML. Second, the live page is driven
 * from the topic list to a topic's word list and back. The fixture writes two small topic books
 * into the test folder, shows the page and waits for the topic list's title. Choose sends a Type
 * command and waits until the title reports a word count. The table holds GBK text while the files
 * on disk are UTF-8, so values are converted before they are compared.
 */
#include "words/bookchooser/selectwordtypepage.h"

#include "platform/gbk.h"
#include "platform/strutil.h"
#include "uikit/html/htmltext.h"
#include "words/bookchooser/choosertesting.h"
#include "words/bookchooser/choosertexts.h"
#include "words/bookchooser/topictable.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

TEST(WordTopicTable, GroupsAndTopicsMatchThePageAndTheBundledBooks)
{
    const std::vector<TopicGroup>& groups = TopicGroups();
    const TopicTable table = BuildTopicTable();
    // The counts of 53 groups and 249 topics are fixed here, so adding a topic means updating this
    // test, topics.txt and the page together.
    ASSERT_EQ(groups.size(), 53u);
    EXPECT_EQ(table.size(), 249u);
    // Keys have the form "group|topic". A value without a bar, such as 联合国, stands for a book
    // whose lesson has the same name, as the 39|1 row in the page test shows.
    EXPECT_EQ(table.at("0|3"), "人体|腿");
    EXPECT_EQ(table.at("35|1"), "联合国");
    // Two topics, one book.
    EXPECT_EQ(table.at("39|1"), "疾病");
    EXPECT_EQ(table.at("50|6"), "疾病");

    // The topic books are generated from this table: every key names the same book
    // and lesson there, or the tab would open books that do not exist.
    std::ifstream in(fs::path(KORV_SOURCE_DIR) / "resources" / "wordbooks" / "topics.txt");
    ASSERT_TRUE(in.good());
    std::map<std::string, std::string> generated;
    for (std::string line; std::getline(in, line);) {
        // Each line holds a key, a tab and a UTF-8 value. Blank lines and lines starting with #
        // are skipped, and any field after the second is ignored.
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string key, value;
        std::getline(fields, key, '\t');
        std::getline(fields, value, '\t');
        generated[key] = Utf8ToGbk(value);
    }
    // Equal sizes, together with the per-key check below, mean the file and the table hold the
    // same keys.
    EXPECT_EQ(generated.size(), table.size());
    for (const auto& [key, value] : table)
        EXPECT_EQ(generated[key], value) << key;

    // The page links every topic once, in group order, under its group's name.
    QFile page(QStringLiteral(KORV_SOURCE_DIR "/resources/words/SelectWordType.html"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const std::string html = page.readAll().toStdString();
    // In the href the bar between group and topic is percent-encoded as %7C. The link text is
    // captured up to the next tag.
    const std::regex link(R"re(<a href="app:Type(\d+)%7C(\d+)">([^<]*)</a>)re");
    std::set<std::string> linked;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), link); it != std::sregex_iterator(); ++it) {
        const std::size_t g = std::stoul((*it)[1]);
        const std::size_t t = std::stoul((*it)[2]);
        ASSERT_LT(g, groups.size());
        ASSERT_LT(t, groups[g].topics.size());
        std::string topic = groups[g].topics[t];
        // A trailing asterisk on the group's topic name is dropped, because the page's link text
        // is compared without it.
        if (topic.back() == '*')
            topic.pop_back();
        EXPECT_EQ(Utf8ToGbk((*it)[3].str()), topic);
        // insert fails on a repeated key, which catches a topic that is linked twice.
        EXPECT_TRUE(linked.insert((*it)[1].str() + "|" + (*it)[2].str()).second);
    }
    EXPECT_EQ(linked.size(), table.size());
    for (const TopicGroup& group : groups)
        EXPECT_NE(html.find("<td class=\"Group\">" + GbkToUtf8(group.strName) + "</td>"), std::string::npos);
}

namespace {

class WordTopicPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The numbers are word counts. 疾病 has one lesson of 4 words, and 人体 has lessons of 5 and
        // 3.
        m_folder.WriteBook(TopicName(), "疾病", {{"疾病", 4}}, "g");
        m_folder.WriteBook(TopicName(), "人体", {{"身体", 5}, {"头", 3}}, "h");
        m_page = std::make_unique<CSelectWordTypePage>(m_folder.Context(), nullptr);
        m_page->Create();
        m_page->resize(780, 620);
        m_page->show();
        // Waits for the topic list's title, so every test starts from the loaded list.
        ASSERT_TRUE(WaitUntil([&] { return Text("Title") == "分类单词"; }));
    }
    std::string Text(const char* pszId)
    {
        std::string text;
        m_page->Html().GetElementText(pszId, text);
        return text;
    }
    void Choose(const std::string& strKey)
    {
        SendHtmlCommand(*m_page, "Type" + strKey);
        ASSERT_TRUE(WaitUntil([&] { return Text("Title").find("个单词") != std::string::npos; }));
    }

    ChooserFolder m_folder;
    std::unique_ptr<CSelectWordTypePage> m_page;
};

}  // namespace

TEST_F(WordTopicPage, ChoosingATopicListsItsWordsAndReturnGoesBack)
{
    // The group rows alternate with this colour.
    EXPECT_TRUE(WaitForPicture(m_page->Html(), QColor(0xec, 0xec, 0xff)));
    // Saves a screenshot under the build directory. The test requires only that the save succeeds.
    QDir().mkpath(QStringLiteral(KORV_BUILD_DIR "/screens"));
    EXPECT_TRUE(m_page->grab().save(QStringLiteral(KORV_BUILD_DIR "/screens/topic-page.png")));

    // 身体 was written with 5 words. Marking h1x2 known before choosing leaves 4, both in the title
    // and in m_words.
    m_folder.m_knew.AddWord("h1x2", "", "n. 词义2", "");
    Choose("0|0");
    EXPECT_EQ(m_page->m_strType, TopicName());
    EXPECT_EQ(m_page->m_strBook, "人体");
    EXPECT_EQ(m_page->m_strLesson, "身体");
    // Known words are not loaded with the topic.
    EXPECT_EQ(Text("Title"), "人体 身体(共4个单词)");
    ASSERT_EQ(m_page->m_words.size(), 4u);

    // Hidden words leave gaps in the numbers, and marks address words by position.
    m_page->m_words.emplace(5, m_page->m_words[1]);
    m_page->m_words[5].strWord = "known";
    m_folder.m_knew.AddWord("known", "", "n. 已知", "");
    m_page->ShowTopicWords();
    EXPECT_EQ(Text("WordList").find("known"), std::string::npos);
    m_page->m_bShowKnown = 1;
    m_page->ShowTopicWords();
    EXPECT_NE(Text("WordList").find("known"), std::string::npos);
    // IKnew:2 addresses the entry with key 2 in m_words, not the second visible row.
    SendHtmlCommand(*m_page, "IKnew:2");
    EXPECT_TRUE(m_folder.m_knew.IsKnown(m_page->m_words[2].strWord));
    EXPECT_NE(Text("LearnType2").find("重学"), std::string::npos);
    // The speech command carries the word percent-encoded, as the row ids do, and the folder
    // records each word spoken.
    SendHtmlCommand(*m_page, "Click_Speech:" + PercentEncode("h1x3"));
    EXPECT_EQ(m_folder.m_spoken, std::vector<std::string>{"h1x3"});

    SendHtmlCommand(*m_page, "Click_Return");
    // Going back to the topic list gets a longer wait of 5000, and a failure prints the title and
    // the page URL.
    EXPECT_TRUE(WaitUntil([&] { return Text("Title") == "分类单词"; }, 5000)) << Text("Title") << m_page->Html().m_strPageUrl;
}

TEST_F(WordTopicPage, TopicsOfOneBookAndMissingBooks)
{
    const struct {
        const char* pszKey;
        const char* pszTitle;
        std::size_t nWords;
    } rows[] = {
        {"39|1", "疾病 疾病(共4个单词)", 4},
        {"50|6", "疾病 疾病(共4个单词)", 4},
        {"0|1", "人体 头(共3个单词)", 3},
        {"2|0", "经济 经济(共0个单词)", 0},  // no such book installed
        {"99|0", "(共0个单词)", 0},         // no such topic
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszKey);
        // Each row first returns to the topic list, so every choice is made from the same starting
        // page.
        SendHtmlCommand(*m_page, "Click_Return");
        ASSERT_TRUE(WaitUntil([&] { return Text("Title") == "分类单词"; }));
        Choose(row.pszKey);
        EXPECT_NE(Text("Title").find(row.pszTitle), std::string::npos) << Text("Title");
        EXPECT_EQ(m_page->m_words.size(), row.nWords);
    }
}
