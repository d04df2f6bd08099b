/*
 * Forwards each page speech call to the control when one was given. With a null control, the
 * setters do nothing and the queries answer false or zero.
 */
#include "modules/common/pagespeech.h"

#include "common/wrappers/voxtrelctrl.h"

void CVoxtrelPageSpeech::SetEnglishVoice(int nSex)
{
    if (!m_pCtrl)
        return;
    // Zero picks the male voice; any other value picks the female one.
    if (nSex == 0)
        m_pCtrl->SetEnglishMaleVoice();
    else
        m_pCtrl->SetEnglishFemaleVoice();
}

void CVoxtrelPageSpeech::SetChineseVoice(int nSex)
{
    if (!m_pCtrl)
        return;
    if (nSex == 0)
        m_pCtrl->SetChineseMaleVoice();
    else
        m_pCtrl->SetChineseFemaleVoice();
}

bool CVoxtrelPageSpeech::HasChineseVoice()
{
    return m_pCtrl && m_pCtrl->HasChineseVoice() != FALSE;
}

double CVoxtrelPageSpeech::GetDuration(const std::string& strText)
{
    return m_pCtrl ? m_pCtrl->GetDuration(strText) : 0.0;
}

void CVoxtrelPageSpeech::Speak2(const std::string& strText)
{
    if (m_pCtrl)
        m_pCtrl->Speak2(strText, FALSE, FALSE, TRUE);
}

void CVoxtrelPageSpeech::Stop()
{
    if (m_pCtrl)
        m_pCtrl->Stop();
}

void CVoxtrelPageSpeech::SetSpokenInfo(const std::string& strBook, const std::string& strLesson, int nLine)
{
    if (m_pCtrl)
        m_pCtrl->SetSpokenInfo(strBook, strLesson, nLine);
}

void CVoxtrelPageSpeech::SetNotifyWindow(unsigned long hWnd)
{
    // The window handle is narrowed to the DWORD the control takes.
    if (m_pCtrl)
        m_pCtrl->SetNotifyWindowMessage(static_cast<DWORD>(hWnd));
}

bool CVoxtrelPageSpeech::GetEvent()
{
    return m_pCtrl && m_pCtrl->GetEvent() != FALSE;
}

int CVoxtrelPageSpeech::GetEventValue()
{
    return m_pCtrl ? m_pCtrl->GetEventValue() : 0;
}

bool CVoxtrelPageSpeech::GetSpeechRange(int& nStart, int& nEnd)
{
    // Without a control, or when the status gives nothing, nStart and nEnd are left untouched and
    // false is returned.
    if (!m_pCtrl || !m_pCtrl->GetStatus())
        return false;
    nStart = m_pCtrl->GetStatusStartValue();
    nEnd = m_pCtrl->GetStatusEndValue();
    return true;
}
