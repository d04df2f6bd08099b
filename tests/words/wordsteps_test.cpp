/*
 * Drives the word-step helpers through a started SpyWordMainPage. The tests cover when a pending
 * word comes back after its forget time, requeuing or dropping the current word, pass counters,
 * and filtering and shuffling a step's word list. They also cover phrase marking, copying unknown
 * words, speech popups and example HTML. Most tests call Start first, because the helpers read the
 * page's current words, its shown sub-page and the fixture's ini file. SetNow moves the fixture
 * clock within one day, and WriteIni sets the ForgetTime of a step section.
 */
#include "words/steps/wordsteps.h"

#include "platform/profile.h"
#include "words/steps/wordrandom.h"
#include "words/wordpagetesting.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

class WordStepsTest : public ::testing::Test {
protected:
    // Valid only after m_fixture.Start has created the page.
    SpyWordMainPage& Page() { return *m_fixture.m_pPage; }
    void WriteIni(const char* pSection, const char* pKey, const char* pValue)
    {
        // Writes the same ini file that the fixture's context names as strIniPath.
        WritePrivateProfileString(pSection, pKey, pValue, m_fixture.m_app.App() + "Korvane.ini");
    }
    // Shows sub-page nIndex; the step bookkeeping starts afresh.
    void ShowSubPage(int nIndex) { Page().SwitchSubPage(nIndex, 0); }
    void SetNow(int nHour, int nMinute, int nSecond)
    {
        // Splits total seconds back into fields, so a second count past 59 carries over. For
        // example, 12:00:84 becomes 12:01:24.
        const int nTotal = (nHour * 60 + nMinute) * 60 + nSecond;
        m_fixture.m_clock.Set(2024, 3, 10, nTotal / 3600, nTotal / 60 % 60, nTotal % 60);
    }

    WordPageFixture m_fixture;
};

TEST_F(WordStepsTest, PickForgottenWordBringsBackTheOldestWordOnceItWasForgotten)
{
    m_fixture.m_savedWords = MakeWords({"alpha", "beta", "gamma"});
    m_fixture.Start();
    ShowSubPage(5);  // spelling: section "SpellLearn"
    WriteIni("SpellLearn", "ForgetTime", "30");
    const WordInfoMap pending = m_fixture.m_savedWords;
    WordInfo next;

    // Nothing pending: an empty word.
    EXPECT_TRUE(PickForgottenWord(Page(), next, {}, "alpha").strWord.empty());
    // With nothing pending, no word gets a time stamp.
    EXPECT_TRUE(Page().PendingWordTimes.empty());

    // One word shown so far: pending word 1.
    SetNow(12, 0, 0);
    // The first pick stamps the shown word with the clock time and takes key 1.
    EXPECT_EQ(PickForgottenWord(Page(), next, pending, "alpha").strWord, "alpha");
    EXPECT_EQ(Page().m_nCurKey, 1);
    EXPECT_EQ(Page().PendingWordTimes.at("alpha"), "2024-03-10 12:00:00");

    // Beta shown 29 s later: alpha is not yet forgotten.
    SetNow(12, 0, 29);
    // At 29 seconds alpha is younger than the 30-second forget time, so the head of the list, key
    // 1, is taken again.
    EXPECT_EQ(PickForgottenWord(Page(), next, pending, "beta").strWord, "alpha");
    EXPECT_EQ(Page().m_nCurKey, 1);
    // Gamma shown at 30 s: alpha, the oldest, comes back under its own key.
    Page().m_nCurKey = 7;
    SetNow(12, 0, 30);
    WordInfoMap reordered = pending;
    std::swap(reordered[1], reordered[3]);  // alpha now under key 3
    EXPECT_EQ(PickForgottenWord(Page(), next, reordered, "gamma").strWord, "alpha");
    EXPECT_EQ(Page().m_nCurKey, 3);
}

