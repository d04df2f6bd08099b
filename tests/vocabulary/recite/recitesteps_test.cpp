/*
 * Drives CReciteSteps with the fakes, firing one timer at a time on the virtual clock and checking
 * the text, voice and time of each spoken call. The fixture sets up two lesson words, cat and dog,
 * and a dictionary entry for cat with two examples. The lookup lambda gives an empty WordInfo for
 * a word the dictionary lacks. RunUntilSpoken returns everything said before a target text, which
 * is how the cases isolate the steps for cat before dog is reached. The cases cover the word
 * timeline, which steps the switches and installed voices allow, pause and resume, moving between
 * items, empty lists, dialogue mode and speech events that colour the spoken range.
 */
#include "vocabulary/recite/recitesteps.h"

#include "recitefakes.h"

#include <gtest/gtest.h>

namespace {

// "n." of the lesson's explanation is spoken and shown as its Chinese name.
const std::string kCatExplain = "(名词) cat-explain";

// Switches all speech steps off and sets every count to 1, so only the word is spoken, once; each
// case switches on just what it tests.
ReciteSettings SilentSettings()
{
    ReciteSettings s;
    s.nSpeechSpell = s.nSpeechExplain = s.nSpeechExample = s.nSpeechExampleExplain = 0;
    s.nWordTimes = s.nSpellTimes = s.nExplainTimes = s.nExampleTimes = s.nExampleExplainTimes = 1;
    return s;
}

WordInfo Word(const std::string& word, const std::string& explain)
{
    WordInfo w;
    w.strWord = word;
    w.strExplain = explain;
    return w;
}

class ReciteSteps : public ::testing::Test {
protected:
    FakeClockTimers timers;
    FakeSpeech speech{timers};
    FakeDisplay display;
    std::map<std::string, WordInfo> dictionary;
    // The lookup the steps call for a word's dictionary entry; a word not in the map gets an empty
    // WordInfo.
    CReciteSteps steps{speech, timers, display, [this](const std::string& w) {
                           auto it = dictionary.find(w);
                           return it == dictionary.end() ? WordInfo{} : it->second;
                       }};

    void SetUp() override
    {
        steps.m_wordSettings = SilentSettings();
        steps.m_words = {{1, Word("cat", "n. cat-explain")}, {2, Word("dog", "n. dog-explain")}};
        WordInfo cat = Word("cat", "dictionary explain");
        // Examples are separated by '#', and each splits at '|' into English and translation. The
        // cases below show that the '~' and '^' marks are not spoken, and that only the first
        // example is used.
        cat.strExamples = "A ~cat~ ^sat^.|cat-sentence#Second.|two#";
        dictionary["cat"] = cat;
    }

