/*
 * Adapts a CVoxtrelCtrl to the IReciteSpeech interface that the recitation uses. Each override
 * forwards to the control. CallBool and CallLong wrap control calls made by a numeric id that
 * return a bool or an int.
 */
#pragma once

// The program's text-to-speech control as the recitation uses it.

#include "vocabulary/recite/recitespeech.h"

class CVoxtrelCtrl;

class CVoxtrelReciteSpeech : public IReciteSpeech {
public:
    explicit CVoxtrelReciteSpeech(CVoxtrelCtrl& ctrl) : m_ctrl(ctrl) {}

    void SetEnglishVoice(int nVoice) override;
    void SetChineseVoice(int nVoice) override;
    double GetDuration(const std::string& strText) override;
    void Speak(const std::string& strText) override;
    void Speak2(const std::string& strText) override;
    void Stop() override;
    bool HasEnglishVoice() override;
    bool HasChineseVoice() override;
    bool GetEvent() override;
    int GetEventValue() override;
    bool GetStatus() override;
    int GetStatusStartValue() override;
    int GetStatusEndValue() override;
    int GetVoiceType() override;
    void SetNotifyWindow(unsigned long hWnd) override;

private:
    bool CallBool(long nID);
    int CallLong(long nID);

    // The control is held by reference, so it must outlive this adapter.
    CVoxtrelCtrl& m_ctrl;
};
