/*
 * Runs every espeak-ng call on one detached worker thread that std::call_once starts at the first
 * use. The worker initialises espeak for synchronous output, reports through a shared future
 * whether that succeeded, and then runs queued jobs one at a time. Post only queues a job; Run
 * also waits for it with a bound. Synthesize runs on the worker and hands a SynthContext to espeak
 * as user data. Through it, the static Callback passes samples and converted events to the
 * caller's sink.
 */
#include "controls/voxtrel/espeakengine.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

struct CEspeakEngine::Impl {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;
    std::once_flag started;
    std::promise<bool> ready;
    // Shared, so any number of IsAvailable calls can wait on the single initialisation result.
    std::shared_future<bool> available = ready.get_future().share();
    // The voice last set in espeak, so that a repeated voice skips espeak_SetVoiceByName.
    std::string strLoadedVoice;

    void Start()
    {
        std::call_once(started, [this] {
            // The thread keeps a raw `this`; this works only because Instance never destroys the
            // engine.
            std::thread([this] { Loop(); }).detach();
        });
    }

    void Loop()
    {
        const int nRate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 200, nullptr, espeakINITIALIZE_DONT_EXIT);
        espeak_SetSynthCallback(&Impl::Callback);
        // espeak reports its sample rate, or an error; any value other than 22050 counts as
        // unavailable.
        ready.set_value(nRate == kSampleRate);
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex);
                // Jobs run outside the lock, so Post never blocks behind a synthesis in progress.
                wake.wait(lock, [this] { return !jobs.empty(); });
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            job();
        }
    }

    struct SynthContext {
        const SampleSink* pSink;
        bool bStopped = false;
    };

    static int Callback(short* pWav, int nSamples, espeak_EVENT* pEvents)
    {
        // The context comes from the last argument of espeak_Synth. Without it, synthesis simply
        // goes on.
        auto* pContext = pEvents ? static_cast<SynthContext*>(pEvents->user_data) : nullptr;
        if (!pContext)
            return 0;
        // The stop is sticky: once the sink has declined, every later block returns 1, which
        // aborts the synthesis, and the sink is not called again.
        if (pContext->bStopped)
            return 1;
        std::vector<SynthEvent> events;
        for (espeak_EVENT* e = pEvents; e->type != espeakEVENT_LIST_TERMINATED; ++e) {
            SynthEvent ev;
            // espeak positions start at 1: position 5 becomes 4, and 0 stays 0.
            ev.nTextPos = std::max(0, e->text_position - 1);
            ev.nTextLen = std::max(0, e->length);
            ev.nAudioMs = e->audio_position;
            switch (e->type) {
            case espeakEVENT_WORD:
                // A word of no characters now and then marks the end of a text.
                if (e->length <= 0)
                    continue;
                ev.kind = SynthEvent::Word;
                break;
            case espeakEVENT_SENTENCE: ev.kind = SynthEvent::Sentence; break;
            case espeakEVENT_MARK:
                ev.kind = SynthEvent::Mark;
                ev.strMark = e->id.name ? e->id.name : "";
                break;
            case espeakEVENT_MSG_TERMINATED: ev.kind = SynthEvent::End; break;
            default: continue;
            }
            events.push_back(std::move(ev));
        }
        // When pWav is null, the sink receives 0 samples but still gets the events.
        if (!(*pContext->pSink)(reinterpret_cast<const std::int16_t*>(pWav), pWav ? nSamples : 0, events))
            pContext->bStopped = true;
        return pContext->bStopped ? 1 : 0;
    }
};

CEspeakEngine::CEspeakEngine() : m_pImpl(std::make_shared<Impl>()) {}

CEspeakEngine& CEspeakEngine::Instance()
{
    // Never destroyed: its worker runs until the process ends.
    static CEspeakEngine* pEngine = new CEspeakEngine();
    return *pEngine;
}

