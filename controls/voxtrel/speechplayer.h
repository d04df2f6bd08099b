#pragma once

// Speaking out loud: texts are synthesised a few seconds ahead of the listener and
// played through the default audio output, and the synthesiser's events are handed
// to the voice that spoke as playback reaches them, so that a page's highlighting
// follows the voice. Without an audio device the samples are consumed at the speed
// they would play, so speaking still takes its time and ends with its end event.
//
// One player serves the process; it runs on its own thread.

#include "common/wrappers/voxtrelctrl.h"
#include "controls/voxtrel/speechtext.h"
#include "platform/types.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// Event numbers as the pages know them.
enum SpeechEventId : int {
    SPEI_START_INPUT_STREAM = 1,
    SPEI_END_INPUT_STREAM = 2,
    SPEI_VOICE_CHANGE = 3,
    SPEI_TTS_BOOKMARK = 4,
    SPEI_WORD_BOUNDARY = 5,
    SPEI_PHONEME = 6,
    SPEI_SENTENCE_BOUNDARY = 7,
};

struct SpeechEvent {
    int nId = 0;
    int nStart = 0;  // 0-based UTF-16 position in the caller's text
    int nEnd = 0;    // one past the end
};

// The events of one voice, waiting for the host to fetch them. Every push posts
// WM_SPEECH_EVENT (wParam 0, lParam 0) to the notify window. Any thread.
class CVoiceEventQueue {
public:
    void SetNotifyWindow(HWND hWnd);
    void Push(const SpeechEvent& event);
    bool Pop(SpeechEvent& event);
    // The range of the last word that playback reached.
    void GetStatus(int& nStart, int& nEnd) const;

private:
    mutable std::mutex m_mutex;
    std::deque<SpeechEvent> m_events;
    HWND m_hNotify = 0;
    int m_nWordStart = 0;
    int m_nWordEnd = 0;
};

// One text being spoken: filled by the synthesiser, drained by the player.
class CUtterance {
public:
    CUtterance(std::shared_ptr<CVoiceEventQueue> pQueue, std::vector<CSpeechText> pieces, bool bSsml,
               std::string strVoice, int nWordsPerMinute);

    const CVoiceEventQueue* Owner() const { return m_pQueue.get(); }
    void Cancel();
    bool IsCancelled() const;
    // Waits until the text has been played to its end or cancelled; false when
    // nothing moved for `nStallMs` in a row.
    bool WaitFinished(int nStallMs);

private:
    friend class CSpeechPlayer;
    struct TimedEvent {
        std::int64_t nAtSample;
        SpeechEvent event;
    };

    void SynthesizeNextPiece();  // on the synthesiser's thread
    void Finish();

    std::shared_ptr<CVoiceEventQueue> m_pQueue;
    std::vector<CSpeechText> m_pieces;
    bool m_bSsml;
    std::string m_strVoice;
    int m_nWordsPerMinute;

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::size_t m_nNextPiece = 0;
    bool m_bSynthInFlight = false;
    bool m_bCancelled = false;
    bool m_bFinished = false;
    bool m_bStarted = false;
    std::deque<std::int16_t> m_samples;  // made but not yet played
    std::int64_t m_nSynthSamples = 0;    // made so far
    std::int64_t m_nPlayedSamples = 0;
    std::deque<TimedEvent> m_events;     // in sample order
};

class CSpeechPlayer {
public:
    static CSpeechPlayer& Instance();

    void Enqueue(std::shared_ptr<CUtterance> pUtterance);
    // Cancels every utterance of the queue's voice, the one playing included.
    void Purge(const CVoiceEventQueue* pOwner);
    // True while any utterance waits or plays.
    bool IsBusy() const;

private:
    CSpeechPlayer();
    struct Impl;
    std::shared_ptr<Impl> m_pImpl;
};