// A spelling step over 30 words, 4 seconds an answer, forget time 20 seconds: every
// odd word is spelled right at once and leaves the step, every even word is missed once
// and comes back. A word that has left must never be stamped again, and a pending word
// shown 20 seconds ago or more must come back before the next new word.
TEST_F(WordStepsTest, PickForgottenWordKeepsBringingBackPendingWordsOverARunOfThirtyWords)
{
    std::vector<std::string> names;
    for (int i = 1; i <= 30; ++i)
        names.push_back("Word" + std::to_string(i));
    for (const std::string& name : names)
        m_fixture.m_savedWords.emplace(static_cast<int>(m_fixture.m_savedWords.size()) + 1, MakeWord(name));
    m_fixture.Start();
    ShowSubPage(5);
    WriteIni("SpellLearn", "ForgetTime", "20");
    WordInfoMap pending = m_fixture.m_savedWords;
    std::map<std::string, int> misses;
    std::map<std::string, int> shownAt;  // pending word -> second it was stamped
    std::string strShown;
    int nSeconds = 0;
    int nReturns = 0;
    int nAnswers = 0;
    auto isPending = [&pending](const std::string& strWord) {
        for (const auto& [key, info] : pending)
            if (info.strWord == strWord)
                return true;
        return false;
    };
    // The cap of 200 answers keeps a faulty pick from looping forever.
    while (!pending.empty() && nAnswers < 200) {
        SetNow(12, 0, nSeconds);
        // The word just answered is stamped when the next one is picked.
        if (!strShown.empty() && isPending(strShown))
            shownAt[strShown] = nSeconds;
        WordInfo next;
        PickForgottenWord(Page(), next, pending, strShown);
        SCOPED_TRACE("answer " + std::to_string(nAnswers) + ": " + next.strWord);
        for (const auto& [word, time] : Page().PendingWordTimes)
            EXPECT_TRUE(isPending(word)) << word << " left its step but is still stamped";
        ASSERT_FALSE(next.strWord.empty());
        // m_nCurKey must name the picked word in the current map.
        ASSERT_EQ(pending.at(Page().m_nCurKey).strWord, next.strWord);
        // The oldest pending word other than the one just shown, when it is forgotten.
        std::string strOldest;
        // Starting the search at the current second means only words stamped earlier can be the
        // oldest.
        int nOldestAt = nSeconds;
        for (const auto& [word, at] : shownAt)
            if (word != strShown && isPending(word) && at < nOldestAt) {
                strOldest = word;
                nOldestAt = at;
            }
        // A return is expected only when at least two words are stamped and the oldest other one
        // is 20 seconds old or more. Otherwise key 1, the head of the list, is expected.
        if (shownAt.size() >= 2 && !strOldest.empty() && nSeconds - nOldestAt >= 20) {
            EXPECT_EQ(next.strWord, strOldest);
            ++nReturns;
        } else {
            EXPECT_EQ(next.strWord, pending.at(1).strWord);
        }
        strShown = next.strWord;
        // Names are "Word" plus a number, so the text from index 4 is the word's number.
        const int nIndex = std::stoi(strShown.substr(4));
        // The post-increment reads 0 on an even word's first miss, so it stays once and leaves on
        // its second answer.
        const bool bLeaves = nIndex % 2 == 1 || misses[strShown]++ > 0;
        // 0 drops the current word and 1 requeues it at the end.
        AdvancePendingWord(Page(), pending, bLeaves ? 0 : 1);
        if (bLeaves)
            shownAt.erase(strShown);
        nSeconds += 4;
        ++nAnswers;
    }
    EXPECT_TRUE(pending.empty());
    // 30 first answers plus a second answer for each of the 15 even words make 45.
    EXPECT_EQ(nAnswers, 45);
    // Most missed words come back because they were forgotten, not because the list ran out.
    EXPECT_GE(nReturns, 10);
}

TEST_F(WordStepsTest, ForgetTimeHasALowerLimitAndOnlyLearningPagesReadIt)
{
    m_fixture.m_savedWords = MakeWords({"alpha", "beta"});
    m_fixture.Start();
    const WordInfoMap pending = m_fixture.m_savedWords;
    struct Row {
        int nSubPage;
        const char* pSection;
        const char* pValue;
        int nAgeShown;   // alpha's age when beta is shown
        bool bReturns;   // alpha comes back
    };
    const Row rows[] = {
        {5, "SpellLearn", "10", 20, true},    // 10 reads as 20 seconds
        {5, "SpellLearn", "10", 19, false},
        {6, "ListenLearn", "21", 20, false},  // 21 stays 21
        {6, "ListenLearn", "21", 21, true},
        {8, "FillLetter", "90", 20, true},    // the fill-in page always uses 20 seconds
        {3, "FirstLearn", "", 59, false},     // default 60
        {3, "FirstLearn", "", 60, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.pSection) + " " + row.pValue + " " + std::to_string(row.nAgeShown));
        // Switching to page 0 and back clears the stamps left by the previous row before the row's
        // page reads its section.
        ShowSubPage(0);
        ShowSubPage(row.nSubPage);
        WriteIni(row.pSection, "ForgetTime", row.pValue);
        WordInfo next;
        SetNow(12, 0, 0);
        // Alpha is stamped at second 0.
        PickForgottenWord(Page(), next, pending, "alpha");
        SetNow(12, 0, row.nAgeShown);
        // Beta is the word just shown; alpha the only other one.
        PickForgottenWord(Page(), next, pending, "beta");
        SetNow(12, 0, row.nAgeShown);
        // Beta is put under key 1, so a result of beta means the head of the list was taken. Alpha
        // can come back only as a forgotten word.
        WordInfoMap rotated;
        rotated[1] = pending.at(2);
        rotated[2] = pending.at(1);
        EXPECT_EQ(PickForgottenWord(Page(), next, rotated, "beta").strWord, row.bReturns ? "alpha" : "beta");
    }
}

