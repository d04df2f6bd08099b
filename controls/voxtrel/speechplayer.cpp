/*
 * Plays speech on one dedicated Qt thread. Enqueue queues an utterance and wakes a 10 ms timer.
 * Each Tick takes the first uncancelled utterance and asks the synthesiser's thread for its next
 * piece while less than kAheadSamples are ready. It writes samples to the audio sink, or drops
 * them at playing pace when there is no device, and hands each event whose sample position
 * playback has reached to the voice's CVoiceEventQueue. A CUtterance is shared by the synthesiser
 * thread, which appends samples and timed events, and the player thread, which drains them; both
 * work under the utterance's mutex. When the samples and events are used up, Finish wakes any
 * WaitFinished callers.
 */
#include "controls/voxtrel/speechplayer.h"

#include "controls/voxtrel/espeakengine.h"
#include "platform/window.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <tuple>

namespace {

constexpr int kTickMs = 10;
// Synthesis keeps this far ahead of playback; more is made only when less is left.
constexpr std::int64_t kAheadSamples = CEspeakEngine::kSampleRate * 4;

}  // namespace

// ---- CVoiceEventQueue ------------------------------------------------------------

void CVoiceEventQueue::SetNotifyWindow(HWND hWnd)
{
    std::lock_guard lock(m_mutex);
    m_hNotify = hWnd;
}

void CVoiceEventQueue::Push(const SpeechEvent& event)
{
    // The handle is copied under the lock and posted after it is released, so PostMessage never
    // runs while the mutex is held.
    HWND hNotify = 0;
    {
        std::lock_guard lock(m_mutex);
        m_events.push_back(event);
        // Push also records the word range; Pop sets it again, so the range ends up naming the
        // word the host fetched last.
        if (event.nId == SPEI_WORD_BOUNDARY) {
            m_nWordStart = event.nStart;
            m_nWordEnd = event.nEnd;
        }
        hNotify = m_hNotify;
    }
    if (hNotify)
        ::PostMessage(hNotify, WM_SPEECH_EVENT, 0, 0);
}

bool CVoiceEventQueue::Pop(SpeechEvent& event)
{
    std::lock_guard lock(m_mutex);
    if (m_events.empty())
        return false;
    // Events come out first in, first out.
    event = m_events.front();
    m_events.pop_front();
    if (event.nId == SPEI_WORD_BOUNDARY) {
        // The host reads the status right after fetching a word: it names that word.
        m_nWordStart = event.nStart;
        m_nWordEnd = event.nEnd;
    }
    return true;
}

void CVoiceEventQueue::GetStatus(int& nStart, int& nEnd) const
{
    std::lock_guard lock(m_mutex);
    nStart = m_nWordStart;
    nEnd = m_nWordEnd;
}

// ---- CUtterance --------------------------------------------------------------------

CUtterance::CUtterance(std::shared_ptr<CVoiceEventQueue> pQueue, std::vector<CSpeechText> pieces, bool bSsml,
                       std::string strVoice, int nWordsPerMinute)
    : m_pQueue(std::move(pQueue)), m_pieces(std::move(pieces)), m_bSsml(bSsml), m_strVoice(std::move(strVoice)),
      m_nWordsPerMinute(nWordsPerMinute)
{
}

void CUtterance::Cancel()
{
    std::lock_guard lock(m_mutex);
    m_bCancelled = true;
    m_changed.notify_all();
}

bool CUtterance::IsCancelled() const
{
    std::lock_guard lock(m_mutex);
    return m_bCancelled;
}

bool CUtterance::WaitFinished(int nStallMs)
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (m_bFinished || m_bCancelled)
            return true;
        // Each round waits up to nStallMs for a change in played or made samples. Any change
        // starts a new window, so the function returns false only after a full nStallMs with no
        // movement.
        const std::int64_t nPlayed = m_nPlayedSamples, nMade = m_nSynthSamples;
        if (!m_changed.wait_for(lock, std::chrono::milliseconds(nStallMs), [&] {
                return m_bFinished || m_bCancelled || m_nPlayedSamples != nPlayed || m_nSynthSamples != nMade;
            }))
            return false;
    }
}

void CUtterance::Finish()
{
    std::lock_guard lock(m_mutex);
    m_bFinished = true;
    m_changed.notify_all();
}

