#pragma once

// What the recitation needs of the text-to-speech control, so that its steps can be
// driven by the program's control or, in tests, by a stand-in with fixed durations.

#include <string>

class IReciteSpeech {
public:
    virtual ~IReciteSpeech() = default;

    virtual void SetEnglishVoice(int nVoice) = 0;
    virtual void SetChineseVoice(int nVoice) = 0;
    virtual double GetDuration(const std::string& strText) = 0;  // seconds
    virtual void Speak(const std::string& strText) = 0;   // recording first, then the voice
    virtual void Speak2(const std::string& strText) = 0;  // the voice only
    virtual void Stop() = 0;
    virtual bool HasEnglishVoice() = 0;
    virtual bool HasChineseVoice() = 0;

    // Speech events: fetch one, then read its kind and, for a word boundary, the range.
    virtual bool GetEvent() = 0;
    virtual int GetEventValue() = 0;
    virtual bool GetStatus() = 0;
    virtual int GetStatusStartValue() = 0;
    virtual int GetStatusEndValue() = 0;
    virtual int GetVoiceType() = 0;  // 1 while a Chinese voice is current
    // Speech events go to this window from then on.
    virtual void SetNotifyWindow(unsigned long hWnd) = 0;
};

// One-shot timers of the window that runs the recitation.
class IReciteTimers {
public:
    virtual ~IReciteTimers() = default;
    virtual void StartTimer(unsigned nID, unsigned nElapse) = 0;  // replaces a pending one
    virtual void KillTimer(unsigned nID) = 0;
};

// The two-line text area.
class IReciteDisplay {
public:
    virtual ~IReciteDisplay() = default;
    virtual void SetTexts(const std::string& strEnglish, const std::string& strPhonetic, const std::string& strChinese) = 0;
    virtual void SetSpokenRange(int nStart, int nEnd, int nVoiceKind) = 0;
};