TEST_F(WordStepsTest, AdvancePendingWordRequeuesOrDrops)
{
    m_fixture.m_savedWords = MakeWords({"alpha"});
    m_fixture.Start();
    WordInfoMap pending = MakeWords({"alpha", "beta", "gamma"});
    Page().PendingWordTimes = {{"alpha", "t"}, {"beta", "t"}};

    Page().m_nCurKey = 1;
    // Requeueing moves the key-1 word to a new last key and shifts the rest down: alpha, beta,
    // gamma becomes beta, gamma, alpha. Alpha's stamp is kept.
    AdvancePendingWord(Page(), pending, 1);
    ASSERT_EQ(pending.size(), 3u);
    EXPECT_EQ(pending.at(1).strWord, "beta");
    EXPECT_EQ(pending.at(3).strWord, "alpha");
    EXPECT_EQ(Page().PendingWordTimes.count("alpha"), 1u);

    Page().m_nCurKey = 1;
    // Dropping removes beta and its stamp and renumbers from 1, so gamma moves to key 1 and alpha
    // to key 2.
    AdvancePendingWord(Page(), pending, 0);
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending.at(1).strWord, "gamma");
    EXPECT_EQ(Page().PendingWordTimes.count("beta"), 0u);

    // A lone word requeued stays alone under key 1.
    WordInfoMap single = MakeWords({"delta"});
    AdvancePendingWord(Page(), single, 1);
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single.at(1).strWord, "delta");
    WordInfoMap none;
    // An empty map stays empty.
    AdvancePendingWord(Page(), none, 1);
    EXPECT_TRUE(none.empty());
}

TEST_F(WordStepsTest, ResultsKeepOrResetThePassesInARow)
{
    m_fixture.Start();
    WordRoundsMap rounds;
    WordRounds record;
    struct Row {
        bool bTest;
        const char* pLetter;
        int nPasses;
    };
    // Learning steps: "K" keeps the passes; tests reset them on anything but "P".
    const Row rows[] = {{false, "P", 1}, {false, "P", 2}, {false, "K", 2}, {false, "E", 0}, {false, "P", 1},
                        {true, "P", 1},  {true, "P", 2},  {true, "K", 0},  {true, "P", 1},  {true, "F", 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.bTest ? "test " : "learn ") + row.pLetter);
        // Test answers go under type 10 and learning answers under type 2 with 4 seconds. The
        // learning word is given as "Apple".
        if (row.bTest)
            RecordTestResult(Page(), record, "apple", rounds, 10, row.pLetter);
        else
            RecordLearnResult(Page(), record, "Apple", rounds, 2, row.pLetter, 4);
        // The same record is passed to every call and updated in place, so each row's expected
        // count continues from the previous row.
        EXPECT_EQ(record.GetCounter(row.bTest ? 10 : 2).R, row.nPasses);
        EXPECT_EQ(record.GetCounter(row.bTest ? 10 : 2).S, row.pLetter);
    }
    // The learning answers were keyed by the lower-cased word and reached the store.
    ASSERT_EQ(rounds.size(), 1u);
    WordResultRecord stored;
    ASSERT_TRUE(m_fixture.m_records.GetWordResults("apple", stored));
    // The store saw both kinds of answer: the last learning letter under type 2 and the last test
    // letter under type 10.
    EXPECT_EQ(stored.GetCounter(2).S, "P");
    EXPECT_EQ(stored.GetCounter(10).S, "F");
}

