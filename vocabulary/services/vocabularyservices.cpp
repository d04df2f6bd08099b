/*
 * Implements the speaker over the text-to-speech control and the process-wide services. Each
 * CVoxtrelSpeaker call does nothing when it has no control. Otherwise it forwards the call,
 * speaking with the flags FALSE, FALSE, TRUE, or it gets and sets the current voice through
 * dispatch ids 27 and 28. Vocabulary keeps one function-local static set of services.
 * VocabularySpeaker hands out the speaker stored there, or a silent one.
 */
#include "vocabulary/services/vocabularyservices.h"

#include "common/wrappers/voxtrelctrl.h"

namespace {

// Used when the services hold no speaker: every call does nothing, and the current voice is an
// empty string.
class CSilentSpeaker : public CWordSpeaker {
public:
    void Speak(const std::string&) override {}
    void Speak2(const std::string&) override {}
    void SetEnglishVoice(int) override {}
    void SetEnglishMaleVoice() override {}
    std::string GetCurrentVoice() override { return {}; }
    void SetVoice(const std::string&) override {}
};

}  // namespace

void CVoxtrelSpeaker::Speak(const std::string& strText)
{
    if (m_pSpeech)
        m_pSpeech->Speak(strText, FALSE, FALSE, TRUE);
}

void CVoxtrelSpeaker::Speak2(const std::string& strText)
{
    if (m_pSpeech)
        m_pSpeech->Speak2(strText, FALSE, FALSE, TRUE);
}

void CVoxtrelSpeaker::SetEnglishVoice(int nVoice)
{
    if (m_pSpeech)
        m_pSpeech->SetEnglishVoice(nVoice);
}

void CVoxtrelSpeaker::SetEnglishMaleVoice()
{
    if (m_pSpeech)
        m_pSpeech->SetEnglishMaleVoice();
}

std::string CVoxtrelSpeaker::GetCurrentVoice()
{
    std::string strVoice;
    if (m_pSpeech)
        m_pSpeech->InvokeHelper(27, DISPATCH_METHOD, VT_BSTR, &strVoice, {});
    return strVoice;
}

void CVoxtrelSpeaker::SetVoice(const std::string& strVoice)
{
    if (m_pSpeech)
        m_pSpeech->InvokeHelper(28, DISPATCH_METHOD, VT_EMPTY, nullptr, {VT_BSTR}, strVoice);
}

VocabularyServices& Vocabulary()
{
    static VocabularyServices services;
    return services;
}

CWordSpeaker& VocabularySpeaker()
{
    static CSilentSpeaker silent;
    CWordSpeaker* pSpeaker = Vocabulary().pSpeaker.get();
    return pSpeaker ? *pSpeaker : silent;
}
