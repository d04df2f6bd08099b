#pragma once

// What the MP3 export asks of the text-to-speech control: the voices it has, and
// speaking a text into a WAV file. The export worker calls it from its own thread;
// the control's engine runs every synthesis on its one synthesiser thread, one after
// the other, so the worker and the pages never speak over each other.

#include "platform/types.h"

#include <string>

class CVoxtrelCtrl;

class CExportSpeech {
public:
    virtual ~CExportSpeech() = default;
    virtual BOOL HasEnglishVoice() = 0;
    virtual BOOL HasChineseVoice() = 0;
    // nVoice: 0 male, 1 female.
    virtual void SetEnglishVoice(int nVoice) = 0;
    virtual void SetChineseVoice(int nVoice) = 0;
    // Plain text into a WAV file (GBK path); FALSE when nothing was written.
    virtual BOOL SaveAsWav(const std::string& strText, const std::string& strFile) = 0;
};

// The program's text-to-speech control, by dispatch id.
class CVoxtrelExportSpeech : public CExportSpeech {
public:
    explicit CVoxtrelExportSpeech(CVoxtrelCtrl* pSpeech) : m_pSpeech(pSpeech) {}
    BOOL HasEnglishVoice() override;
    BOOL HasChineseVoice() override;
    void SetEnglishVoice(int nVoice) override;
    void SetChineseVoice(int nVoice) override;
    BOOL SaveAsWav(const std::string& strText, const std::string& strFile) override;

private:
    CVoxtrelCtrl* m_pSpeech;
};
