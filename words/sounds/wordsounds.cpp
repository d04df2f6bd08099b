#include "words/sounds/wordsounds.h"

#include "common/system/filehelpers.h"
#include "platform/gbk.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QPointer>
#include <QFile>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QUrl>

#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <vector>

namespace {

constexpr int kSampleRate = 22050;

struct Tone {
    double dHz;
    int nMilliseconds;
};

// The sounds are drawn here rather than shipped: a short tick, a low falling buzz and
// a rising pair of notes.
std::vector<Tone> TonesOf(int nSound)
{
    switch (nSound) {
    case kKeySound: return {{1800.0, 25}};
    case kWrongSound: return {{330.0, 120}, {220.0, 200}};
    case kRightSound: return {{880.0, 90}, {1320.0, 160}};
    default: return {};
    }
}

void AppendLe(QByteArray& bytes, quint32 value, int nBytes)
{
    for (int i = 0; i < nBytes; ++i)
        bytes.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// 16-bit mono PCM with a short fade at both ends of each tone, so nothing clicks.
QByteArray MakeWave(const std::vector<Tone>& tones)
{
    QByteArray pcm;
    for (const Tone& tone : tones) {
        const int nSamples = kSampleRate * tone.nMilliseconds / 1000;
        const int nFade = std::min(nSamples / 4, kSampleRate / 200);
        for (int i = 0; i < nSamples; ++i) {
            double dGain = 0.35;
            if (i < nFade)
                dGain *= static_cast<double>(i) / nFade;
            else if (i > nSamples - nFade)
                dGain *= static_cast<double>(nSamples - i) / nFade;
            const double dValue = std::sin(2.0 * std::numbers::pi * tone.dHz * i / kSampleRate) * dGain;
            AppendLe(pcm, static_cast<quint16>(static_cast<qint16>(dValue * 32767.0)), 2);
        }
    }
    QByteArray wave("RIFF");
    AppendLe(wave, static_cast<quint32>(36 + pcm.size()), 4);
    wave.append("WAVEfmt ");
    AppendLe(wave, 16, 4);
    AppendLe(wave, 1, 2);  // PCM
    AppendLe(wave, 1, 2);  // mono
    AppendLe(wave, kSampleRate, 4);
    AppendLe(wave, kSampleRate * 2, 4);
    AppendLe(wave, 2, 2);
    AppendLe(wave, 16, 2);
    wave.append("data");
    AppendLe(wave, static_cast<quint32>(pcm.size()), 4);
    return wave + pcm;
}

std::function<void(int)>& Listener()
{
    static std::function<void(int)> listener;
    return listener;
}

// The sound files live in a private temporary folder; the bank belongs to the
// application object, so the effects end before the audio system does.
class SoundBank : public QObject {
public:
    using QObject::QObject;

    QSoundEffect* Find(int nSound)
    {
        const auto it = m_effects.find(nSound);
        if (it != m_effects.end())
            return it->second;
        const std::vector<Tone> tones = TonesOf(nSound);
        if (tones.empty())
            return nullptr;
        if (!m_pFolder) {
            // In the user's own temporary folder; without one the sounds stay silent.
            const std::string strTemp = GetTempFolder();
            if (strTemp.empty())
                return nullptr;
            m_pFolder = std::make_unique<QTemporaryDir>(GbkToQString(strTemp) + QStringLiteral("korvane-sounds-XXXXXX"));
        }
        if (!m_pFolder->isValid())
            return nullptr;
        const QString strPath = m_pFolder->filePath(QString::number(nSound) + QStringLiteral(".wav"));
        QFile file(strPath);
        if (!file.open(QIODevice::WriteOnly) || file.write(MakeWave(tones)) < 0)
            return nullptr;
        file.close();
        auto* pEffect = new QSoundEffect(this);
        pEffect->setSource(QUrl::fromLocalFile(strPath));
        return m_effects.emplace(nSound, pEffect).first->second;
    }

private:
    std::unique_ptr<QTemporaryDir> m_pFolder;
    std::map<int, QSoundEffect*> m_effects;  // children of the bank
};

}  // namespace

void PlayWordSound(int nSound)
{
    if (Listener()) {
        Listener()(nSound);
        return;
    }
    static QPointer<SoundBank> pBank;
    if (!pBank && QCoreApplication::instance())
        pBank = new SoundBank(QCoreApplication::instance());
    if (QSoundEffect* pEffect = pBank ? pBank->Find(nSound) : nullptr)
        pEffect->play();
}

void SetWordSoundListener(std::function<void(int nSound)> listener)
{
    Listener() = std::move(listener);
}
