#pragma once

// What a module page asks of the text-to-speech control, so that its playback can be
// driven by the program's control or, in tests, by a stand-in on a virtual clock.

#include <string>

class CVoxtrelCtrl;

class IPageSpeech {
public:
    virtual ~IPageSpeech() = default;

    virtual void SetEnglishVoice(int nSex) = 0;  // 0 male, any other value female
    virtual void SetChineseVoice(int nSex) = 0;
    virtual bool HasChineseVoice() = 0;
    virtual double GetDuration(const std::string& strText) = 0;  // seconds
    virtual void Speak2(const std::string& strText) = 0;         // interrupts what is spoken
    virtual void Stop() = 0;
    virtual void SetSpokenInfo(const std::string& strBook, const std::string& strLesson, int nLine) = 0;
    virtual void SetNotifyWindow(unsigned long hWnd) = 0;

    // Speech events: fetch one (false when none waits), then its kind and, for a word
    // boundary, the range being spoken in characters of the text.
    enum { kEventFinished = 2, kEventWordBoundary = 5 };
    virtual bool GetEvent() = 0;
    virtual int GetEventValue() = 0;
    virtual bool GetSpeechRange(int& nStart, int& nEnd) = 0;
};

// The program's one control; a page without one speaks nothing.
class CVoxtrelPageSpeech : public IPageSpeech {
public:
    explicit CVoxtrelPageSpeech(CVoxtrelCtrl* pCtrl) : m_pCtrl(pCtrl) {}

    void SetEnglishVoice(int nSex) override;
    void SetChineseVoice(int nSex) override;
    bool HasChineseVoice() override;
    double GetDuration(const std::string& strText) override;
    void Speak2(const std::string& strText) override;
    void Stop() override;
    void SetSpokenInfo(const std::string& strBook, const std::string& strLesson, int nLine) override;
    void SetNotifyWindow(unsigned long hWnd) override;
    bool GetEvent() override;
    int GetEventValue() override;
    bool GetSpeechRange(int& nStart, int& nEnd) override;

private:
    CVoxtrelCtrl* m_pCtrl;
};

// Window timers as the pages use them: periodic until killed; setting a running id
// again restarts it with the new period.
class IPageTimers {
public:
    virtual ~IPageTimers() = default;
    virtual void StartTimer(unsigned nID, unsigned nElapse) = 0;
    virtual void StopTimer(unsigned nID) = 0;
};