bool CEspeakEngine::IsAvailable()
{
    m_pImpl->Start();
    // The first call may block for up to kWaitMs while the worker initialises; a timeout counts as
    // unavailable.
    return m_pImpl->available.wait_for(std::chrono::milliseconds(kWaitMs)) == std::future_status::ready
        && m_pImpl->available.get();
}

void CEspeakEngine::Post(std::function<void()> job)
{
    m_pImpl->Start();
    {
        std::lock_guard lock(m_pImpl->mutex);
        m_pImpl->jobs.push_back(std::move(job));
    }
    m_pImpl->wake.notify_one();
}

bool CEspeakEngine::Run(std::function<void()> job, int nWaitMs)
{
    if (!IsAvailable())
        return false;
    // The promise is shared with the job, so it outlives a caller that stopped waiting, and the
    // late set_value still has a target.
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    Post([job = std::move(job), done] {
        job();
        done->set_value();
    });
    return finished.wait_for(std::chrono::milliseconds(nWaitMs)) == std::future_status::ready;
}

bool CEspeakEngine::Synthesize(const SynthRequest& request, const SampleSink& sink)
{
    const std::string strVoice = request.strVoice.empty() ? std::string("gmw/en-US") : request.strVoice;
    if (strVoice != m_pImpl->strLoadedVoice) {
        if (espeak_SetVoiceByName(strVoice.c_str()) != EE_OK)
            return false;
        m_pImpl->strLoadedVoice = strVoice;
    }
    // The rate is set on every call, since it is not cached the way the voice is.
    espeak_SetParameter(espeakRATE, request.nWordsPerMinute, 0);
    // wchar_t is 32 bits here: positions come back in code points.
    static_assert(sizeof(wchar_t) == sizeof(char32_t));
    // Each char32_t becomes one wchar_t.
    std::wstring text(request.strText.begin(), request.strText.end());
    if (text.empty())
        text = L" ";
    Impl::SynthContext context{&sink};
    const unsigned flags = espeakCHARS_WCHAR | (request.bSsml ? espeakSSML : 0) | (request.bEndPause ? espeakENDPAUSE : 0);
    // The size counts the terminator: 5 characters give 24 bytes. With synchronous output, every
    // callback ends before espeak_Synth returns, so a context on the stack lasts long enough.
    const espeak_ERROR err = espeak_Synth(text.c_str(), (text.size() + 1) * sizeof(wchar_t), 0, POS_CHARACTER, 0,
                                          flags, nullptr, &context);
    return err == EE_OK;
}

std::vector<EspeakVoiceInfo> CEspeakEngine::ListVoices()
{
    // Owned jointly with the job, so a job that finishes after Run has timed out still writes into
    // live memory.
    auto pVoices = std::make_shared<std::vector<EspeakVoiceInfo>>();
    const bool bDone = Run([pVoices] {
        for (const espeak_VOICE** pp = espeak_ListVoices(nullptr); pp && *pp; ++pp) {
            const espeak_VOICE* v = *pp;
            EspeakVoiceInfo info;
            info.strName = v->name ? v->name : "";
            // languages: a priority byte, then the language, zero-terminated.
            info.strLanguage = v->languages && v->languages[0] ? v->languages + 1 : "";
            info.strIdentifier = v->identifier ? v->identifier : "";
            pVoices->push_back(std::move(info));
        }
    });
    return bDone ? *pVoices : std::vector<EspeakVoiceInfo>();
}

int CEspeakEngine::WordsPerMinute(long nRate)
{
    // The rate is clamped to -10..10, then 175 x 3^(rate/10) is taken and bounded to 80..450. A
    // rate of 0 gives 175, 5 gives 303 and -5 gives 101. A rate of 10 gives 525, capped at 450,
    // and -10 gives 58, raised to 80.
    const double dRate = std::clamp(nRate, -10L, 10L);
    return std::clamp(static_cast<int>(std::lround(175.0 * std::pow(3.0, dRate / 10.0))), 80, 450);
}
