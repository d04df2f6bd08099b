#include "vocabulary/lookup/wordlookup.h"

#include "support/tempfolder.h"
#include "vocabulary/dictionaryindex.h"
#include "vocabulary/vocabtest_support.h"

#include <gtest/gtest.h>

namespace {

class LookupInflectedWord_ : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dict.Load(WriteTestDictionary(m_folder.Gbk("Main.dic"))));
        m_dict.SetEntryCount(1);
    }

    TempFolder m_folder;
    CDictionaryIndex m_dict;
};

using LookupInflectedWords = LookupInflectedWord_;
using WordDetailHtml = LookupInflectedWord_;

}  // namespace

TEST_F(LookupInflectedWords, EachRuleInItsOrder)
{
    struct Row {
        const char* pAsked;
        BOOL bFound;
        const char* pEntry;  // the record's word when found
    } rows[] = {
        // Found as it stands, in any letter case.
        {"cat", TRUE, "cat"},
        {"CATEGORY", TRUE, "category"},
        // A scan compares whole words: "category" never stops at "cat", and "cats"
        // (after "category" in the file) is not "category".
        {"cats", TRUE, "cat"},          // rule 1: "s"
        {"used", TRUE, "used"},         // itself before rule 2 ("d") would give "use"
        {"talled", TRUE, "tall"},       // rule 3: "ed"
        {"tallest", TRUE, "tall"},      // rule 5: "est" ("st" gives "talle")
        {"singing", TRUE, "sing"},      // rule 6: the bare stem first
        {"studies", TRUE, "study"},     // rule 7: "ies" -> "y"
        {"cat's", TRUE, "cat"},         // rule 8: "'s"
        {"making", TRUE, "make"},       // rule 9: "ing" -> "e"
        // A dropped "g" is spelt out and looked up itself before any rule.
        {"runnin'", TRUE, "running"},
        {"RUNNIN'", TRUE, "running"},
        {"singin'", TRUE, "sing"},
        // Not found: no rule gives a dictionary word, or nothing at all is answered.
        {"dogs", FALSE, ""},
        {"zzzz", FALSE, ""},
        {"", FALSE, ""},
        {"s", FALSE, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pAsked);
        WordInfo record;
        EXPECT_EQ(::LookupInflectedWord(m_dict, row.pAsked, record, FALSE), row.bFound);
        if (row.bFound) {
            EXPECT_EQ(record.strWord, row.pEntry);
        }
    }
}

TEST_F(LookupInflectedWords, ShortExplanationKeepsTheFirstSense)
{
    WordInfo record;
    ASSERT_TRUE(::LookupInflectedWord(m_dict, "apples", record, TRUE));
    EXPECT_EQ(record.strExplain, "n. 苹果;the ~apple^ fruit");
    ASSERT_TRUE(::LookupInflectedWord(m_dict, "apple", record, FALSE));
    EXPECT_EQ(record.strExplain, "n. 苹果|the ~apple^ fruit#n. 苹果树");
}

TEST_F(LookupInflectedWords, AwkwardInputGivesADefinedAnswer)
{
    const std::string rows[] = {std::string(300, 'x'), "苹果", "12345", "!?.,", "a\"b", "<script>alert(1)</script>",
                                "beautiful\r\nday", "cat:dog/bird|fish"};
    for (const std::string& asked : rows) {
        SCOPED_TRACE(asked);
        WordInfo record;
        if (::LookupInflectedWord(m_dict, asked, record, FALSE)) {
            EXPECT_FALSE(record.strWord.empty());
        }
    }
    WordInfo record;
    EXPECT_FALSE(::LookupInflectedWord(m_dict, std::string(300, 'x'), record, FALSE));
}

TEST_F(LookupInflectedWords, RootsAreColouredInTurn)
{
    // Parts with a bracketed meaning give the roots; the last part, letters only, none.
    EXPECT_EQ(HighlightWordInText(m_dict, "biology"),
              "<font color='#FFFF00'>bio</font><font color='#00FFFF'>log</font>y");
    // Roots are found as written: "Bio" is not the root "bio".
    EXPECT_EQ(HighlightWordInText(m_dict, "Biology"), "Bio<font color='#00FFFF'>log</font>y");
    // A word without roots, or not in the dictionary, is only escaped.
    EXPECT_EQ(HighlightWordInText(m_dict, "cat"), "cat");
    EXPECT_EQ(HighlightWordInText(m_dict, "a<b"), "a&lt;b");
}

