/*
 * Tests CExamineSheet and its free helpers directly, without any page: how typed answers are
 * graded, how sub-modes map to kinds, how text is escaped, how questions are numbered and stepped
 * through, how choice and sentence sheets are laid out, and what notice an empty sheet shows. Each
 * test first calls Build and then reads what it produced through Questions, Expected, BlankCount
 * and the navigation methods. The choice test calls SeedWordRandom before each Build, so every
 * seed gives the same shuffle each time it runs.
 */
#include "words/examine/examinesheet.h"

#include "words/steps/wordrandom.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

// Sets only the word, meaning and sentence text; every other field keeps its default.
WordInfo Word(const std::string& strWord, const std::string& strExplain, const std::string& strExamples = "")
{
    WordInfo info;
    info.strWord = strWord;
    info.strExplain = strExplain;
    info.strExamples = strExamples;
    return info;
}

// Keys run from 1 in the order given, because the map grows by one with each emplace; three words
// get keys 1, 2 and 3.
WordInfoMap Numbered(std::initializer_list<WordInfo> words)
{
    WordInfoMap map;
    for (const WordInfo& word : words)
        map.emplace(static_cast<int>(map.size()) + 1, word);
    return map;
}

// nCount may be at most 7, the length of kWords. Each meaning is "n. 词" followed by the word, so
// no two meanings match and a test can count the one for apple.
WordInfoMap Pool(int nCount)
{
    static const char* kWords[] = {"apple", "bread", "cheese", "dates", "eggs", "figs", "grape"};
    WordInfoMap pool;
    for (int i = 0; i < nCount; ++i)
        pool.emplace(i + 1, Word(kWords[i], std::string("n. 词") + kWords[i]));
    return pool;
}

// A dictionary that knows no word: every lookup returns a default WordInfo.
const CExamineSheet::DictionaryLookup kNoDictionary = [](const std::string&) { return WordInfo(); };

// Overlapping matches are counted, because each search restarts one character past the last hit;
// "aa" occurs twice in "aaa".
int Count(const std::string& text, const std::string& part)
{
    int n = 0;
    for (std::size_t pos = text.find(part); pos != std::string::npos; pos = text.find(part, pos + 1))
        ++n;
    return n;
}

