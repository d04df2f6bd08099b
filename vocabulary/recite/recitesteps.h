#pragma once

// The recitation itself: which item is shown, which step comes next and when. Every
// step arms the one-shot timer of the following step for the spoken text's duration
// plus a pause, then starts speaking; the window only forwards its timers, buttons
// and speech events here.

#include "common/lessons/spokenlesson.h"
#include "common/lessons/wordinfo.h"
#include "vocabulary/recite/recitesettings.h"
#include "vocabulary/recite/recitespeech.h"

#include <functional>

enum ReciteTimer : unsigned {
    kTimerNextItem = 1000,
    kTimerWord = 1101,
    kTimerSpell = 1102,
    kTimerExplain = 1103,
    kTimerExample = 1104,
    kTimerExampleExplain = 1105,
    kTimerLineEnglish = 1201,
    kTimerLineChinese = 1202,
};

class CReciteSteps {
public:
    // Looks a lesson word up in the dictionary: the entry when it is that word,
    // otherwise an empty record (no example).
    using LookupFn = std::function<WordInfo(const std::string& strWord)>;

    CReciteSteps(IReciteSpeech& speech, IReciteTimers& timers, IReciteDisplay& display, LookupFn lookup);

    int m_nMode = 0;  // 0 words, 1 dialogue lines
    int m_nCurrentNumber = 1;
    WordInfoMap m_words;
    WordInfo m_currentWord;
    SpokenLessonItemMap m_lines;
    SpokenLessonItem m_currentLine;
    int m_nLetterPosition = 0;
    int m_nRepeatCounter = 1;
    bool m_bSpelling = false;
    ReciteSettings m_wordSettings;
    ReciteSpokenSettings m_spokenSettings;

    void ShowItem();
    void Stop();
    // Play starts the current item from its first step; pause leaves no timer pending.
    void Play() { Stop(); ShowItem(); }
    void Pause() { Stop(); }
    void Previous();
    void Next();
    // A timer of the table fired; false for ids that are not the recitation's.
    bool OnTimer(unsigned nID);
    // Drains the speech events, colouring each word boundary.
    void OnSpeechEvent();

    static const unsigned kAllTimers[8];

private:
    void ShowWord();
    void ShowLine();
    void StepWord();
    void StepSpell();
    void StepExplain();
    void StepExample();
    void StepExampleExplain();
    void StepLineEnglish();
    void StepLineChinese();
    // Arms `nID` after `dSeconds`, cut to whole milliseconds.
    void After(unsigned nID, double dSeconds);
    std::string ExampleEntry() const;
    std::string ExampleEnglish() const;
    std::string ExampleTranslation() const;

    IReciteSpeech& m_speech;
    IReciteTimers& m_timers;
    IReciteDisplay& m_display;
    LookupFn m_lookup;
};
