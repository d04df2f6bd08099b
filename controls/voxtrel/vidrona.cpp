/*
 * Plays one media file through a Qt media player whose sound goes to a separate audio output. Init
 * must run first, because every other call returns FALSE or does nothing while the player is
 * missing. OpenFile keeps the path so that GetDuration can try the WAV header before asking the
 * player. Each change of media status is posted to the notify window.
 */
#include "controls/voxtrel/vidrona.h"

#include "common/audio/wavejoin.h"
#include "controls/voxtrel/espeakengine.h"
#include "platform/fileio.h"
#include "platform/window.h"

#include <QAudioOutput>
#include <QEventLoop>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>

#include <cmath>

CVidrona::CVidrona() = default;

CVidrona::~CVidrona()
{
    if (m_pPlayer)
        m_pPlayer->stop();
}

BOOL CVidrona::Init()
{
    m_pPlayer = std::make_unique<QMediaPlayer>();
    m_pAudio = std::make_unique<QAudioOutput>();
    m_pPlayer->setAudioOutput(m_pAudio.get());
    // The player is the connection's context, so the lambda is dropped together with it. The
    // status enum travels as the message's WPARAM.
    QObject::connect(m_pPlayer.get(), &QMediaPlayer::mediaStatusChanged, m_pPlayer.get(), [this](QMediaPlayer::MediaStatus status) {
        if (m_hNotify)
            ::PostMessage(m_hNotify, m_nNotifyMsg, static_cast<WPARAM>(status), 0);
    });
    return TRUE;
}

BOOL CVidrona::OpenFile(const std::string& strPath)
{
    if (!m_pPlayer || !FileExists(strPath))
        return FALSE;
    m_strPath = strPath;
    m_pPlayer->setSource(QUrl::fromLocalFile(QString::fromStdString(ToDiskPath(strPath).string())));
    return m_pPlayer->error() == QMediaPlayer::NoError ? TRUE : FALSE;
}

BOOL CVidrona::Play()
{
    if (!m_pPlayer || m_pPlayer->source().isEmpty() || m_pPlayer->mediaStatus() == QMediaPlayer::InvalidMedia)
        return FALSE;
    m_pPlayer->play();
    return m_pPlayer->error() == QMediaPlayer::NoError ? TRUE : FALSE;
}

BOOL CVidrona::Stop()
{
    if (!m_pPlayer)
        return FALSE;
    m_pPlayer->stop();
    return TRUE;
}

BOOL CVidrona::SetPosition(double dSeconds)
{
    if (!m_pPlayer)
        return FALSE;
    // Seconds become the player's milliseconds, truncated: 1.5 gives 1500.
    m_pPlayer->setPosition(static_cast<qint64>(dSeconds * 1000));
    return TRUE;
}

BOOL CVidrona::GetDuration(double& dSeconds)
{
    if (!m_pPlayer)
        return FALSE;
    // Recordings in WAV form are measured from their header, at once.
    if (const double dWave = GetWaveDuration(m_strPath); dWave > 0) {
        dSeconds = dWave;
        return TRUE;
    }
    if (m_pPlayer->duration() <= 0 && m_pPlayer->mediaStatus() == QMediaPlayer::LoadingMedia) {
        QEventLoop loop;
        QObject::connect(m_pPlayer.get(), &QMediaPlayer::durationChanged, &loop, &QEventLoop::quit);
        QObject::connect(m_pPlayer.get(), &QMediaPlayer::mediaStatusChanged, &loop, &QEventLoop::quit);
        // The wait ends at the first duration or status change, or after the engine's wait time.
        // User input is held back meanwhile, so no click can reenter the control during the wait.
        QTimer::singleShot(CEspeakEngine::kWaitMs, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    dSeconds = m_pPlayer->duration() / 1000.0;
    return TRUE;
}

void CVidrona::PutVolume(long nVolume)
{
    m_nVolume = std::clamp(nVolume, -10000L, 0L);
    if (m_pAudio)
        m_pAudio->setVolume(m_nVolume <= -10000 ? 0.0f : static_cast<float>(std::pow(10.0, m_nVolume / 2000.0)));
}

void CVidrona::SetNotifyWindow(HWND hWnd, UINT msg)
{
    m_hNotify = hWnd;
    m_nNotifyMsg = msg;
}
