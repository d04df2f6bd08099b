#include "words/learn/learnsounds.h"

#include <QCoreApplication>
#include <QSoundEffect>
#include <QString>
#include <QUrl>

#include <map>

namespace {

std::function<void(int)>& Listener()
{
    static std::function<void(int)> listener;
    return listener;
}

// One effect per sound, loaded on first use and kept for the life of the program, so
// that a sound repeated at once starts without reloading.
QSoundEffect* Effect(int nSoundId)
{
    static std::map<int, QSoundEffect*> effects;
    if (auto it = effects.find(nSoundId); it != effects.end())
        return it->second;
    auto* pEffect = new QSoundEffect(QCoreApplication::instance());
    pEffect->setSource(QUrl(QStringLiteral("qrc:/sounds/%1.wav").arg(nSoundId)));
    effects.emplace(nSoundId, pEffect);
    return pEffect;
}

}  // namespace

void PlayLearnSound(int nSoundId)
{
    if (Listener()) {
        Listener()(nSoundId);
        return;
    }
    if (nSoundId != kSoundKeyPress && nSoundId != kSoundWrong && nSoundId != kSoundRight)
        return;
    if (!QCoreApplication::instance())
        return;
    QSoundEffect* pEffect = Effect(nSoundId);
    pEffect->stop();
    pEffect->play();
}

void SetLearnSoundListener(std::function<void(int nSoundId)> listener)
{
    Listener() = std::move(listener);
}