    // Fires timers until `strText` is spoken or nothing is pending; "voice:text" of every
    // spoken call before it.
    std::vector<std::string> RunUntilSpoken(const std::string& strText)
    {
        std::vector<std::string> seen;
        // Starts after the calls already recorded, so speech from earlier steps is not reported.
        std::size_t nDone = speech.spoken.size();
        // The guard stops after 200 firings, so a timer chain that never reaches the target still
        // ends.
        for (int guard = 0; guard < 200 && timers.FireNext(steps); ++guard) {
            for (; nDone < speech.spoken.size(); ++nDone) {
                if (speech.spoken[nDone].strText == strText)
                    return seen;
                seen.push_back(speech.spoken[nDone].strVoice + ":" + speech.spoken[nDone].strText);
            }
        }
        // Marks a target that was never spoken, so the comparison with the expected list fails.
        seen.push_back("<stopped>");
        return seen;
    }
};

TEST_F(ReciteSteps, WordRepeatsOnItsTimelineThenSpellsThenNextWord)
{
    steps.m_wordSettings.nWordTimes = 3;
    steps.m_wordSettings.nSpeechSpell = 1;
    // Spacing that follows from the expected times: t at 6510, plus 300 ms to the end of its
    // letter step, plus 500 ms, plus the 10 ms delay between showing a word and speaking it, gives
    // 7320 for dog.
    speech.durations = {{"cat", 0.8}, {"c", 0.2}, {"a", 0.2}, {"t", 0.2}};
    steps.Play();
    RunUntilSpoken("dog");

    std::vector<std::pair<long, std::string>> calls;
    for (const SpokenCall& c : speech.spoken)
        calls.emplace_back(c.nTime, c.strCall + " " + c.strVoice + " " + c.strText);
    // First word 10 ms after showing, repeats 2.3 s apart (0.8 + 0.5 + 1.0), spelling
    // 1.3 s after the last, letters 0.3 s apart, next word 500 ms after the last round.
    const std::vector<std::pair<long, std::string>> expected{
        {10, "Speak E0 cat"},  {2310, "Speak E0 cat"}, {4610, "Speak E0 cat"}, {5910, "Speak E0 c"},
        {6210, "Speak E0 a"},  {6510, "Speak E0 t"},   {7320, "Speak E0 dog"}};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(display.strEnglish, "dog");
}

// configure changes the settings and the installed voices for one case before Play.
struct FallbackCase {
    const char* name;
    void (*configure)(ReciteSettings&, FakeSpeech&);
    std::vector<std::string> expected;  // voice:text spoken for "cat" before "dog"
};

const FallbackCase kFallbacks[] = {
    {"everything",
     [](ReciteSettings& s, FakeSpeech&) {
         s.nSpeechExplain = s.nSpeechExample = s.nSpeechExampleExplain = 1;
         s.nExampleTimes = 2;
     },
     {"E0:cat", "C0:" + kCatExplain, "E0:A cat sat.", "E0:A cat sat.", "C0:cat-sentence"}},
    {"female voice",
     [](ReciteSettings& s, FakeSpeech&) {
         s.nSpeechExample = 1;
         // VoiceType 1 switches both the word and the example to English voice 1.
         s.nVoiceType = 1;
     },
     {"E1:cat", "E1:A cat sat."}},
    {"no Chinese voice skips explanation and translation from the word",
     [](ReciteSettings& s, FakeSpeech& v) {
         s.nSpeechExplain = s.nSpeechExampleExplain = 1;
         // Without a Chinese voice the explanation and the translation are dropped, while the word
         // is still spoken.
         v.bChinese = false;
     },
     {"E0:cat"}},
    {"no English voice skips the example",
     [](ReciteSettings& s, FakeSpeech& v) {
         s.nSpeechExample = s.nSpeechExampleExplain = 1;
         // Without an English voice the example is skipped, but its Chinese translation is still
         // spoken and the word keeps E0.
         v.bEnglish = false;
     },
     {"E0:cat", "C0:cat-sentence"}},
    {"explanation twice after the word",
     [](ReciteSettings& s, FakeSpeech&) {
         s.nSpeechExplain = 1;
         s.nExplainTimes = 2;
     },
     {"E0:cat", "C0:" + kCatExplain, "C0:" + kCatExplain}},
    {"explanation twice after the spelling, without testing voices",
     [](ReciteSettings& s, FakeSpeech& v) {
         // Here the Chinese voice is missing, yet the explanation is spoken twice after the
         // spelling, unlike the word-only case above.
         s.nSpeechSpell = s.nSpeechExplain = 1;
         s.nExplainTimes = 2;
         v.bChinese = false;
     },
     {"E0:cat", "E0:c", "E0:a", "E0:t", "C0:" + kCatExplain, "C0:" + kCatExplain}},
    {"two spelling rounds",
     [](ReciteSettings& s, FakeSpeech&) {
         s.nSpeechSpell = 1;
         s.nSpellTimes = 2;
     },
     {"E0:cat", "E0:c", "E0:a", "E0:t", "E0:c", "E0:a", "E0:t"}},
};

TEST_F(ReciteSteps, StepsFollowSwitchesAndInstalledVoices)
{
    for (const FallbackCase& c : kFallbacks) {
        SCOPED_TRACE(c.name);
        // Clears the clock and all pending timers between cases; m_nCurrentNumber 1 restarts at
        // cat.
        timers = {};
        speech.spoken.clear();
        speech.bEnglish = speech.bChinese = true;
        steps.m_wordSettings = SilentSettings();
        c.configure(steps.m_wordSettings, speech);
        steps.m_nCurrentNumber = 1;
        steps.Play();
        EXPECT_EQ(RunUntilSpoken("dog"), c.expected);
    }
}

TEST_F(ReciteSteps, WordWithoutExampleGoesStraightToNextItem)
{
    // An empty string and an example with both parts empty are both treated as no example.
    for (const char* examples : {"", "|#"}) {
        SCOPED_TRACE(examples);
        dictionary["cat"].strExamples = examples;
        steps.m_wordSettings.nSpeechExample = steps.m_wordSettings.nSpeechExampleExplain = 1;
        steps.m_wordSettings.nSpeechExplain = 1;
        steps.m_nCurrentNumber = 1;
        speech.spoken.clear();
        steps.Play();
        EXPECT_EQ(RunUntilSpoken("dog"), (std::vector<std::string>{"E0:cat", "C0:" + kCatExplain}));
    }
}

TEST_F(ReciteSteps, WordTheDictionaryDoesNotKnowKeepsLessonTextsAndHasNoExample)
{
    // The dictionary answers with another word, so the lesson's word, phonetic and explanation are
    // kept and no example is taken from the entry.
    dictionary["cat"].strWord = "cattle";  // the nearest entry, not the word itself
    steps.m_wordSettings.nSpeechExample = 1;
    steps.m_words[1].strPhonetic = "k&t";
    steps.Play();
    EXPECT_EQ(steps.m_currentWord.strWord, "cat");
    EXPECT_EQ(steps.m_currentWord.strPhonetic, "k&t");
    // The lesson's "n." is shown as its Chinese name, as kCatExplain.
    EXPECT_EQ(display.strChinese, kCatExplain);
    EXPECT_EQ(RunUntilSpoken("dog"), (std::vector<std::string>{"E0:cat"}));
}

TEST_F(ReciteSteps, PauseLeavesNoTimerAndPlayRestartsTheItem)
{
    steps.m_wordSettings.nSpeechSpell = 1;
    steps.Play();
    RunUntilSpoken("a");  // in the middle of spelling
    // RunUntilSpoken returns as soon as "a" is spoken, so the second letter is current.
    ASSERT_TRUE(steps.m_bSpelling);
    const int nStops = speech.nStops;
    // Pause stops speech exactly once and leaves no timer pending.
    steps.Pause();
    EXPECT_TRUE(timers.due.empty());
    EXPECT_EQ(speech.nStops, nStops + 1);
    EXPECT_FALSE(timers.FireNext(steps));

    speech.spoken.clear();
    const long nResume = timers.nNow;
    // Play restarts the whole item from the word, not from the letter where it stopped; the word
    // comes 10 ms after resuming.
    steps.Play();
    EXPECT_EQ(RunUntilSpoken("t"), (std::vector<std::string>{"E0:cat", "E0:c", "E0:a"}));
    EXPECT_EQ(speech.spoken.front().nTime, nResume + 10);
}

TEST_F(ReciteSteps, PreviousAndNextWrapToTheFirstItem)
{
    struct Move {
        int nFrom;
        bool bNext;
        int nTo;
    };
    // A third word lets Next move from 2 to 3; Previous at 1 stays at 1, and Next at 3 wraps to 1.
    steps.m_words[3] = Word("emu", "");
    for (const Move& m : {Move{1, false, 1}, Move{2, false, 1}, Move{2, true, 3}, Move{3, true, 1}}) {
        steps.m_nCurrentNumber = m.nFrom;
        m.bNext ? steps.Next() : steps.Previous();
        EXPECT_EQ(steps.m_nCurrentNumber, m.nTo) << m.nFrom << (m.bNext ? " next" : " previous");
        EXPECT_EQ(display.strEnglish, steps.m_words[m.nTo].strWord);
        // Each move shows the new item and leaves only the word timer pending, due 10 ms later.
        EXPECT_EQ(timers.due, (std::map<unsigned, long>{{kTimerWord, timers.nNow + 10}}));
    }
}

TEST_F(ReciteSteps, EmptyListsShowAndStartNothing)
{
    // Mode 0 uses the word list and mode 1 the dialogue lines; both are cleared.
    for (int nMode : {0, 1}) {
        steps.m_nMode = nMode;
        steps.m_words.clear();
        steps.m_lines.clear();
        steps.Play();
        steps.Next();
        EXPECT_TRUE(timers.due.empty());
        EXPECT_EQ(display.strEnglish, "");
    }
}

TEST_F(ReciteSteps, DialogueLinesUseTheLineVoiceAndChineseOnlyWithAChineseVoice)
{
    steps.m_nMode = 1;
    // Each line carries its own voice index, so Tom's line is spoken with E1 and C1. The settings
    // switch Chinese on, say English twice and Chinese once.
    steps.m_lines = {{1, {"Tom", 1, "Hi there.", "你好", 1}}, {2, {"Ann", 0, "Bye.", "", 1}}};
    steps.m_spokenSettings = {1, 2, 1};
    steps.Play();
    EXPECT_EQ(RunUntilSpoken("Bye."), (std::vector<std::string>{"E1:Hi there.", "E1:Hi there.", "C1:你好"}));
    EXPECT_EQ(display.strEnglish, "Bye.");

    speech.bChinese = false;
    // Without a Chinese voice the Chinese line is dropped and the English line is spoken the three
    // times now set.
    steps.m_spokenSettings.nSpeechSpokenEnglishTimes = 3;
    steps.m_nCurrentNumber = 1;
    steps.Play();
    EXPECT_EQ(RunUntilSpoken("Bye."), (std::vector<std::string>{"E1:Hi there.", "E1:Hi there.", "E1:Hi there."}));
}

TEST_F(ReciteSteps, DialogueTimelineAddsOneSecondAfterEnglishAndTwoAfterChinese)
{
    steps.m_nMode = 1;
    steps.m_lines = {{1, {"Tom", 0, "Hi.", "C", 1}}, {2, {"Ann", 0, "Bye.", "", 1}}};
    steps.m_spokenSettings = {1, 1, 1};
    // Trace: Hi. at 10 ms, plus 0.5 s and 1 s gives C at 1510 ms; plus 0.25 s and 2 s, then 10 ms,
    // gives Bye. at 3770.
    speech.durations = {{"Hi.", 0.5}, {"C", 0.25}};
    steps.Play();
    RunUntilSpoken("Bye.");
    ASSERT_EQ(speech.spoken.size(), 3u);
    EXPECT_EQ(speech.spoken[0].nTime, 10);
    EXPECT_EQ(speech.spoken[1].nTime, 1510);
    EXPECT_EQ(speech.spoken[2].nTime, 3770);  // 2.25 s later, then 10 ms to the next line
    EXPECT_EQ(display.strEnglish, "Bye.");
}

TEST_F(ReciteSteps, WordBoundaryEventsColourTheSpokenRange)
{
    struct EventCase {
        const char* name;
        bool bSpelling;
        int nLetterPosition;
        const char* voice;
        std::tuple<int, int, int> event;
        std::vector<std::tuple<int, int, int>> ranges;
    };
    // Only kind 5 sets a range. While spelling, the event's 0..1 is shifted by the letter position
    // minus one, so 3 gives 2..3. A voice starting with C reports range kind 1.
    const EventCase cases[] = {
        {"word", false, 0, "E0", {5, 0, 3}, {{0, 3, 0}}},
        {"third letter while spelling", true, 3, "E0", {5, 0, 1}, {{2, 3, 0}}},
        {"Chinese text", false, 0, "C0", {5, 1, 2}, {{1, 2, 1}}},
        {"other kinds are ignored", false, 0, "E0", {2, 0, 3}, {}},
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.name);
        display.ranges.clear();
        steps.m_bSpelling = c.bSpelling;
        steps.m_nLetterPosition = c.nLetterPosition;
        speech.strVoice = c.voice;
        speech.events = {c.event};
        steps.OnSpeechEvent();
        EXPECT_EQ(display.ranges, c.ranges);
        // Every queued event is taken, including an ignored kind.
        EXPECT_TRUE(speech.events.empty());
    }
}

TEST_F(ReciteSteps, SpellingEventsPointAtEachLetterInTurn)
{
    steps.m_wordSettings.nSpeechSpell = 1;
    steps.Play();
    // The first firing speaks the word and each later firing speaks one letter, so event 0..1
    // marks letter i as i..i+1.
    timers.FireNext(steps);  // the word
    std::vector<std::tuple<int, int, int>> expected;
    for (int i = 0; i < 3; ++i) {
        timers.FireNext(steps);  // one letter
        speech.events = {{5, 0, 1}};
        steps.OnSpeechEvent();
        expected.emplace_back(i, i + 1, 0);
    }
    EXPECT_EQ(display.ranges, expected);
}

}  // namespace