void CUtterance::SynthesizeNextPiece()
{
    // The piece index and its first sample are copied under the lock. Synthesis then runs without
    // the lock, so the player keeps draining while the piece is made.
    std::size_t nPiece = 0;
    std::int64_t nPieceStart = 0;
    {
        std::lock_guard lock(m_mutex);
        nPiece = m_nNextPiece;
        nPieceStart = m_nSynthSamples;
    }
    const CSpeechText& piece = m_pieces[nPiece];
    SynthRequest request{piece.Text(), m_bSsml, m_strVoice, m_nWordsPerMinute, false};
    // Called for each chunk the synthesiser makes. Once the utterance is cancelled it returns
    // false and stores nothing more.
    auto sink = [&](const std::int16_t* pSamples, int nCount, const std::vector<SynthEvent>& events) {
        std::lock_guard lock(m_mutex);
        if (m_bCancelled)
            return false;
        for (const SynthEvent& e : events) {
            SpeechEvent event;
            switch (e.kind) {
            case SynthEvent::Word: event.nId = SPEI_WORD_BOUNDARY; break;
            case SynthEvent::Sentence: event.nId = SPEI_SENTENCE_BOUNDARY; break;
            case SynthEvent::Mark: event.nId = SPEI_TTS_BOOKMARK; break;
            // The synthesiser's own end events are skipped; the utterance adds a single end event
            // after its last piece.
            case SynthEvent::End: continue;
            }
            // Maps a position in the prepared piece back to the caller's text.
            std::tie(event.nStart, event.nEnd) = piece.OriginalRange(e.nTextPos, e.nTextLen);
            if (e.nTextLen == 0)
                event.nEnd = event.nStart;
            // Milliseconds become a sample offset from the piece's start; for example, an event at
            // 500 ms lands kSampleRate/2 samples after nPieceStart.
            const std::int64_t nAt = nPieceStart + std::int64_t(e.nAudioMs) * CEspeakEngine::kSampleRate / 1000;
            // Clamping to the previous event keeps m_events in sample order, which lets Tick stop
            // at the first event still ahead.
            m_events.push_back({std::max(nAt, m_events.empty() ? 0 : m_events.back().nAtSample), event});
        }
        m_samples.insert(m_samples.end(), pSamples, pSamples + nCount);
        m_nSynthSamples += nCount;
        m_changed.notify_all();
        return true;
    };
    // Returns when the piece is done or the sink refuses more samples.
    CEspeakEngine::Instance().Synthesize(request, sink);
    std::lock_guard lock(m_mutex);
    ++m_nNextPiece;
    // Clearing this lets the next Tick ask for the following piece.
    m_bSynthInFlight = false;
    if (m_nNextPiece == m_pieces.size()) {
        const CSpeechText& last = m_pieces.back();
        // The end event sits at the end of the last unit's original range, or at 0 when the last
        // piece is empty.
        const int nEnd = last.Empty() ? 0 : last.OriginalRange(last.Size() - 1, 1).second;
        m_events.push_back({m_nSynthSamples, {SPEI_END_INPUT_STREAM, nEnd, nEnd}});
    }
    m_changed.notify_all();
}

// ---- CSpeechPlayer -----------------------------------------------------------------

struct CSpeechPlayer::Impl {
    mutable std::mutex mutex;
    std::deque<std::shared_ptr<CUtterance>> queue;
    std::shared_ptr<CUtterance> current;

    QThread* pThread = nullptr;
    // Owns the timer and the sink; every Tick runs with it on the playback thread.
    QObject* pContext = nullptr;  // lives on the thread
    QTimer* pTimer = nullptr;
    QElapsedTimer clock;
    qint64 nLastTickNs = 0;
    // The fraction of a sample carried from one tick to the next, so rounding down never loses
    // time.
    double dSampleCredit = 0;

    // The device is opened at most once; if that fails, playback stays deviceless.
    bool bDeviceTried = false;
    QAudioSink* pSink = nullptr;
    QIODevice* pOutput = nullptr;
    // Reset to 0 when each utterance starts.
    std::int64_t nWrittenToSink = 0;  // samples of the current utterance

    void StartThread()
    {
        pThread = new QThread();
        pThread->setObjectName(QStringLiteral("speech playback"));
        pContext = new QObject();
        pContext->moveToThread(pThread);
        pThread->start();
        // Blocking, so the timer and clock exist before the constructor returns and a Wake can use
        // them.
        QMetaObject::invokeMethod(pContext, [this] {
            pTimer = new QTimer(pContext);
            pTimer->setInterval(kTickMs);
            pTimer->setTimerType(Qt::PreciseTimer);
            QObject::connect(pTimer, &QTimer::timeout, pContext, [this] { Tick(); });
            clock.start();
        }, Qt::BlockingQueuedConnection);
    }

