#include "controls/playback/filtergraph.h"

#include "controls/playback/mpegaudio.h"
#include "controls/playback/videosurface.h"
#include "platform/fileio.h"
#include "platform/window.h"

#include <QApplication>
#include <QAudioOutput>
#include <QEventLoop>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QTemporaryFile>
#include <QTimer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace {

// How long opening may take before the file counts as unplayable: a broken file
// must never hang the caller.
constexpr int kOpenBoundMs = 10000;
// How long an opened video may take to show the size of its first picture.
constexpr int kPictureBoundMs = 3000;
// How often a running graph looks whether it has reached its stop position.
constexpr int kStopCheckMs = 15;
// How long the decoder may read, silently, to find the length of a file whose header
// does not give it.
constexpr int kLengthBoundMs = 3000;
// How long the position of a running graph may stand still before its sound output
// counts as broken, and how often that is looked at.
constexpr int kStallMs = 1500;
constexpr int kStallCheckMs = 250;

constexpr MediaTime MsToMedia(qint64 ms) { return static_cast<MediaTime>(ms) * 10000; }
constexpr qint64 MediaToMs(MediaTime t) { return static_cast<qint64>(t / 10000); }

// Waits in a nested loop, without user input and with our windows' own timers and
// posted messages held back, until `done` holds or the bound passes.
template <class Done>
void WaitBounded(int nBoundMs, Done done)
{
    if (done())
        return;
    MessageDeferral hold;
    QEventLoop loop;
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, &loop, &QEventLoop::quit);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    bound.start(nBoundMs);
    poll.start(5);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

// Why a file did not open, as the learner is told it.
std::string ReasonOf(QMediaPlayer::Error error, bool bAnswered)
{
    if (!bAnswered)
        return "打开超时";
    switch (error) {
    case QMediaPlayer::ResourceError:
        return "文件无法读取";
    case QMediaPlayer::AccessDeniedError:
        return "没有读取这个文件的权限";
    case QMediaPlayer::NetworkError:
        return "网络错误";
    default:
        return "文件已损坏，或者本机不能解码它的格式";
    }
}

}  // namespace

float VolumeToLinear(long lVolume)
{
    if (lVolume <= -10000)
        return 0.0f;
    return static_cast<float>(std::pow(10.0, std::min(lVolume, 0L) / 2000.0));
}

CFilterGraph::CFilterGraph()
{
    m_pStopTimer = new QTimer(this);
    m_pStopTimer->setInterval(kStopCheckMs);
    connect(m_pStopTimer, &QTimer::timeout, this, &CFilterGraph::CheckStopPosition);
    m_pStallTimer = new QTimer(this);
    m_pStallTimer->setInterval(kStallCheckMs);
    connect(m_pStallTimer, &QTimer::timeout, this, &CFilterGraph::CheckSoundClock);
}

CFilterGraph::~CFilterGraph()
{
    if (m_pPlayer)
        m_pPlayer->stop();
    delete m_pSurface.data();
}

