#pragma once

// The text-to-speech control Voxtrel, as the main window hosts it.

#include "common/wrappers/controlwrapper.h"
#include "platform/types.h"

// Sent by the control to its notification window: events are waiting.
inline constexpr UINT WM_SPEECH_EVENT = WM_APP;

class CVoxtrelCtrl : public CControlWrapper {
public:
    static constexpr const char* kClsid = "{C0E258A3-69B5-4194-8F8D-92E0B3CDD7C2}";
    static constexpr const char* kProgId = "VOXTREL.VoxtrelOcxCtrl.1";

    explicit CVoxtrelCtrl(QWidget* pParent = nullptr) : CControlWrapper(kClsid, pParent) {}

    BOOL Speak(const std::string& strText, BOOL bXml, BOOL bSync, BOOL bInterrupt);
    BOOL Speak2(const std::string& strText, BOOL bXml, BOOL bSync, BOOL bInterrupt);
    BOOL Stop();
    double GetDuration(const std::string& strText);  // seconds
    void SetEnglishVoice(LONG nVoice);
    void SetChineseVoice(LONG nVoice);
    void SetEnglishMaleVoice();
    void SetEnglishFemaleVoice();
    void SetChineseMaleVoice();
    void SetChineseFemaleVoice();
    BOOL HasEnglishVoice();
    BOOL HasChineseVoice();
    // Speaks the text into a WAV file (GBK path) with the current voice.
    BOOL SaveAsWav(const std::string& strText, const std::string& strFile, BOOL bXml);
    // Speech events go to window `hWnd` as WM_SPEECH_EVENT from then on.
    BOOL SetNotifyWindowMessage(DWORD hWnd);
    // Speech events: fetch the next one (FALSE when none waits), then read its kind
    // (2 speaking finished, 5 a word boundary) and the range being spoken, in
    // characters of the text passed to Speak2.
    BOOL GetEvent();
    LONG GetEventValue();
    BOOL GetStatus();
    LONG GetStatusStartValue();
    LONG GetStatusEndValue();
    // Names the dialogue line about to be spoken; ("", "", -1) clears it.
    void SetSpokenInfo(const std::string& strBook, const std::string& strLesson, LONG nLine);
};
