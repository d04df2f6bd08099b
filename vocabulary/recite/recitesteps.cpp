/*
 * Drives a recitation as a chain of one-shot timers. ShowItem puts the current word or line on the
 * display, sets the repeat count and arms the first step. OnTimer sends each timer to its step,
 * which kills its own timer, arms the next one for the spoken text's duration plus a pause, and
 * only then speaks. Words run word, spelling, explanation, example and example translation; lines
 * run English then Chinese; both end with kTimerNextItem. m_nRepeatCounter is shared: each step
 * counts it down and resets it for the step it hands over to.
 */
#include "vocabulary/recite/recitesteps.h"

#include "common/text/texthelpers.h"
#include "platform/strutil.h"

#include <algorithm>

// Stop kills every id listed here, so a new step timer must be added or it would keep firing after
// a pause.
const unsigned CReciteSteps::kAllTimers[8] = {kTimerNextItem, kTimerWord, kTimerSpell, kTimerExplain,
                                              kTimerExample, kTimerExampleExplain, kTimerLineEnglish,
                                              kTimerLineChinese};

namespace {

// The first step runs from its timer 10 ms after the item is shown, not inside ShowItem.
constexpr double kFirstStepDelay = 0.01;
constexpr double kSpellRoundPause = 0.5;

std::string RemoveBoldMarks(std::string text)
{
    // The '~' and '^' marks are dropped so they are neither shown nor spoken.
    std::erase_if(text, [](char c) { return c == '~' || c == '^'; });
    return text;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

CReciteSteps::CReciteSteps(IReciteSpeech& speech, IReciteTimers& timers, IReciteDisplay& display, LookupFn lookup)
    : m_speech(speech), m_timers(timers), m_display(display), m_lookup(std::move(lookup))
{
}

void CReciteSteps::After(unsigned nID, double dSeconds)
{
    // Negative delays become 0; 1.25 s gives 1250 ms.
    m_timers.StartTimer(nID, static_cast<unsigned>(std::max(0.0, dSeconds) * 1000));
}

void CReciteSteps::Stop()
{
    m_speech.Stop();
    for (unsigned nID : kAllTimers)
        m_timers.KillTimer(nID);
}

void CReciteSteps::Previous()
{
    Stop();
    // From item 1 this reaches 0, which ShowWord or ShowLine turns back into 1, not into the last
    // item; Next past the end also wraps to 1.
    --m_nCurrentNumber;
    ShowItem();
}

void CReciteSteps::Next()
{
    Stop();
    ++m_nCurrentNumber;
    ShowItem();
}

void CReciteSteps::ShowItem()
{
    // An item always starts from its first step, also after a pause in mid-spelling.
    m_bSpelling = false;
    m_nLetterPosition = 0;
    if (m_nMode == 0)
        ShowWord();
    else
        ShowLine();
}

void CReciteSteps::ShowWord()
{
    // With no words nothing is shown and no timer is armed, so the recitation stays idle.
    if (m_words.empty())
        return;
    if (m_nCurrentNumber < 1 || m_nCurrentNumber > static_cast<int>(m_words.size()))
        m_nCurrentNumber = 1;
    // Items are taken in the map's key order; number 3 is its third entry.
    const WordInfo& lessonWord = std::next(m_words.begin(), m_nCurrentNumber - 1)->second;
    m_currentWord = m_lookup ? m_lookup(lessonWord.strWord) : WordInfo{};
    // A dictionary entry for another word, compared without case, is discarded: only the lesson
    // word and phonetic remain, so there is no example to speak.
    if (!str::EqualsNoCase(m_currentWord.strWord, lessonWord.strWord)) {
        m_currentWord.Clear();
        m_currentWord.strWord = lessonWord.strWord;
        m_currentWord.strPhonetic = lessonWord.strPhonetic;
    }
    m_currentWord.strExplain = ConvertPartOfSpeech(lessonWord.strExplain, true);
    m_display.SetTexts(m_currentWord.strWord, m_currentWord.strPhonetic, m_currentWord.strExplain);
    m_nRepeatCounter = m_wordSettings.nWordTimes;
    After(kTimerWord, kFirstStepDelay);
}

void CReciteSteps::ShowLine()
{
    if (m_lines.empty())
        return;
    if (m_nCurrentNumber < 1 || m_nCurrentNumber > static_cast<int>(m_lines.size()))
        m_nCurrentNumber = 1;
    m_currentLine = std::next(m_lines.begin(), m_nCurrentNumber - 1)->second;
    m_display.SetTexts(m_currentLine.strEnglish, "", "");
    m_nRepeatCounter = m_spokenSettings.nSpeechSpokenEnglishTimes;
    After(kTimerLineEnglish, kFirstStepDelay);
}

bool CReciteSteps::OnTimer(unsigned nID)
{
    switch (nID) {
    case kTimerNextItem: m_timers.KillTimer(nID); Next(); return true;
    case kTimerWord: StepWord(); return true;
    case kTimerSpell: StepSpell(); return true;
    case kTimerExplain: StepExplain(); return true;
    case kTimerExample: StepExample(); return true;
    case kTimerExampleExplain: StepExampleExplain(); return true;
    case kTimerLineEnglish: StepLineEnglish(); return true;
    case kTimerLineChinese: StepLineChinese(); return true;
    default: return false;
    }
}

std::string CReciteSteps::ExampleEntry() const
{
    const std::string& ex = m_currentWord.strExamples;
    // Only the first example counts: for "I ~ran~.|translation#more" the entry is "I
    // ~ran~.|translation"; without '#' the whole text is the entry.
    std::string entry = ex.substr(0, ex.find('#'));
    // "|#" is the dictionary's way of saying the word has no example.
    return entry == "|" ? std::string() : entry;
}

std::string CReciteSteps::ExampleEnglish() const
{
    const std::string entry = ExampleEntry();
    return RemoveBoldMarks(entry.substr(0, entry.find('|')));
}

std::string CReciteSteps::ExampleTranslation() const
{
    const std::string entry = ExampleEntry();
    const std::size_t bar = entry.find('|');
    return bar == std::string::npos ? std::string() : entry.substr(bar + 1);
}

void CReciteSteps::StepWord()
{
    m_timers.KillTimer(kTimerWord);
    const ReciteSettings& s = m_wordSettings;
    m_speech.SetEnglishVoice(s.nVoiceType);
    const double d = m_speech.GetDuration(m_currentWord.strWord) + 0.5;
    const bool bExample = !ExampleEntry().empty();
    // With nWordTimes 3 the counter goes 2, 1, 0, so the word is spoken three times, each 1 s
    // apart beyond its duration. A count of 0 or 1 still speaks it once.
    if (--m_nRepeatCounter > 0) {
        After(kTimerWord, d + 1.0);
    } else if (s.nSpeechSpell) {
        m_nRepeatCounter = s.nSpellTimes;
        After(kTimerSpell, d);
    } else if (s.nSpeechExplain && m_speech.HasChineseVoice()) {
        m_nRepeatCounter = s.nExplainTimes;
        After(kTimerExplain, d);
    } else if (s.nSpeechExample && bExample && m_speech.HasEnglishVoice()) {
        m_nRepeatCounter = s.nExampleTimes;
        After(kTimerExample, d);
    } else if (s.nSpeechExampleExplain && bExample && m_speech.HasChineseVoice()) {
        m_nRepeatCounter = s.nExampleExplainTimes;
        After(kTimerExampleExplain, d);
    } else {
        After(kTimerNextItem, d);
    }
    m_speech.Speak(m_currentWord.strWord);
}

void CReciteSteps::StepSpell()
{
    m_timers.KillTimer(kTimerSpell);
    const std::string& word = m_currentWord.strWord;
    if (m_nLetterPosition < static_cast<int>(word.size())) {
        const std::string letter(1, word[m_nLetterPosition]);
        m_bSpelling = true;
        // The position moves past the letter before it is spoken, so OnSpeechEvent finds the
        // letter's index at position minus one.
        ++m_nLetterPosition;
        After(kTimerSpell, m_speech.GetDuration(letter) + 0.1);
        // A blank, such as the space in "ice cream", takes its turn but is not spoken.
        if (!IsBlank(letter[0]))
            m_speech.Speak(letter);
        return;
    }
    const ReciteSettings& s = m_wordSettings;
    const bool bExample = !ExampleEntry().empty();
    m_bSpelling = false;
    m_nLetterPosition = 0;
    if (--m_nRepeatCounter > 0) {
        After(kTimerSpell, kSpellRoundPause);
    } else if (s.nSpeechExplain) {
        m_nRepeatCounter = s.nExplainTimes;
        After(kTimerExplain, kSpellRoundPause);
    } else if (s.nSpeechExample && bExample) {
        m_nRepeatCounter = s.nExampleTimes;
        After(kTimerExample, kSpellRoundPause);
    } else if (s.nSpeechExampleExplain && bExample) {
        m_nRepeatCounter = s.nExampleExplainTimes;
        After(kTimerExampleExplain, kSpellRoundPause);
    } else {
        After(kTimerNextItem, kSpellRoundPause);
    }
}

void CReciteSteps::StepExplain()
{
    m_timers.KillTimer(kTimerExplain);
    const ReciteSettings& s = m_wordSettings;
    m_speech.SetChineseVoice(s.nVoiceType);
    const double d = m_speech.GetDuration(m_currentWord.strExplain) + 2.0;
    const bool bExample = !ExampleEntry().empty();
    if (--m_nRepeatCounter > 0) {
        After(kTimerExplain, d);
    } else if (s.nSpeechExample && bExample) {
        m_nRepeatCounter = s.nExampleTimes;
        After(kTimerExample, d);
    } else if (s.nSpeechExampleExplain && bExample) {
        m_nRepeatCounter = s.nExampleExplainTimes;
        After(kTimerExampleExplain, d);
    } else {
        After(kTimerNextItem, d);
    }
    m_speech.Speak2(m_currentWord.strExplain);
}

void CReciteSteps::StepExample()
{
    m_timers.KillTimer(kTimerExample);
    const ReciteSettings& s = m_wordSettings;
    m_speech.SetEnglishVoice(s.nVoiceType);
    const std::string sentence = ExampleEnglish();
    m_display.SetTexts(sentence, "", "");
    const double d = m_speech.GetDuration(sentence) + 2.0;
    if (--m_nRepeatCounter > 0) {
        After(kTimerExample, d);
    } else if (s.nSpeechExampleExplain) {
        m_nRepeatCounter = s.nExampleExplainTimes;
        After(kTimerExampleExplain, d);
    } else {
        After(kTimerNextItem, d);
    }
    m_speech.Speak2(sentence);
}

void CReciteSteps::StepExampleExplain()
{
    m_timers.KillTimer(kTimerExampleExplain);
    m_speech.SetChineseVoice(m_wordSettings.nVoiceType);
    const std::string translation = ExampleTranslation();
    m_display.SetTexts("", "", translation);
    const double d = m_speech.GetDuration(translation) + 2.0;
    After(--m_nRepeatCounter > 0 ? kTimerExampleExplain : kTimerNextItem, d);
    m_speech.Speak2(translation);
}

void CReciteSteps::StepLineEnglish()
{
    m_timers.KillTimer(kTimerLineEnglish);
    const ReciteSpokenSettings& s = m_spokenSettings;
    m_speech.SetEnglishVoice(m_currentLine.nSex);
    m_display.SetTexts(m_currentLine.strEnglish, "", "");
    const double d = m_speech.GetDuration(m_currentLine.strEnglish) + 1.0;
    if (--m_nRepeatCounter > 0) {
        After(kTimerLineEnglish, d);
    } else if (s.nSpeechSpokenChinese && m_speech.HasChineseVoice()) {
        m_nRepeatCounter = s.nSpeechSpokenChineseTimes;
        After(kTimerLineChinese, d);
    } else {
        After(kTimerNextItem, d);
    }
    m_speech.Speak2(m_currentLine.strEnglish);
}

void CReciteSteps::StepLineChinese()
{
    m_timers.KillTimer(kTimerLineChinese);
    m_speech.SetChineseVoice(m_currentLine.nSex);
    m_display.SetTexts("", "", m_currentLine.strChinese);
    const double d = m_speech.GetDuration(m_currentLine.strChinese) + 2.0;
    After(--m_nRepeatCounter > 0 ? kTimerLineChinese : kTimerNextItem, d);
    m_speech.Speak2(m_currentLine.strChinese);
}

void CReciteSteps::OnSpeechEvent()
{
    constexpr int kWordBoundary = 5;
    // Reads until no event is left, so one notification can colour several words.
    while (m_speech.GetEvent()) {
        if (m_speech.GetEventValue() != kWordBoundary || !m_speech.GetStatus())
            continue;
        int nStart = m_speech.GetStatusStartValue();
        int nEnd = m_speech.GetStatusEndValue();
        // While spelling, each letter is spoken alone and its range starts at 0. Adding the
        // position minus one places it in the word: 't' of "cat" at position 3 maps 0 to 2.
        if (m_bSpelling) {
            nStart += m_nLetterPosition - 1;
            nEnd += m_nLetterPosition - 1;
        }
        // The voice type lets the display move a Chinese range past the English line.
        m_display.SetSpokenRange(nStart, nEnd, m_speech.GetVoiceType());
    }
}
