#pragma once

// One of the engine's four voices: an installed voice chosen by name, its rate, its
// queue of events, and speaking either out loud or into a WAV file.

#include "controls/voxtrel/speechplayer.h"
#include "controls/voxtrel/speechtext.h"
#include "platform/types.h"

#include <memory>
#include <string>

class CSpeechVoice {
public:
    // The longest WAV file name taken, in bytes; longer ones are refused.
    static constexpr std::size_t kMaxWavName = 255;

    CSpeechVoice();
    ~CSpeechVoice();
    CSpeechVoice(const CSpeechVoice&) = delete;
    CSpeechVoice& operator=(const CSpeechVoice&) = delete;

    // FALSE for an empty name or one no installed voice has.
    BOOL SelectByName(const std::string& strName);
    // Speaks the prepared text; with bSync the call returns after it was heard (or
    // after nothing moved for the engine's wait). FALSE when the engine is missing.
    BOOL Speak(const CSpeechText& text, BOOL bIsXml, BOOL bSync, BOOL bInterrupt);
    BOOL Stop();
    // PCM 22050 Hz, 16-bit, mono with an 18-byte format chunk. FALSE when the file
    // cannot be written, the name is too long, or the engine does not finish in time.
    BOOL SaveAsWav(const CSpeechText& text, const std::string& strFile, BOOL bIsXml);
    BOOL GetEvent(int& nId);
    BOOL GetStatus(int& nStart, int& nEnd);
    void SetNotifyWindow(HWND hWnd);

    long GetRate() const { return m_nRate; }
    void SetRate(long nRate) { m_nRate = nRate; }
    const std::string& GetSelectedVoice() const { return m_strEspeakVoice; }

private:
    long m_nRate = -2;
    std::string m_strEspeakVoice;  // empty until a name is selected
    int m_bIdle = 1;
    std::string m_strWavFile;
    std::shared_ptr<CVoiceEventQueue> m_pEvents;
};