TEST_F(WordStepsTest, CountLearnPassesCapsAtTheTarget)
{
    WordRoundsMap rounds;
    rounds["a"].counters[0] = {5, 0, 0, "P"};  // counts 3
    rounds["b"].counters[0] = {0, 0, 0, "K"};  // known: counts 3
    rounds["c"].counters[0] = {2, 0, 0, "P"};  // counts 2
    rounds["d"].counters[1] = {9, 0, 0, "P"};  // another type: nothing
    // Each type-0 word adds its passes capped at the target, and a K adds the full target: 3 + 3 +
    // 2 = 8. Word d is on type 1 and adds nothing.
    EXPECT_EQ(CountLearnPasses(rounds, 0, 3), 8);
    // No word has type-3 counters, so the sum is 0.
    EXPECT_EQ(CountLearnPasses(rounds, 3, 3), 0);
}

TEST_F(WordStepsTest, LoadStepWordsFiltersByStepKnownWordsAndPhrases)
{
    m_fixture.m_savedWords = MakeWords({" apple ", "ice cream", "known", "done", "passed", "   "});
    m_fixture.m_knew.AddWord("known", "", "n. 已知", "");
    for (int i = 0; i < 3; ++i)
        m_fixture.m_records.SetLearnResult("done", 0, "P", 3);
    m_fixture.m_records.SetTestResult("passed", 12, "P");
    m_fixture.m_records.SetTestResult("passed", 10, "P");
    m_fixture.Start();

    auto words = [&](int nType, const char* pLearnAll) {
        WriteIni("Word", "LearnAll", pLearnAll);
        WordInfoMap out;
        WordRoundsMap rounds;
        LoadStepWords(Page(), out, rounds, nType, 3, 0);
        std::string list;
        for (const auto& [key, info] : out)
            list += std::to_string(key) + ":" + info.strWord + (info.nPhraseFlag ? "*" : "") + " ";
        return list;
    };
    // Words are trimmed, so " apple " becomes apple, the blank entry is dropped, and keys restart
    // at 1. On type 0, known is left out as a known word, and done is left out after 3 passes
    // against a target of 3.
    EXPECT_EQ(words(0, "1"), "1:apple 2:ice cream 3:passed ");
    EXPECT_EQ(words(2, "1"), "1:apple 2:ice cream 3:done 4:passed ");
    // Type 2 keeps done because its passes are on type 0. With LearnAll 0 the phrase ice cream is
    // left out.
    EXPECT_EQ(words(2, "0"), "1:apple 2:done 3:passed ");
    // Type 10 also drops passed, which passed a type-10 test. Type 12 drops passed for its type-12
    // pass, yet keeps ice cream even with LearnAll 0.
    EXPECT_EQ(words(10, "0"), "1:apple 2:done ");
    EXPECT_EQ(words(12, "0"), "1:apple 2:ice cream 3:done ");
    // Type -1 keeps every non-blank word, including known, done and passed.
    EXPECT_EQ(words(-1, "0"), "1:apple 2:ice cream 3:known 4:done 5:passed ");
}

TEST_F(WordStepsTest, ShuffledStepWordsFollowTheSeededGenerator)
{
    m_fixture.m_savedWords = MakeWords({"a1", "a2", "a3", "a4", "a5", "a6"});
    m_fixture.Start();
    auto order = [&] {
        WordInfoMap out;
        WordRoundsMap rounds;
        // The last argument 1 asks for a shuffle; the keys still run from 1 to 6.
        LoadStepWords(Page(), out, rounds, -1, 3, 1);
        std::string list;
        for (const auto& [key, info] : out)
            list += info.strWord;
        EXPECT_EQ(out.begin()->first, 1);
        EXPECT_EQ(out.rbegin()->first, 6);
        return list;
    };
    // Reseeding with the same value must reproduce the first order.
    SeedWordRandom(7);
    const std::string first = order();
    const std::string second = order();
    SeedWordRandom(7);
    EXPECT_EQ(order(), first);
    // One generator for the process: the next shuffle within the same second differs.
    EXPECT_NE(first, second);
}

TEST_F(WordStepsTest, MarkPhraseItemLooksPastTheFirstCharacter)
{
    struct Row {
        const char* pWord;
        int nFlag;
    };
    // A space, hyphen, underscore, slash or backslash after the first character marks a phrase. A
    // leading hyphen as in -ism does not, and empty or plain Chinese text gets 0.
    const Row rows[] = {{"apple", 0},     {"ice cream", 1}, {"T-shirt", 1}, {"a_b", 1}, {"and/or", 1},
                        {"back\\slash", 1}, {"-ism", 0},    {"", 0},        {"中国", 0}, {"中-国", 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pWord);
        WordInfo info = MakeWord(row.pWord);
        EXPECT_EQ(MarkPhraseItem(info), row.nFlag);
        EXPECT_EQ(info.nPhraseFlag, row.nFlag);
    }
}