bool CFilterGraph::RenderFile(const std::string& strPath)
{
    if (m_pPlayer) {
        m_strError = "已经打开了一个媒体文件";
        return false;
    }
    std::error_code ec;
    const std::filesystem::path disk = ToDiskPath(strPath);
    if (strPath.empty() || !std::filesystem::is_regular_file(disk, ec)) {
        m_strError = "找不到媒体文件：" + strPath;
        return false;
    }
    if (std::filesystem::file_size(disk, ec) == 0 || ec) {
        m_strError = "媒体文件是空的：" + strPath;
        return false;
    }

    m_pPlayer = std::make_unique<QMediaPlayer>();
    m_pAudio = std::make_unique<QAudioOutput>();
    m_pSink = std::make_unique<QVideoSink>();
    m_pPlayer->setAudioOutput(m_pAudio.get());
    m_pPlayer->setVideoSink(m_pSink.get());
    PutVolume(m_lVolume);
    connect(m_pPlayer.get(), &QMediaPlayer::mediaStatusChanged, this,
            [this](QMediaPlayer::MediaStatus status) { OnMediaStatus(status); });
    connect(m_pPlayer.get(), &QMediaPlayer::errorOccurred, this, [this] { OnError(); });
    connect(m_pPlayer.get(), &QMediaPlayer::positionChanged, this, [this] { CheckStopPosition(); });
    connect(m_pPlayer.get(), &QMediaPlayer::playbackStateChanged, this, [this](QMediaPlayer::PlaybackState state) {
        // A rate set before playback starts is not taken by the backend.
        if (state == QMediaPlayer::PlayingState && m_pPlayer->playbackRate() != m_dRate)
            m_pPlayer->setPlaybackRate(m_dRate);
    });
    connect(m_pSink.get(), &QVideoSink::videoFrameChanged, this, [this] { OnFrame(); });

    if (!Load(QUrl::fromLocalFile(QString::fromStdString(disk.string())))) {
        m_strError = "无法播放媒体文件：" + strPath + "（" + ReasonOf(m_pPlayer->error(), Answered()) + "）";
        // An unplayable file leaves the graph empty, as before rendering.
        disconnect(m_pPlayer.get(), nullptr, this, nullptr);
        disconnect(m_pSink.get(), nullptr, this, nullptr);
        m_pPlayer->stop();
        m_pPlayer.reset();
        m_pSink.reset();
        m_pAudio.reset();
        return false;
    }

    if (m_pPlayer->hasVideo()) {
        // The size is in the stream's description; a stream without one shows it
        // with its first picture.
        QSize size = m_pPlayer->metaData().value(QMediaMetaData::Resolution).toSize();
        if (size.isEmpty() && !m_pPlayer->videoTracks().isEmpty())
            size = m_pPlayer->videoTracks().constFirst().value(QMediaMetaData::Resolution).toSize();
        if (size.isEmpty()) {
            WaitBounded(kPictureBoundMs, [this] { return !m_pSink->videoSize().isEmpty(); });
            size = m_pSink->videoSize();
        }
        m_nSourceWidth = std::max(0, size.width());
        m_nSourceHeight = std::max(0, size.height());
    }
    if (m_pPlayer->duration() <= 0 && !PlayCorrectedCopy(strPath))
        FindLength();
    m_bRendered = true;
    m_strError.clear();
    return true;
}

bool CFilterGraph::Answered() const
{
    const auto status = m_pPlayer->mediaStatus();
    return m_pPlayer->error() != QMediaPlayer::NoError || status == QMediaPlayer::LoadedMedia ||
           status == QMediaPlayer::BufferedMedia || status == QMediaPlayer::InvalidMedia;
}

bool CFilterGraph::Load(const QUrl& url)
{
    m_pPlayer->setSource(url);
    WaitBounded(kOpenBoundMs, [this] { return Answered(); });
    return Answered() && m_pPlayer->error() == QMediaPlayer::NoError &&
           m_pPlayer->mediaStatus() != QMediaPlayer::InvalidMedia;
}

