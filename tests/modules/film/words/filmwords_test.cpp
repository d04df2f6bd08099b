#include "modules/film/words/filmwords.h"

#include "common/text/texthelpers.h"
#include "platform/strutil.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// A dictionary in a map: phrase (lower case) -> entry word; base forms are separate
// entries that point at their headword, as the inflection look-up finds them.
class FakeDictionary {
public:
    explicit FakeDictionary(std::map<std::string, std::string> entries) : m_entries(std::move(entries)) {}
    FilmWordLookup Lookup()
    {
        return [this](const std::string& strPhrase, WordInfo& record) {
            asked.push_back(strPhrase);
            const auto it = m_entries.find(str::ToLower(strPhrase));
            if (it == m_entries.end())
                return false;
            record = WordInfo{};
            record.strWord = it->second;
            record.strExplain = "n. " + it->second;
            return true;
        };
    }
    std::vector<std::string> asked;

private:
    std::map<std::string, std::string> m_entries;
};

std::vector<std::string> Words(const WordInfoMap& map)
{
    std::vector<std::string> words;
    int nExpectedKey = 0;
    for (const auto& [nKey, entry] : map) {
        EXPECT_EQ(nKey, nExpectedKey++);  // keyed 0, 1, 2, ... in the order found
        words.push_back(entry.strWord);
    }
    return words;
}

TEST(FilmWordsExtract, EntriesInTheOrderFound)
{
    const struct {
        const char* pszName;
        std::string strText;
        std::vector<std::string> expected;
    } rows[] = {
        // Dialogue dashes go before the words are cut.
        {"dashes", "-Hello. -Hi!", {"hello", "hi"}},
        // Phrases from a word are tried from one word up to four, so the phrase comes
        // after its first word's own entry and before the next word's.
        {"phrase", "Take care of yourself.", {"take", "take care of yourself", "care", "yourself"}},
        // Found as "run": a later "run" is skipped, a later "running" is looked up again.
        // The words after the last punctuation sign count too.
        {"base form", "running, run and running", {"run", "and", "run"}},
        {"no closing sign", "Hi, take care", {"hi", "take", "care"}},
        {"line break", "Hello<br>hi", {"hello", "hi"}},
        {"no words", "12:30 -- !!", {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszName);
        FakeDictionary dict({{"hello", "hello"},
                             {"hi", "hi"},
                             {"take", "take"},
                             {"care", "care"},
                             {"yourself", "yourself"},
                             {"take care of yourself", "take care of yourself"},
                             {"running", "run"},
                             {"run", "run"},
                             {"and", "and"}});
        EXPECT_EQ(Words(ExtractFilmWords(CleanFilmLine(row.strText), dict.Lookup())), row.expected);
    }
}

TEST(FilmWordsExtract, SeenWordsAreNotLookedUpAgainAndPhrasesStopAtFourWords)
{
    FakeDictionary dict(std::map<std::string, std::string>{{"run", "run"}, {"running", "run"}});
    ExtractFilmWords("running run a b c d", dict.Lookup());
    const std::vector<std::string> expected = {
        "running", "running run", "running run a", "running run a b",  // four words at most
        // "run" is the entry's own word now: skipped
        "run a", "run a b", "run a b c",
        "a", "a b", "a b c", "a b c d", "b", "b c", "b c d", "c", "c d", "d"};
    EXPECT_EQ(dict.asked, expected);
}

TEST(FilmWordsExtract, AbortStopsWithoutLookingUp)
{
    FakeDictionary dict(std::map<std::string, std::string>{{"hello", "hello"}});
    std::atomic<bool> bAbort{true};
    EXPECT_TRUE(ExtractFilmWords("hello hello", dict.Lookup(), &bAbort).empty());
    EXPECT_TRUE(dict.asked.empty());
}

TEST(FilmWordsHtml, EntriesAreEscapedMarkedAndKnownWordsLeftOut)
{
    WordInfoMap words;
    words[0].strWord = "apple";
    words[0].strPhonetic = "'\xE6pl";
    words[0].strExplain = "n. 苹果#apple tree|<script>alert(1)</script>";
    words[0].nLevel = 2;
    words[1].strWord = "known";
    words[1].strExplain = "adj. 已知的";
    words[2].strWord = "<img src=x onerror=alert(1)>";
    words[2].strExplain = "";
    const auto isKnown = [](const std::string& s) { return s == "known"; };
    const auto isNew = [](const std::string& s) { return s == "apple"; };
    const std::string html = UnicodeToAnsi(FilmWordsHtml(words, isKnown, isNew));

    EXPECT_NE(html.find("<a href=\"app:Lexidrum:0\"><span class=\"NewWord\"><u>apple</u></span></a>"), std::string::npos);
    EXPECT_NE(html.find("<span class=\"Word\"><u>&lt;img src=x onerror=alert(1)&gt;</u>"), std::string::npos);
    EXPECT_NE(html.find("<div class=\"Explain\">n. 苹果; apple tree; &lt;script&gt;alert(1)&lt;/script&gt;</div>"),
              std::string::npos);
    EXPECT_NE(html.find("src=\"WordLevel2.gif\""), std::string::npos);
    EXPECT_NE(html.find("<span class=\"Pronunciation\">"), std::string::npos);
    // The word reaches the speech link percent-encoded, never as markup.
    EXPECT_NE(html.find("href=\"app:Speech:%3Cimg%20src%3Dx%20onerror%3Dalert%281%29%3E\""), std::string::npos);
    EXPECT_EQ(html.find("known"), std::string::npos);
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find("<img src=x"), std::string::npos);
    // No phonetic, no explanation, no level: only the link and the speaker.
    EXPECT_EQ(html.find("app:Lexidrum:2\"><span class=\"Word\"><u>&lt;img src=x onerror=alert(1)&gt;</u></span></a><a href="),
              html.find("app:Lexidrum:2\""));
}

}  // namespace
