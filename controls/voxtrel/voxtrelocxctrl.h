#pragma once

// Voxtrel, the text-to-speech control: every page and dialog of the program speaks
// through its dispatch interface. It answers by return values and by posting
// WM_SPEECH_EVENT to the window named with SetNotifyWindowMessage; the window then
// drains the events with GetEvent, GetEventValue and, for words, GetStatus.

#include "controls/voxtrel/speechengine.h"
#include "controls/voxtrel/voxtrelapp.h"
#include "platform/dispatch.h"
#include "platform/window.h"

#include <memory>
#include <string>

class CVidrona;

class CVoxtrelOcxCtrl : public Window, public DispatchObject<CVoxtrelOcxCtrl> {
    Q_OBJECT

public:
    static constexpr const char* kClsid = "{C0E258A3-69B5-4194-8F8D-92E0B3CDD7C2}";
    static constexpr const char* kProgId = "VOXTREL.VoxtrelOcxCtrl.1";

    // `strAppFolder`: the folder of the host program, whose settings are read.
    CVoxtrelOcxCtrl(const std::string& strAppFolder, QWidget* pParent);
    ~CVoxtrelOcxCtrl() override;

    static const DispatchTable<CVoxtrelOcxCtrl>& GetDispatchTable();

    // The dispatch methods, in dispatch id order.
    void Init();
    bool Speak(const std::string& strText, bool bIsXml, bool bSync, bool bBreak);
    bool Speak2(const std::string& strText, bool bIsXml, bool bSync, bool bBreak);
    bool Stop();
    double GetDuration(const std::string& strText);
    bool SetRate(std::int32_t nRate);
    void SetEnglishVoice(std::int32_t nType);
    void SetChineseVoice(std::int32_t nType);
    void SetEnglishMaleVoice();
    void SetEnglishFemaleVoice();
    void SetChineseMaleVoice();
    void SetChineseFemaleVoice();
    bool HasEnglishMaleVoice();
    bool HasEnglishFemaleVoice();
    bool HasChineseMaleVoice();
    bool HasChineseFemaleVoice();
    bool HasEnglishVoice();
    bool HasChineseVoice();
    std::int32_t GetVoiceType();
    bool SaveAsWav(const std::string& strText, const std::string& strFile, bool bIsXml);
    bool SetNotifyWindowMessage(std::uint32_t hWnd);
    bool GetEvent();
    std::int32_t GetEventValue();
    bool GetStatus();
    std::int32_t GetStatusStartValue();
    std::int32_t GetStatusEndValue();
    std::string GetCurrentVoice();
    void SetVoice(const std::string& strVoice);
    void SetSpokenInfo(const std::string& strBook, const std::string& strLesson, std::int32_t nIndex);
    void SetAudioVolume(std::int32_t lVolume);
    std::int32_t GetAudioVolume();
    void Set();

    // The real-person recording of a text under the chosen pronunciation's folder;
    // empty when the text gives no usable name.
    std::string RecordingPath(const std::string& strText) const;
    // A control placed in an HTML page writes WAV files only inside the program's
    // own folders; the program's windows may write anywhere.
    bool IsWavPathAllowed(const std::string& strFile) const;

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    BOOL OpenRecording();
    BOOL CloseRecording();
    bool IsHostedInPage() const;
    std::string CurrentName(CSpeechEngine::VoiceIndex index) const { return m_engine.GetVoiceName(index); }

    CVoxtrelApp m_app;
    CSpeechEngine m_engine;
    std::string m_strRecordingPath;
    std::string m_strRecordingText;  // the text whose recording is open
    int m_nEventId = 0;
    int m_nWordStart = 0;
    int m_nWordEnd = 0;
    std::unique_ptr<CVidrona> m_pRecording;
};
