/*
 * Forwards each speech call to the wrapped control; with no control, the queries answer FALSE and
 * the voice setters do nothing, so an export without speech still runs to its end.
 */
#include "common/audio/exportspeech.h"

#include "common/wrappers/voxtrelctrl.h"

BOOL CVoxtrelExportSpeech::HasEnglishVoice()
{
    return m_pSpeech ? m_pSpeech->HasEnglishVoice() : FALSE;
}

BOOL CVoxtrelExportSpeech::HasChineseVoice()
{
    return m_pSpeech ? m_pSpeech->HasChineseVoice() : FALSE;
}

void CVoxtrelExportSpeech::SetEnglishVoice(int nVoice)
{
    if (m_pSpeech)
        m_pSpeech->SetEnglishVoice(nVoice);
}

void CVoxtrelExportSpeech::SetChineseVoice(int nVoice)
{
    if (m_pSpeech)
        m_pSpeech->SetChineseVoice(nVoice);
}

BOOL CVoxtrelExportSpeech::SaveAsWav(const std::string& strText, const std::string& strFile)
{
    return m_pSpeech ? m_pSpeech->SaveAsWav(strText, strFile, FALSE) : FALSE;
}