// A cut MP3 whose Xing or VBRI header claims far more than the file holds (16 KB of a
// 90-minute recording) opens with no length: the decoder maps the file's size through
// the header's table of contents, which gives 0 below its first step. Each seek would
// then end the stream at once, for the player's seeks end at the length it reports.
// So the file is played from a copy whose header tells the frames the file holds.
bool CFilterGraph::PlayCorrectedCopy(const std::string& strPath)
{
    // A film without a length is no cut MP3, and reading it whole would cost its size in memory.
    if (m_pPlayer->hasVideo())
        return false;
    std::string bytes;
    if (!ReadWholeFile(strPath, bytes))
        return false;
    const auto length = CountMpegAudio(bytes);
    const std::string strTemp = UserTempFolder();
    if (!length || !CorrectVbrHeader(bytes, *length) || strTemp.empty())
        return false;
    auto pCopy = std::make_unique<QTemporaryFile>(QString::fromStdString(ToDiskPath(strTemp).string()) +
                                                  "/playback-XXXXXX.mp3");
    const auto nSize = static_cast<qint64>(bytes.size());
    if (!pCopy->open() || pCopy->write(bytes.data(), nSize) != nSize || !pCopy->flush())
        return false;
    pCopy->close();
    const QUrl original = m_pPlayer->source();
    if (!Load(QUrl::fromLocalFile(pCopy->fileName()))) {
        Load(original);
        return false;
    }
    m_pCopy = std::move(pCopy);
    return m_pPlayer->duration() > 0;
}

// Another file that opens with no length: the decoder finds one after reading a little
// of the stream, so it runs muted until it has (or the stream ended, which gives the
// length itself), then goes back to the start.
void CFilterGraph::FindLength()
{
    m_pAudio->setMuted(true);
    m_pPlayer->play();
    WaitBounded(kLengthBoundMs, [this] {
        return m_pPlayer->duration() > 0 || m_pPlayer->mediaStatus() == QMediaPlayer::EndOfMedia ||
               m_pPlayer->error() != QMediaPlayer::NoError;
    });
    if (m_pPlayer->duration() <= 0 && m_pPlayer->mediaStatus() == QMediaPlayer::EndOfMedia)
        m_end = MsToMedia(m_pPlayer->position());
    // Paused first, so that the player cannot move on after the seek; the seek itself
    // lands a moment later, and the file counts as open only once it is at the start.
    m_pPlayer->pause();
    m_pPlayer->setPosition(0);
    WaitBounded(kLengthBoundMs, [this] { return m_pPlayer->position() == 0; });
    m_pAudio->setMuted(false);
    m_nFrames = 0;
}

MediaTime CFilterGraph::Length() const
{
    return m_end >= 0 ? m_end : MsToMedia(m_pPlayer->duration());
}

// ---- media control -------------------------------------------------------------------

long CFilterGraph::GetState(DWORD) const
{
    return m_state;
}

bool CFilterGraph::Run()
{
    // An empty graph has nothing to run: reporting success would tell the caller that
    // a file plays which could not be opened.
    if (!m_bRendered)
        return false;
    m_state = State_Running;
    m_pStallTimer->start();
    if (!m_bHeld) {
        m_pPlayer->play();
        if (m_stop >= 0)
            m_pStopTimer->start();
    }
    return true;
}

bool CFilterGraph::Pause()
{
    m_state = State_Paused;
    m_pStopTimer->stop();
    m_pStallTimer->stop();
    if (m_bRendered && !m_bHeld)
        m_pPlayer->pause();
    return true;
}

bool CFilterGraph::Stop()
{
    // Stopping keeps the position (the player's own stop would rewind to 0).
    m_state = State_Stopped;
    m_pStopTimer->stop();
    m_pStallTimer->stop();
    if (m_bRendered && !m_bHeld)
        m_pPlayer->pause();
    return true;
}

// ---- media seeking ---------------------------------------------------------------------

bool CFilterGraph::GetDuration(MediaTime& duration) const
{
    if (!m_bRendered)
        return false;
    duration = Length();
    return true;
}

MediaTime CFilterGraph::LivePosition() const
{
    if (m_bHeld)
        return m_held;
    return MsToMedia(m_pPlayer->position());
}

bool CFilterGraph::GetCurrentPosition(MediaTime& position) const
{
    if (!m_bRendered)
        return false;
    position = LivePosition();
    return true;
}

bool CFilterGraph::GetStopPosition(MediaTime& position) const
{
    if (!m_bRendered)
        return false;
    position = m_stop >= 0 ? m_stop : Length();
    return true;
}

