#pragma once

// The one synthesiser of the process. espeak-ng is a single global engine, so
// every use of it runs on one worker thread, one job after the other; callers hand
// in jobs and wait for them with a bound. The worker starts with the first job and
// lives as long as the process.

#include "controls/voxtrel/voicetokens.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// What the synthesiser reports beside the samples, in the text it was given.
struct SynthEvent {
    enum Kind { Word, Sentence, Mark, End };
    Kind kind = Word;
    int nTextPos = 0;   // 0-based code point of the synthesised text
    int nTextLen = 0;   // code points
    int nAudioMs = 0;   // from the start of this synthesis
    std::string strMark;  // a mark's name (UTF-8)
};

struct SynthRequest {
    std::u32string strText;
    bool bSsml = false;
    std::string strVoice;   // synthesiser voice, "gmw/en-US+f2"; empty: American English
    int nWordsPerMinute = 175;
    bool bEndPause = false;  // a sentence pause after the last word
};

class CEspeakEngine {
public:
    static constexpr int kSampleRate = 22050;  // 16-bit mono samples
    static constexpr int kWaitMs = 10000;       // no caller waits longer for the engine

    static CEspeakEngine& Instance();

    // False when the synthesiser or its data cannot be started; every job then fails.
    bool IsAvailable();

    // Receives the samples of a synthesis as they are made, with the events that
    // fall in them; returns false to stop the synthesis.
    using SampleSink = std::function<bool(const std::int16_t* pSamples, int nCount, const std::vector<SynthEvent>& events)>;

    // Runs `job` on the worker and waits up to `nWaitMs`; false when it did not end in
    // time (it may still run later: it must own what it touches) or the engine is
    // unavailable.
    bool Run(std::function<void()> job, int nWaitMs = kWaitMs);
    // Queues `job` and returns at once.
    void Post(std::function<void()> job);

    // Worker thread only: synthesises `request` into `sink`; false when the
    // synthesiser refused the text or the voice.
    bool Synthesize(const SynthRequest& request, const SampleSink& sink);

    // The installed voices; empty when the engine is unavailable.
    std::vector<EspeakVoiceInfo> ListVoices();

    // Synthesiser speed for a rate from -10 (a third as fast) to 10 (three times as fast).
    static int WordsPerMinute(long nRate);

private:
    CEspeakEngine();
    struct Impl;
    std::shared_ptr<Impl> m_pImpl;
};