// Each row gives what was typed, the expected answer and whether the two should be judged equal.
TEST(ExamineSheetTest, GradesByLettersOnly)
{
    const struct {
        const char* name;
        const char* typed;
        const char* expected;
        bool bRight;
    } rows[] = {
        // the learner's spelling
        {"same word", "apple", "apple", true},
        {"capitals", "APPLE", "apple", true},
        {"blanks inside", " a p p l e ", "apple", true},
        {"punctuation around", "apple!", "apple", true},
        {"full-width letters", "\xA3\xE1\xA3\xF0\xA3\xF0\xA3\xEC\xA3\xE5", "apple", true},
        {"full-width capitals", "\xA3\xC1PPLE", "apple", true},
        {"one letter wrong", "appel", "apple", false},
        {"letters missing", "appl", "apple", false},
        {"punctuation only", "!?", "apple", false},
        {"Chinese only", "苹果", "apple", false},
        // sentence gaps, joined by "+"
        {"two gaps", "look+after", "look+after", true},
        {"gaps typed as one", "lookafter", "look+after", true},
        {"gap with a blank", "New York", "New York", true},
        // an expected answer without letters is never matched
        {"nothing expected", "", "", false},
        {"punctuation expected", "!", "!", false},
        {"digits expected", "2024", "2024", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(IsRightExamineAnswer(row.typed, row.expected), row.bRight);
    }
    // Empty gaps are dropped before joining with "+", so two empty gaps give an empty string.
    EXPECT_EQ(JoinTypedAnswer({"look", "", "after"}), "look+after");
    EXPECT_EQ(JoinTypedAnswer({"", ""}), "");
}

// Sub-modes 0 and 3 choose meaning and sentence whatever the second argument is; 4 and -1 return
// the second argument unchanged.
TEST(ExamineSheetTest, SubModesChooseKinds)
{
    EXPECT_EQ(ExamineKindOfSubMode(0, 13), kExamineMeaning);
    EXPECT_EQ(ExamineKindOfSubMode(3, 10), kExamineSentence);
    EXPECT_EQ(ExamineKindOfSubMode(4, 12), 12);
    EXPECT_EQ(ExamineKindOfSubMode(-1, 11), 11);
}

TEST(ExamineSheetTest, TypedKindsEscapeOutsideText)
{
    CExamineSheet sheet;
    // The middle word has no spelling, so it should get no question.
    const WordInfoMap words = Numbered({Word("apple", "n. <b>苹果</b> & \"果\""), Word("", "n. 空"), Word("bread", "n. 面包")});
    const std::string html = sheet.Build(kExamineMeaning, 0, words, {}, kNoDictionary);
    EXPECT_NE(html.find("n. &lt;b&gt;苹果&lt;/b&gt; &amp; &quot;果&quot;"), std::string::npos) << html;
    EXPECT_EQ(html.find("<b>苹果"), std::string::npos);
    // The word without text leaves a gap in the numbers.
    EXPECT_EQ(sheet.Questions(), (std::vector<int>{1, 3}));
    EXPECT_EQ(sheet.Expected(1), "apple");
    EXPECT_EQ(sheet.Expected(2), "");
    EXPECT_EQ(sheet.Expected(3), "bread");
    EXPECT_NE(html.find("id=\"Answer3.1\""), std::string::npos);
    EXPECT_EQ(html.find("id=\"Answer2.1\""), std::string::npos);
    // Navigation skips the missing number: after 1 comes 3, and after the last question comes 0.
    EXPECT_EQ(sheet.NextQuestion(1), 3);
    EXPECT_EQ(sheet.PreviousQuestion(3), 1);
    EXPECT_EQ(sheet.NextQuestion(3), 0);
    EXPECT_EQ(sheet.QuestionAtOrAfter(2), 3);
    EXPECT_EQ(sheet.LastQuestion(), 3);

    // The same sheet object is rebuilt for the sound kind over the same words.
    const std::string sound = sheet.Build(kExamineSound, 0, words, {}, kNoDictionary);
    EXPECT_NE(sound.find("href=\"app:Speech3\""), std::string::npos);
    EXPECT_EQ(sound.find("面包"), std::string::npos) << "the sound test must not show the meaning";
}

TEST(ExamineSheetTest, ChoicesNeedAPoolAndMarkTheRightLetter)
{
    CExamineSheet sheet;
    const WordInfoMap words = Numbered({Word("apple", "n. 词apple"), Word("bread", "")});
    // Four pool words are too few to offer four choices, so the sheet shows the notice and keeps
    // no questions.
    EXPECT_NE(sheet.Build(kExamineChoice, 0, words, Pool(4), kNoDictionary).find("本单元的单词太少"), std::string::npos);
    EXPECT_EQ(sheet.QuestionCount(), 0);

    // Each seed gives a new shuffle, but the answer must still be one letter between A and D.
    for (unsigned nSeed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(nSeed);
        SeedWordRandom(nSeed);
        const std::string html = sheet.Build(kExamineChoice, 0, words, Pool(5), kNoDictionary);
        // bread has no meaning to offer: no question.
        ASSERT_EQ(sheet.Questions(), (std::vector<int>{1}));
        const std::string letter = sheet.Expected(1);
        ASSERT_EQ(letter.size(), 1u);
        ASSERT_GE(letter[0], 'A');
        ASSERT_LE(letter[0], 'D');
        // The slot is the letter's offset from 'A'; 'C' gives 2, which is the row Answer1_2.
        const int nSlot = letter[0] - 'A';
        // The right meaning stands in the row of the expected letter, and four
        // different meanings are offered.
        const std::regex row("<tr id=\"Answer1_" + std::to_string(nSlot) +
                             "\"[^>]*><td class=\"td_Index\">" + letter + R"(\.</td><td class="td_Explain">n\. 词apple</td>)");
        EXPECT_TRUE(std::regex_search(html, row)) << html;
        // Four choice rows, and the right meaning appears only once, so no distractor repeats it.
        EXPECT_EQ(Count(html, "class=\"td_Answer\""), 4);
        EXPECT_EQ(Count(html, "n. 词apple"), 1);
        EXPECT_NE(html.find("id=\"ChoiceType_radio0\" onclick=\"external.OnRadioClick(this.id)\" checked"),
                  std::string::npos);
    }
    // Choice type 1 offers words for a meaning.
    const std::string words1 = sheet.Build(kExamineChoice, 1, words, Pool(5), kNoDictionary);
    // With choice type 1, the choices shown are words instead of meanings.
    EXPECT_NE(words1.find("<td class=\"td_Explain\">apple</td>"), std::string::npos);
    EXPECT_NE(words1.find("id=\"ChoiceType_radio1\" onclick=\"external.OnRadioClick(this.id)\" checked"),
              std::string::npos);
}

TEST(ExamineSheetTest, SentencesBecomeGaps)
{
    CExamineSheet sheet;
    WordInfoMap words = Numbered({
        Word("look after", "照顾", "Please ~look^ <well> ~after^ it.|请照顾好它。#"),
        Word("interview", "面试", "An ~interview^ today.|今天有面试。#"),
        Word("plain", "平的", "No marks at all.|没有标记。#"),
        Word("missing", "缺"),
        Word("tea", "茶"),
    });
    // Words other than tea get back an entry under another spelling, so only tea takes its
    // sentence from the dictionary.
    const auto lookup = [](const std::string& strWord) {
        // The dictionary has sentences for tea only; another entry comes back for the rest.
        return strWord == "tea" ? Word("Tea", "茶", "Green ~tea^ please.|请来绿茶。#") : Word("tease", "戏弄", "x ~y^|z#");
    };
    const std::string html = sheet.Build(kExamineSentence, 0, words, {}, lookup);
    // A sentence without marks and a word the dictionary lacks get no question.
    EXPECT_EQ(sheet.Questions(), (std::vector<int>{1, 2, 5}));
    // A sentence with two marked gaps expects both words joined by "+", and its blank count is 2.
    EXPECT_EQ(sheet.Expected(1), "look+after");
    EXPECT_EQ(sheet.BlankCount(1), 2);
    EXPECT_EQ(sheet.BlankCount(2), 1);
    EXPECT_EQ(sheet.Expected(5), "tea");
    EXPECT_NE(html.find("id=\"Answer1.2\""), std::string::npos);
    // Text outside the marks is still escaped, so the angle brackets come out as entities.
    EXPECT_NE(html.find("&lt;well&gt;"), std::string::npos);
    EXPECT_NE(html.find("<td class=\"Chinese\">请照顾好它。</td>"), std::string::npos);
    // 12 pixels per character plus 5: "interview" is 9 characters, 113 pixels.
    EXPECT_NE(html.find("id=\"Answer2.1\" name=\"Answer2.1\" autocomplete=\"off\" style=\"text-align:center; width:113px;"),
              std::string::npos)
        << html;
    // No mark character is left in the output.
    EXPECT_EQ(html.find('~'), std::string::npos);
}

// For each kind, an empty word list yields only that kind's finished notice.
TEST(ExamineSheetTest, EmptySheetsShowTheirNotice)
{
    const struct {
        int nKind;
        const char* notice;
    } rows[] = {
        {kExamineMeaning, "本单元的看义填词已经测完了"},
        {kExamineSound, "本单元的听音填词已经测完了"},
        {kExamineChoice, "本单元的词义选择已经测完了"},
        {kExamineSentence, "本单元的句子填空已经测完了"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.nKind);
        CExamineSheet sheet;
        // The pool is large enough here, so the notice comes from the empty word map and not from
        // having too few words.
        const std::string html = sheet.Build(row.nKind, 0, {}, Pool(6), kNoDictionary);
        EXPECT_EQ(html, std::string("<table width=96% border=0 cellpadding=0 cellspacing=0><tr><td class=\"info\">") +
                            row.notice + "</td></tr></table>");
        // An empty sheet reports 0 as its last question, the same value NextQuestion returns past
        // the end.
        EXPECT_EQ(sheet.LastQuestion(), 0);
    }
}

}  // namespace