bool CFilterGraph::SetPositions(const MediaTime* pCurrent, const MediaTime* pStop)
{
    if (!m_bRendered)
        return false;
    if (pStop)
        m_stop = std::max<MediaTime>(0, *pStop);
    if (pCurrent) {
        const MediaTime target = std::clamp<MediaTime>(*pCurrent, 0, Length());
        m_bHeld = false;
        m_pPlayer->setPosition(MediaToMs(target));
        // A graph that had ended or reached its stop position goes on from here.
        if (m_state == State_Running) {
            m_pPlayer->play();
            if (m_stop >= 0)
                m_pStopTimer->start();
        } else if (m_pPlayer->playbackState() == QMediaPlayer::StoppedState) {
            m_pPlayer->pause();
        }
    }
    return true;
}

bool CFilterGraph::SetRate(double dRate)
{
    if (!m_bRendered || !(dRate > 0))
        return false;
    m_dRate = dRate;
    if (m_pPlayer->playbackState() == QMediaPlayer::PlayingState)
        m_pPlayer->setPlaybackRate(dRate);
    return true;
}

void CFilterGraph::CheckStopPosition()
{
    if (m_bHeld || m_stop < 0 || m_state != State_Running)
        return;
    if (MsToMedia(m_pPlayer->position()) >= m_stop) {
        m_pPlayer->pause();
        HoldAt(false);
    }
}

// The sound server's client library can lose the clock of a stream that is paused,
// resumed and flushed in quick succession while the server answers late (a busy
// machine): from then on the stream tells a time far ahead, every sample counts as
// late and is dropped, and the position stands still while the graph runs. Nothing
// but a new stream has a working clock again, so a graph that should be playing sound
// and whose position has not moved for a while gets a new sound output.
void CFilterGraph::CheckSoundClock()
{
    const qint64 nPosition = m_pPlayer->position();
    const bool bShouldMove = m_state == State_Running && !m_bHeld && m_pPlayer->hasAudio() &&
                             m_pPlayer->playbackState() == QMediaPlayer::PlayingState;
    if (!bShouldMove || nPosition != m_nStillAtMs || !m_still.isValid()) {
        m_nStillAtMs = nPosition;
        m_still.start();
        return;
    }
    if (m_still.elapsed() < kStallMs)
        return;
    RenewAudioOutput();
    m_still.start();
}

void CFilterGraph::RenewAudioOutput()
{
    auto pAudio = std::make_unique<QAudioOutput>();
    pAudio->setVolume(m_pAudio->volume());
    pAudio->setMuted(m_pAudio->isMuted());
    // Swapped while paused, so that the new output joins the graph before it runs.
    m_pPlayer->pause();
    m_pPlayer->setAudioOutput(pAudio.get());
    m_pAudio = std::move(pAudio);
    // The decoder has raced ahead feeding the dropped samples, so playback goes on from
    // where the position stood. The player skips a seek to the position it reports,
    // which is exactly that one: the seek goes a millisecond earlier.
    m_pPlayer->setPosition(std::max<qint64>(0, m_nStillAtMs - 1));
    m_pPlayer->play();
}

void CFilterGraph::HoldAt(bool bAtEnd)
{
    m_pStopTimer->stop();
    m_bHeld = true;
    const MediaTime end = Length();
    m_held = bAtEnd || m_stop < 0 ? end : std::min(m_stop, end);
    NotifyEvent();
}

void CFilterGraph::OnMediaStatus(int status)
{
    if (status == QMediaPlayer::EndOfMedia && m_bRendered && !m_bHeld) {
        // Where the stream really ended: a header (Xing or VBRI) left by a cut may
        // have claimed far more, and from now on the length is what was played.
        const MediaTime reached = MsToMedia(m_pPlayer->position());
        if (reached > 0)
            m_end = reached;
        HoldAt(true);
    }
}

