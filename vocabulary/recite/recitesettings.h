#pragma once

// The two records of section "Recite" of the main settings file: how words are
// recited and how dialogue lines are recited.

#include <string>

struct ReciteSettings {
    int nShowPronunciation = 1;
    int nShowExplain = 1;
    int nShowExample = 1;
    int nShowExampleExplain = 1;
    int nSpeechSpell = 1;
    int nSpeechExplain = 1;
    int nSpeechExample = 1;
    int nSpeechExampleExplain = 1;
    int nWordTimes = 3;
    int nSpellTimes = 1;
    int nExplainTimes = 1;
    int nExampleTimes = 2;
    int nExampleExplainTimes = 1;
    int nVoiceType = 0;  // 0 male, 1 female

    void Read(const std::string& strIniPath);
    void Write(const std::string& strIniPath) const;
};

struct ReciteSpokenSettings {
    int nSpeechSpokenChinese = 0;
    int nSpeechSpokenEnglishTimes = 3;
    int nSpeechSpokenChineseTimes = 1;

    void Read(const std::string& strIniPath);
    void Write(const std::string& strIniPath) const;
};