    void Stop()
    {
        if (!pThread)
            return;
        // The sink and context are deleted on their own thread; deleting the context also deletes
        // the timer, its child.
        QMetaObject::invokeMethod(pContext, [this] {
            delete pSink;
            pSink = nullptr;
            delete pContext;
            pContext = nullptr;
        }, Qt::BlockingQueuedConnection);
        pThread->quit();
        pThread->wait();
        delete pThread;
        pThread = nullptr;
    }

    void Wake()
    {
        if (pContext)
            QMetaObject::invokeMethod(pContext, [this] {
                if (!pTimer->isActive()) {
                    nLastTickNs = clock.nsecsElapsed();
                    pTimer->start();
                }
                Tick();
            }, Qt::QueuedConnection);
    }

    void OpenDevice()
    {
        bDeviceTried = true;
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        QAudioFormat format;
        format.setSampleRate(CEspeakEngine::kSampleRate);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        if (device.isNull() || !device.isFormatSupported(format))
            return;
        // Parented to the context, so it lives on the playback thread; start() opens it in push
        // mode.
        pSink = new QAudioSink(device, format, pContext);
        pOutput = pSink->start();
        if (!pOutput || pSink->error() != QAudio::NoError) {
            delete pSink;
            pSink = nullptr;
            pOutput = nullptr;
        }
    }

    void ResetDevice()
    {
        if (!pSink)
            return;
        // Throws away the audio still buffered for a cancelled utterance, then reopens the output.
        pSink->reset();
        pOutput = pSink->start();
        if (!pOutput) {
            delete pSink;
            pSink = nullptr;
        }
    }

    // Plays what can be played since the last tick; returns the samples of the
    // utterance that the listener has heard by now.
    std::int64_t Play(CUtterance& u, std::int64_t nElapsedSamples)
    {
        if (pSink && pOutput) {
            // Two bytes make one 16-bit mono sample.
            const qint64 nFree = pSink->bytesFree() / 2;
            const std::int64_t nCount = std::min<std::int64_t>(nFree, u.m_samples.size());
            if (nCount > 0) {
                std::vector<std::int16_t> chunk(u.m_samples.begin(), u.m_samples.begin() + nCount);
                // The write may take fewer samples than offered; only the written ones are removed
                // and counted.
                const qint64 nWritten = pOutput->write(reinterpret_cast<const char*>(chunk.data()), nCount * 2) / 2;
                u.m_samples.erase(u.m_samples.begin(), u.m_samples.begin() + std::max<qint64>(nWritten, 0));
                nWrittenToSink += std::max<qint64>(nWritten, 0);
            }
            // Heard equals written minus what the sink still holds; for example, 10000 written
            // with 3000 queued gives 7000. The max keeps the count from going backwards.
            const std::int64_t nQueued = (pSink->bufferSize() - pSink->bytesFree()) / 2;
            return std::max<std::int64_t>(u.m_nPlayedSamples, nWrittenToSink - nQueued);
        }
        // No device: samples go at the pace they would play, and a gap in synthesis
        // does not let the clock run ahead.
        const std::int64_t nCount = std::min<std::int64_t>(nElapsedSamples, u.m_samples.size());
        u.m_samples.erase(u.m_samples.begin(), u.m_samples.begin() + nCount);
        return u.m_nPlayedSamples + nCount;
    }

