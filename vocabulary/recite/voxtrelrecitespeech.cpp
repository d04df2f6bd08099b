/*
 * Adapts the speech wrapper to IReciteSpeech. Calls the wrapper has methods for are forwarded, and
 * the rest are made by dispatch id through InvokeHelper. CallBool and CallLong run such an id as a
 * method with no arguments and return its result; GetEvent, for instance, goes through CallBool.
 */
#include "vocabulary/recite/voxtrelrecitespeech.h"

#include "common/wrappers/voxtrelctrl.h"

namespace {

// Dispatch ids of the members the wrapper has no method for.
enum : DISPID {
    kStop = 4,
    kSetChineseVoice = 8,
    kGetVoiceType = 19,
    kGetEvent = 22,
    kGetEventValue = 23,
    kGetStatus = 24,
    kGetStatusStartValue = 25,
    kGetStatusEndValue = 26,
};

}  // namespace

bool CVoxtrelReciteSpeech::CallBool(long nID)
{
    BOOL bResult = FALSE;
    m_ctrl.InvokeHelper(nID, DISPATCH_METHOD, VT_BOOL, &bResult, {});
    // A VT_BOOL true arrives as -1, so any nonzero value counts as true.
    return bResult != FALSE;
}

int CVoxtrelReciteSpeech::CallLong(long nID)
{
    LONG nResult = 0;
    m_ctrl.InvokeHelper(nID, DISPATCH_METHOD, VT_I4, &nResult, {});
    return nResult;
}

void CVoxtrelReciteSpeech::SetEnglishVoice(int nVoice) { m_ctrl.SetEnglishVoice(nVoice); }

void CVoxtrelReciteSpeech::SetChineseVoice(int nVoice)
{
    // Passes one VT_I4 argument and asks for no result.
    m_ctrl.InvokeHelper(kSetChineseVoice, DISPATCH_METHOD, VT_EMPTY, nullptr, {VT_I4}, nVoice);
}

double CVoxtrelReciteSpeech::GetDuration(const std::string& strText) { return m_ctrl.GetDuration(strText); }
void CVoxtrelReciteSpeech::Speak(const std::string& strText) { m_ctrl.Speak(strText, FALSE, FALSE, TRUE); }
void CVoxtrelReciteSpeech::Speak2(const std::string& strText) { m_ctrl.Speak2(strText, FALSE, FALSE, TRUE); }
// The call's result is discarded.
void CVoxtrelReciteSpeech::Stop() { CallBool(kStop); }
bool CVoxtrelReciteSpeech::HasEnglishVoice() { return m_ctrl.HasEnglishVoice() != FALSE; }
bool CVoxtrelReciteSpeech::HasChineseVoice() { return m_ctrl.HasChineseVoice() != FALSE; }
bool CVoxtrelReciteSpeech::GetEvent() { return CallBool(kGetEvent); }
int CVoxtrelReciteSpeech::GetEventValue() { return CallLong(kGetEventValue); }
bool CVoxtrelReciteSpeech::GetStatus() { return CallBool(kGetStatus); }
int CVoxtrelReciteSpeech::GetStatusStartValue() { return CallLong(kGetStatusStartValue); }
int CVoxtrelReciteSpeech::GetStatusEndValue() { return CallLong(kGetStatusEndValue); }
int CVoxtrelReciteSpeech::GetVoiceType() { return CallLong(kGetVoiceType); }
// The window handle is narrowed to DWORD for the wrapper.
void CVoxtrelReciteSpeech::SetNotifyWindow(unsigned long hWnd) { m_ctrl.SetNotifyWindowMessage(static_cast<DWORD>(hWnd)); }
