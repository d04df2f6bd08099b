/*
 * Wraps one engine voice. It can speak text aloud through the shared CSpeechPlayer or render it
 * into a WAV file. Speak turns the text into markup and splits it into pieces, then enqueues them
 * as a CUtterance tagged with this voice's event queue. Stop and the destructor purge the player
 * by that queue's pointer. SaveAsWav renders the whole text in a single engine run and writes the
 * samples out. GetEvent and GetStatus read the same event queue.
 */
#include "controls/voxtrel/speechvoice.h"

#include "common/audio/wavefile.h"
#include "controls/voxtrel/espeakengine.h"
#include "controls/voxtrel/speechprep.h"
#include "controls/voxtrel/voicetokens.h"
#include "platform/fileio.h"

#include <vector>

namespace {

// Pieces of this many characters are made one after the other while playing.
constexpr std::size_t kPieceChars = 400;

CSpeechText MarkupFor(const CSpeechText& text, BOOL bIsXml)
{
    return bIsXml ? PrepareXmlMarkup(text) : PreparePlainMarkup(text);
}

}  // namespace

// The event queue is shared with every utterance this voice creates; its pointer is what Purge
// uses to find this voice's work.
CSpeechVoice::CSpeechVoice() : m_pEvents(std::make_shared<CVoiceEventQueue>()) {}

CSpeechVoice::~CSpeechVoice()
{
    CSpeechPlayer::Instance().Purge(m_pEvents.get());
}

BOOL CSpeechVoice::SelectByName(const std::string& strName)
{
    if (strName.empty())
        return FALSE;
    // A failed lookup leaves the previously selected voice in place.
    const SpeechVoiceToken* pToken = FindVoiceTokenByName(InstalledVoiceTokens(), strName);
    if (!pToken)
        return FALSE;
    m_strEspeakVoice = pToken->strEspeakVoice;
    return TRUE;
}

BOOL CSpeechVoice::Speak(const CSpeechText& text, BOOL bIsXml, BOOL bSync, BOOL bInterrupt)
{
    if (!CEspeakEngine::Instance().IsAvailable())
        return FALSE;
    // m_bIdle is set to 0 by every Speak and back to 1 only by Stop or an interrupt, so the purge
    // depends on those calls and not on the speech having ended.
    if (bInterrupt && !m_bIdle) {
        CSpeechPlayer::Instance().Purge(m_pEvents.get());
        m_bIdle = 1;
    }
    m_bIdle = 0;
    auto pUtterance = std::make_shared<CUtterance>(m_pEvents, SplitForSynthesis(MarkupFor(text, bIsXml), kPieceChars),
                                                   bIsXml != FALSE, m_strEspeakVoice,
                                                   CEspeakEngine::WordsPerMinute(m_nRate));
    CSpeechPlayer::Instance().Enqueue(pUtterance);
    if (bSync)
        return pUtterance->WaitFinished(CEspeakEngine::kWaitMs) ? TRUE : FALSE;
    return TRUE;
}

BOOL CSpeechVoice::Stop()
{
    if (!CEspeakEngine::Instance().IsAvailable())
        return FALSE;
    CSpeechPlayer::Instance().Purge(m_pEvents.get());
    m_bIdle = 1;
    return TRUE;
}

BOOL CSpeechVoice::SaveAsWav(const CSpeechText& text, const std::string& strFile, BOOL bIsXml)
{
    if (strFile.empty() || strFile.size() > kMaxWavName)
        return FALSE;
    m_strWavFile = strFile;

    struct Result {
        std::atomic<bool> bCancelled{false};
        std::vector<std::int16_t> samples;
        bool bOk = false;
    };
    // Result is held through a shared_ptr that the lambda copies, so it stays alive even if Run
    // returns before the lambda is done with it.
    auto pResult = std::make_shared<Result>();
    // A file ends with the pause that ends a sentence, as the synthesiser's own files do.
    SynthRequest request{MarkupFor(text, bIsXml).Text(), bIsXml != FALSE, m_strEspeakVoice,
                         CEspeakEngine::WordsPerMinute(m_nRate), true};
    const bool bDone = CEspeakEngine::Instance().Run([pResult, request = std::move(request)] {
        pResult->bOk = CEspeakEngine::Instance().Synthesize(
            request, [&](const std::int16_t* pSamples, int nCount, const std::vector<SynthEvent>&) {
                pResult->samples.insert(pResult->samples.end(), pSamples, pSamples + nCount);
                return !pResult->bCancelled.load();
            });
    });
    if (!bDone) {
        // Setting the flag makes the sample callback return false at its next chunk, so the engine
        // run stops adding samples.
        pResult->bCancelled = true;
        return FALSE;
    }
    if (!pResult->bOk)
        return FALSE;

    // With mono 16-bit audio each sample is 2 bytes, so the block align is 2 and the byte rate is
    // twice the sample rate.
    WAVEFORMATEX format{WAVE_FORMAT_PCM, 1, CEspeakEngine::kSampleRate, CEspeakEngine::kSampleRate * 2, 2, 16, 0};
    CWaveFile file;
    if (!file.AllocateFormat() || !file.SetFormat(&format) || !file.Create(strFile))
        return FALSE;
    // The size is in bytes: 1000 samples write 2000 bytes.
    const BOOL bWritten = file.Write(pResult->samples.data(), DWORD(pResult->samples.size() * sizeof(std::int16_t)));
    const BOOL bClosed = file.Close();
    // Close is called even if Write failed, and both must succeed.
    return bWritten && bClosed ? TRUE : FALSE;
}

BOOL CSpeechVoice::GetEvent(int& nId)
{
    SpeechEvent event;
    if (!m_pEvents->Pop(event)) {
        // An empty queue reports id 0 along with FALSE.
        nId = 0;
        return FALSE;
    }
    nId = event.nId;
    return TRUE;
}

BOOL CSpeechVoice::GetStatus(int& nStart, int& nEnd)
{
    m_pEvents->GetStatus(nStart, nEnd);
    return TRUE;
}

void CSpeechVoice::SetNotifyWindow(HWND hWnd)
{
    m_pEvents->SetNotifyWindow(hWnd);
}