    void Tick()
    {
        const qint64 nNow = clock.nsecsElapsed();
        // Elapsed nanoseconds become samples, so 10 ms adds kSampleRate/100 samples. The whole
        // part is used now and the fraction is kept for the next tick.
        dSampleCredit += double(nNow - nLastTickNs) * CEspeakEngine::kSampleRate / 1e9;
        nLastTickNs = nNow;
        const std::int64_t nElapsed = static_cast<std::int64_t>(dSampleCredit);
        dSampleCredit -= double(nElapsed);

        std::shared_ptr<CUtterance> u;
        {
            std::lock_guard lock(mutex);
            // A cancelled current utterance is dropped, and the device is reset so its buffered
            // tail is not heard.
            if (current && current->IsCancelled()) {
                current.reset();
                ResetDevice();
            }
            // Cancelled utterances waiting in the queue are skipped.
            while (!current && !queue.empty()) {
                current = std::move(queue.front());
                queue.pop_front();
                if (current->IsCancelled())
                    current.reset();
            }
            u = current;
            if (!u) {
                // With nothing to play the timer stops, and the credit is cleared so the idle time
                // is not played later; Wake starts the timer again.
                pTimer->stop();
                dSampleCredit = 0;
                return;
            }
        }
        // The device is opened lazily, on this thread, when the first utterance arrives.
        if (!bDeviceTried)
            OpenDevice();

        std::vector<SpeechEvent> due;
        bool bEnded = false;
        bool bWantMore = false;
        {
            std::lock_guard lock(u->m_mutex);
            if (u->m_bCancelled)
                return;
            // The start event is sent once per utterance, and the sink counter restarts with it.
            if (!u->m_bStarted) {
                u->m_bStarted = true;
                nWrittenToSink = 0;
                due.push_back({SPEI_START_INPUT_STREAM, 0, 0});
            }
            const std::int64_t nPlayed = Play(*u, u->m_bStarted ? nElapsed : 0);
            // Notifying only on change lets WaitFinished see the progress.
            if (nPlayed != u->m_nPlayedSamples) {
                u->m_nPlayedSamples = nPlayed;
                u->m_changed.notify_all();
            }
            while (!u->m_events.empty() && u->m_events.front().nAtSample <= u->m_nPlayedSamples) {
                due.push_back(u->m_events.front().event);
                u->m_events.pop_front();
            }
            // All pieces are made once the index is past the last piece and no synthesis is
            // running.
            const bool bAllMade = u->m_nNextPiece >= u->m_pieces.size() && !u->m_bSynthInFlight;
            bEnded = bAllMade && u->m_events.empty() && u->m_nPlayedSamples >= u->m_nSynthSamples;
            // More is asked for only when no piece is in flight and less than kAheadSamples are
            // ready, so the very first tick always asks.
            if (!bAllMade && !u->m_bSynthInFlight && u->m_nSynthSamples - u->m_nPlayedSamples < kAheadSamples) {
                u->m_bSynthInFlight = true;
                bWantMore = true;
            }
        }
        if (bWantMore)
            CEspeakEngine::Instance().Post([u] { u->SynthesizeNextPiece(); });
        // Events are pushed after the utterance lock is released, so the queue's mutex and
        // PostMessage never nest inside it.
        for (const SpeechEvent& event : due)
            u->m_pQueue->Push(event);
        if (bEnded) {
            u->Finish();
            std::lock_guard lock(mutex);
            // current is cleared only if it is still this utterance.
            if (current == u)
                current.reset();
        }
    }
};

CSpeechPlayer::CSpeechPlayer() : m_pImpl(std::make_shared<Impl>())
{
    m_pImpl->StartThread();
}

CSpeechPlayer& CSpeechPlayer::Instance()
{
    // Lives until the application object goes; its thread is stopped then, before
    // the multimedia back end is torn down.
    static CSpeechPlayer* pPlayer = [] {
        auto* p = new CSpeechPlayer();
        // A static copy lets the captureless lambda that qAddPostRoutine takes reach the
        // implementation.
        static std::shared_ptr<Impl> s_pImpl = p->m_pImpl;
        qAddPostRoutine([] { s_pImpl->Stop(); });
        return p;
    }();
    return *pPlayer;
}

void CSpeechPlayer::Enqueue(std::shared_ptr<CUtterance> pUtterance)
{
    {
        std::lock_guard lock(m_pImpl->mutex);
        m_pImpl->queue.push_back(std::move(pUtterance));
    }
    m_pImpl->Wake();
}

void CSpeechPlayer::Purge(const CVoiceEventQueue* pOwner)
{
    std::lock_guard lock(m_pImpl->mutex);
    for (auto& u : m_pImpl->queue)
        if (u->Owner() == pOwner)
            u->Cancel();
    std::erase_if(m_pImpl->queue, [pOwner](const auto& u) { return u->Owner() == pOwner; });
    if (m_pImpl->current && m_pImpl->current->Owner() == pOwner)
        m_pImpl->current->Cancel();
}

bool CSpeechPlayer::IsBusy() const
{
    std::lock_guard lock(m_pImpl->mutex);
    return m_pImpl->current || !m_pImpl->queue.empty();
}