TEST_F(WordDetailHtml, EscapesDictionaryTextAndKeepsItsBoldMarks)
{
    WordInfo record;
    record.strRoots = "bio(生命)+<i>";
    record.strSynonyms = "pome#<script>x</script>#";
    record.strAntonyms = "pear#";
    record.strForms = "apples#";
    record.strExamples = "an ~apple^ a day|一天一个苹果#eat \"pie\" & <b>tea</b>|吃<i>饼</i>#";
    record.strEnglishExplain = "fruit with red skin#";
    const std::string expected =
        "<DIV class=\"Etyma\">词根词缀: <SPAN class=\"EtymaText\">bio(生命)+&lt;i&gt;</SPAN></DIV>"
        "<DIV class=\"TongYiCi\"><B>同义词: </B>"
        "   <a href=\"app:SpeechTongYiCi0\"><span style=\"color:blue\"><U>pome</U></span></a>"
        "   <a href=\"app:SpeechTongYiCi1\"><span style=\"color:blue\"><U>&lt;script&gt;x&lt;/script&gt;</U></span></a>"
        "</DIV>"
        "<DIV class=\"FanYiCi\"><B>反义词: </B>"
        "   <a href=\"app:SpeechFanYiCi0\"><span style=\"color:blue\"><U>pear</U></span></a></DIV>"
        "<DIV class=\"CiXing\"><B>词性转换: </B>   <span style=\"color:blue\"><U>apples</U></span></DIV>"
        "<DIV class=\"JieShi\">例句与用法:</DIV><table width=\"100%\" border=0>"
        "<tr><td class=\"Index\">1.</td><td style=\"color:#003;\"><span class=\"English\">an <B>apple</B> a day</span>"
        "\t\t\t\t\t\t\t  <A href=\"app:SpeechSample0\"><img height=16 hspace=3 src=\"Speech.gif\" width=16 "
        "align=absMiddle border=0 /></A><BR>\t\t\t\t\t\t\t  <span class=\"Chinese\">一天一个苹果</span></td></tr>"
        "<tr><td class=\"Index\">2.</td><td style=\"color:#003;\"><span class=\"English\">eat &quot;pie&quot; &amp; "
        "&lt;b&gt;tea&lt;/b&gt;</span>\t\t\t\t\t\t\t  <A href=\"app:SpeechSample1\"><img height=16 hspace=3 "
        "src=\"Speech.gif\" width=16 align=absMiddle border=0 /></A><BR>\t\t\t\t\t\t\t  <span class=\"Chinese\">"
        "吃&lt;i&gt;饼&lt;/i&gt;</span></td></tr></table>"
        "<DIV class=\"JieShi\">英英翻译:</DIV><table width=\"100%\" border=0>"
        "<tr><td class=\"Index\">1.</td><td style=\"color:#003;\"><span class=\"English\">fruit with red skin</span>"
        "\t\t\t\t\t\t\t  <A href=\"app:SpeechSameLanExplain0\"><img height=16 hspace=3 src=\"Speech.gif\" width=16 "
        "align=absMiddle border=0 /></A></td></tr></table>";
    EXPECT_EQ(BuildWordDetailHtml(record), expected);
}

TEST_F(WordDetailHtml, MarkupCharactersOfEveryPartAreEscaped)
{
    const WordInfo entry = MarkupTestEntry();
    const std::string html = BuildWordDetailHtml(entry);
    struct Row {
        const char* pPart;
        const char* pEscaped;
    } rows[] = {
        {"forms", "<U>&lt;s&gt;r&amp;bs&lt;/s&gt; &quot;x&quot;</U>"},
        {"English explanation", "music &lt;q&gt;style&lt;/q&gt; &amp; &quot;soul&quot;"},
        {"example", "play &lt;q&gt;r&amp;b&lt;/q&gt;"},
        {"example translation", "放&lt;s&gt;节奏&lt;/s&gt;蓝调"},
    };
    for (const Row& row : rows)
        EXPECT_NE(html.find(row.pEscaped), std::string::npos) << row.pPart << ": " << html;
    for (const char* pTag : {"<s>", "<q>", "</s>", "</q>"})
        EXPECT_EQ(html.find(pTag), std::string::npos) << pTag;
}

TEST_F(WordDetailHtml, ShowsAtMostFiveExamplesAndNothingForEmptyParts)
{
    WordInfo record;
    EXPECT_EQ(BuildWordDetailHtml(record), "");
    record.strExamples = "|#";  // the dictionary's "no examples" still has one item
    EXPECT_NE(BuildWordDetailHtml(record).find("1.</td>"), std::string::npos);
    record.strExamples.clear();
    for (int i = 1; i <= 7; ++i)
        record.strExamples += "e" + std::to_string(i) + "|c#";
    const std::string html = BuildWordDetailHtml(record);
    EXPECT_NE(html.find("SpeechSample4"), std::string::npos);
    EXPECT_EQ(html.find("SpeechSample5"), std::string::npos);
    EXPECT_EQ(html.find(">e6<"), std::string::npos);
}