TEST_F(WordStepsTest, CopyUnknownAndAddToCurrentList)
{
    m_fixture.m_savedWords = MakeWords({"apple", "known", "pear"});
    // The known word is stored in upper case, yet it still removes the lower-case list word.
    m_fixture.m_knew.AddWord("KNOWN", "", "n. 已知", "");
    m_fixture.Start();
    WordInfoMap unknown;
    CopyUnknownLessonWords(unknown, Page());
    ASSERT_EQ(unknown.size(), 2u);
    // The kept words are renumbered, so pear moves from key 3 to key 2.
    EXPECT_EQ(unknown.at(2).strWord, "pear");

    // APPLE matches the listed apple despite its case and is not added again, so only plum joins,
    // under key 4.
    AddWordToCurrentList(Page(), "APPLE", "", "n. 苹果");
    AddWordToCurrentList(Page(), "plum", "plVm", "n. 李子");
    ASSERT_EQ(Page().m_CurLearnWords.size(), 4u);
    EXPECT_EQ(Page().m_CurLearnWords.at(4).strWord, "plum");
    EXPECT_EQ(Page().m_CurLearnWords.at(4).strPhonetic, "plVm");
}

TEST_F(WordStepsTest, SpeechCommandsShowSynonymsAndHidePopup)
{
    m_fixture.m_savedWords = MakeWords({"big"});
    m_fixture.Start();
    WordInfo word = MakeWord("big");
    word.strSynonyms = "large#huge#";
    word.strAntonyms = "small#";
    // The digit after the command picks a '#'-separated entry counting from 0. SpeechTongYiCi1
    // takes huge from strSynonyms and SpeechFanYiCi0 takes small from strAntonyms. Index 9 is past
    // the end and sends an empty text.
    HandleSpeechCommand(Page(), &word, "SpeechTongYiCi1");
    HandleSpeechCommand(Page(), &word, "SpeechFanYiCi0");
    HandleSpeechCommand(Page(), &word, "SpeechFanYiCi9");
    ASSERT_EQ(m_fixture.m_main.m_popupTexts.size(), 3u);
    EXPECT_EQ(m_fixture.m_main.m_popupTexts[0], "huge");
    EXPECT_EQ(m_fixture.m_main.m_popupTexts[1], "small");
    EXPECT_EQ(m_fixture.m_main.m_popupTexts[2], "");
    const int nHidden = m_fixture.m_main.Count(WM_HIDE_WORD_POPUP);
    HandleSpeechCommand(Page(), &word, "MouseOut_Word");
    HandleSpeechCommand(Page(), nullptr, "MouseOut_Word");
    HandleSpeechCommand(Page(), &word, "Unknown");
    // The two mouse-out calls and the unknown command together send exactly one hide message.
    EXPECT_EQ(m_fixture.m_main.Count(WM_HIDE_WORD_POPUP), nHidden + 1);
}

TEST_F(WordStepsTest, ExamplesHtmlEscapesOutsideText)
{
    m_fixture.Start();
    WordInfo word = MakeWord("tag");
    // The tags written in the data are escaped along with all other text. The word between '~' and
    // '^' is shown in bold blue, '|' separates a sentence from its translation, and '#' ends each
    // example.
    word.strExamples = "a <b>~tag^</b> & more|一个<标签>#second|第二#";
    word.strSynonyms = "<script>#";
    word.strEnglishExplain = "\"label\"#";
    const std::string html = MakeExamplesHtml(Page(), word);
    EXPECT_EQ(html.find("<script>"), std::string::npos);
    EXPECT_EQ(html.find("<b>"), std::string::npos);
    EXPECT_NE(html.find("a &lt;b&gt;<FONT color=blue><B>tag</B></FONT>&lt;/b&gt; &amp; more"), std::string::npos);
    EXPECT_NE(html.find("id=\"Example1\">second</span>"), std::string::npos);
    EXPECT_NE(html.find("一个&lt;标签&gt;"), std::string::npos);
    // Synonyms become app:SpeechTongYiCi links numbered from 0.
    EXPECT_NE(html.find("app:SpeechTongYiCi0"), std::string::npos);
    EXPECT_NE(html.find("&quot;label&quot;"), std::string::npos);
}

}  // namespace