void CFilterGraph::OnError()
{
    // An error after opening (a file cut in the middle) ends the stream where it broke.
    if (!m_bRendered || m_bHeld)
        return;
    m_strError = "播放中断（" + ReasonOf(m_pPlayer->error(), true) + "）";
    m_pStopTimer->stop();
    m_bHeld = true;
    m_held = MsToMedia(m_pPlayer->position());
    NotifyEvent();
}

void CFilterGraph::OnFrame()
{
    ++m_nFrames;
    if (m_pSurface)
        m_pSurface->PresentFrame(m_pSink->videoFrame());
}

// ---- basic audio -----------------------------------------------------------------------

bool CFilterGraph::PutVolume(long lVolume)
{
    m_lVolume = std::clamp(lVolume, -10000L, 0L);
    if (m_pAudio)
        m_pAudio->setVolume(VolumeToLinear(m_lVolume));
    return true;
}

bool CFilterGraph::PutBalance(long lBalance)
{
    m_lBalance = std::clamp(lBalance, -10000L, 10000L);
    return true;
}

// ---- video window ----------------------------------------------------------------------

void CFilterGraph::EnsureSurface()
{
    if (!m_pSurface && qobject_cast<QApplication*>(QCoreApplication::instance()))
        m_pSurface = new CVideoSurface();
}

bool CFilterGraph::PutOwner(HWND hOwner)
{
    m_hOwner = hOwner;
    QWidget* pOwner = hOwner ? WidgetFromHandle(hOwner) : nullptr;
    if (!pOwner) {
        if (m_pSurface) {
            m_pSurface->hide();
            m_pSurface->setParent(nullptr);
        }
        return hOwner == 0;
    }
    EnsureSurface();
    if (!m_pSurface)
        return false;
    m_pSurface->setParent(pOwner);
    m_pSurface->setGeometry(m_rect[0], m_rect[1], m_rect[2], m_rect[3]);
    m_pSurface->setVisible(m_bVisible);
    return true;
}

bool CFilterGraph::PutMessageDrain(HWND hDrain)
{
    // Mouse input passes through the surface to the window below it, its owner.
    m_hDrain = hDrain;
    return true;
}

bool CFilterGraph::PutVisible(bool bVisible)
{
    m_bVisible = bVisible;
    if (m_pSurface && (m_pSurface->parentWidget() || m_bFullScreen))
        m_pSurface->setVisible(bVisible);
    return true;
}

bool CFilterGraph::GetVisible() const
{
    return m_bVisible;
}

bool CFilterGraph::SetWindowPosition(long lLeft, long lTop, long lWidth, long lHeight)
{
    m_rect[0] = lLeft;
    m_rect[1] = lTop;
    m_rect[2] = lWidth;
    m_rect[3] = lHeight;
    if (m_pSurface && !m_bFullScreen)
        m_pSurface->setGeometry(lLeft, lTop, lWidth, lHeight);
    return true;
}

bool CFilterGraph::PutFullScreenMode(bool bFull)
{
    if (bFull == m_bFullScreen)
        return true;
    EnsureSurface();
    if (!m_pSurface)
        return false;
    m_bFullScreen = bFull;
    if (bFull) {
        m_pSurface->setParent(nullptr, Qt::Window | Qt::FramelessWindowHint);
        m_pSurface->showFullScreen();
    } else {
        m_pSurface->hide();
        PutOwner(m_hOwner);
    }
    return true;
}

// ---- media event -----------------------------------------------------------------------

bool CFilterGraph::SetNotifyWindow(HWND hWnd, UINT msg, LPARAM lInstance)
{
    m_hNotify = hWnd;
    m_nNotifyMsg = msg;
    m_lNotifyInstance = lInstance;
    return true;
}

void CFilterGraph::NotifyEvent()
{
    if (m_hNotify)
        ::PostMessage(m_hNotify, m_nNotifyMsg, 0, m_lNotifyInstance);
}
