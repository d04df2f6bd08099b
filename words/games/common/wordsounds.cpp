/*
 * Makes the three game sounds as 16-bit mono PCM once, on first use, and plays them through the
 * default audio output without waiting. A sink installed by ScopedWordSoundSink takes the sound
 * number instead and nothing is played. Each play owns a QAudioSink and its QBuffer, which remove
 * themselves when the sound ends.
 */
#include "words/games/common/wordsounds.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace {

std::function<void(int)>& Sink()
{
    static std::function<void(int)> sink;
    return sink;
}

constexpr int kSampleRate = 22050;

// One tone of a sound: frequency in Hz, length in ms, loudness 0..1.
struct Tone {
    double dHz;
    int nMs;
    double dLevel;
};

// 16-bit mono PCM of the tones one after another, each faded in and out so that it
// does not click.
QByteArray MakePcm(std::initializer_list<Tone> tones)
{
    QByteArray pcm;
    for (const Tone& tone : tones) {
        // At 22050 Hz, the 25 ms key tone has 22050 * 25 / 1000 = 551 samples.
        const int nSamples = kSampleRate * tone.nMs / 1000;
        // The fade is a quarter of the tone, at most 110 samples (about 5 ms) and at least 1. For
        // the 551-sample tone it is min(137, 110) = 110.
        const int nFade = std::max(1, std::min(nSamples / 4, kSampleRate / 200));
        for (int i = 0; i < nSamples; ++i) {
            const double dEnvelope = std::min({1.0, i / static_cast<double>(nFade),
                                                (nSamples - 1 - i) / static_cast<double>(nFade)});
            const double dValue =
                std::sin(2.0 * std::numbers::pi * tone.dHz * i / kSampleRate) * tone.dLevel * dEnvelope;
            // The sine times level and envelope stays within -1..1, so scaling by 32767 fits
            // qint16.
            const auto nSample = static_cast<qint16>(dValue * 32767.0);
            char bytes[2];
            qToLittleEndian(nSample, bytes);
            pcm.append(bytes, 2);
        }
    }
    return pcm;
}

const QByteArray& SoundPcm(int nSound)
{
    static const std::map<int, QByteArray> sounds = {
        {kSoundKeyPress, MakePcm({{1500, 25, 0.25}})},
        {kSoundWrong, MakePcm({{330, 120, 0.35}, {220, 220, 0.35}})},
        {kSoundRight, MakePcm({{880, 90, 0.3}, {1320, 160, 0.3}})},
    };
    static const QByteArray none;
    const auto it = sounds.find(nSound);
    // An unknown sound number yields the empty array, and PlayWordSound then plays nothing.
    return it == sounds.end() ? none : it->second;
}

}  // namespace

void PlayWordSound(int nSound)
{
    if (Sink()) {
        Sink()(nSound);
        return;
    }
    const QByteArray& pcm = SoundPcm(nSound);
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (pcm.isEmpty() || device.isNull())
        return;
    QAudioFormat format;
    format.setSampleRate(kSampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    // A device that cannot take 22050 Hz mono 16-bit plays nothing; no conversion is attempted.
    if (!device.isFormatSupported(format))
        return;
    // Sink and buffer delete themselves once the sound has run out.
    auto* pSink = new QAudioSink(device, format);
    // The buffer is a child of the sink, so deleting the sink also deletes it.
    auto* pBuffer = new QBuffer(pSink);
    pBuffer->setData(pcm);
    pBuffer->open(QIODevice::ReadOnly);
    QObject::connect(pSink, &QAudioSink::stateChanged, pSink, [pSink](QAudio::State state) {
        if (state == QAudio::IdleState || state == QAudio::StoppedState)
            pSink->deleteLater();
    });
    pSink->start(pBuffer);
}

// The sink in place before is kept and put back by the destructor, so nested scopes unwind in
// order.
ScopedWordSoundSink::ScopedWordSoundSink(std::function<void(int)> sink) : m_previous(std::move(Sink()))
{
    Sink() = std::move(sink);
}

ScopedWordSoundSink::~ScopedWordSoundSink()
{
    Sink() = std::move(m_previous);
}
