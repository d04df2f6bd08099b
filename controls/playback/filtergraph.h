#pragma once

// CFilterGraph: the playback graph of one media file, over Qt Multimedia with the
// GStreamer backend. It answers in the terms the controls were written against:
// states stopped/paused/running, media time in 100 ns units, volume in hundredths
// of a decibel, balance from -10000 to 10000, a video window with owner, position,
// visibility and full-screen mode, and a notify window that receives a message when
// graph events are queued.
//
// Kept from that model on purpose: opening is complete when RenderFile returns
// (length and picture size are known); at the end of the stream, and at a stop
// position, the graph stays running with the position held there until it is
// stopped or moved; stopping keeps the position.

#include "controls/playback/videosurface.h"
#include "platform/types.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <cstdint>
#include <memory>
#include <string>

class QAudioOutput;
class QMediaPlayer;
class QTemporaryFile;
class QTimer;
class QUrl;
class QVideoSink;

// Media time: 100-nanosecond units.
using MediaTime = std::int64_t;
inline constexpr MediaTime kMediaUnitsPerSecond = 10000000;

// The loudness factor of a volume in hundredths of a decibel (0 loudest, -10000
// and below silent).
float VolumeToLinear(long lVolume);

enum FilterState : long { State_Stopped = 0, State_Paused = 1, State_Running = 2 };

class CFilterGraph : public QObject {
    Q_OBJECT
public:
    CFilterGraph();
    ~CFilterGraph() override;
    CFilterGraph(const CFilterGraph&) = delete;
    CFilterGraph& operator=(const CFilterGraph&) = delete;

    // ---- building
    // Opens the file and waits, bounded, until it is loaded or found unplayable.
    // False for a missing, unreadable or undecodable file; GetLastError says why.
    [[nodiscard]] bool RenderFile(const std::string& strPath);  // GBK path
    bool IsRendered() const { return m_bRendered; }
    // Why the last rendering failed, in GBK; empty after a success.
    const std::string& GetLastError() const { return m_strError; }

    // ---- media control
    long GetState(DWORD dwTimeoutMs = 10) const;
    bool Run();  // false on a graph that holds no medium
    bool Pause();
    bool Stop();

    // ---- media seeking, 100 ns units
    bool GetDuration(MediaTime& duration) const;
    bool GetCurrentPosition(MediaTime& position) const;
    bool GetStopPosition(MediaTime& position) const;
    // Either pointer may be null to leave that position as it is.
    bool SetPositions(const MediaTime* pCurrent, const MediaTime* pStop);
    bool SetRate(double dRate);
    double GetRate() const { return m_dRate; }

    // ---- basic audio
    bool PutVolume(long lVolume);  // hundredths of a decibel, 0 loudest, -10000 silent
    long GetVolume() const { return m_lVolume; }
    bool PutBalance(long lBalance);  // kept and returned; the sound itself is not panned
    long GetBalance() const { return m_lBalance; }

    // ---- basic video: the size of the decoded picture, 0 without video
    long GetSourceWidth() const { return m_nSourceWidth; }
    long GetSourceHeight() const { return m_nSourceHeight; }

    // ---- video window
    bool PutOwner(HWND hOwner);  // 0 detaches the window
    HWND GetOwner() const { return m_hOwner; }
    bool PutMessageDrain(HWND hDrain);
    HWND GetMessageDrain() const { return m_hDrain; }
    bool PutVisible(bool bVisible);
    bool GetVisible() const;
    bool SetWindowPosition(long lLeft, long lTop, long lWidth, long lHeight);
    bool PutFullScreenMode(bool bFull);
    bool GetFullScreenMode() const { return m_bFullScreen; }
    CVideoSurface* GetVideoSurface() const { return m_pSurface.data(); }

    // ---- media event: `msg` is posted to `hWnd` with `lInstance` whenever events queue
    bool SetNotifyWindow(HWND hWnd, UINT msg, LPARAM lInstance);

    // Decoded pictures handed to the video sink since rendering (for measurements).
    int GetFramesDelivered() const { return m_nFrames; }

private:
    void OnMediaStatus(int status);
    void OnError();
    void OnFrame();
    void CheckStopPosition();
    void CheckSoundClock();
    void RenewAudioOutput();
    void HoldAt(bool bAtEnd);
    void NotifyEvent();
    MediaTime LivePosition() const;
    void EnsureSurface();
    // Whether the player has answered the opening of its source (loaded or refused).
    bool Answered() const;
    // Sets the player's source and waits, bounded, until it is loaded; false when it
    // is not.
    bool Load(const QUrl& url);
    // For a file that opens without a length: an MP3 with a Xing or VBRI header is
    // played from a copy whose header tells what the file holds; true when that gave
    // the length (false for other files).
    [[nodiscard]] bool PlayCorrectedCopy(const std::string& strPath);
    // For other files without a length: the length the decoder finds reading the stream.
    void FindLength();
    // The length in media time: the end of the stream once played to, else what the
    // decoder gives.
    MediaTime Length() const;

    // The copy of a cut MP3 that the player plays, removed after the player is gone.
    std::unique_ptr<QTemporaryFile> m_pCopy;
    std::unique_ptr<QMediaPlayer> m_pPlayer;
    std::unique_ptr<QAudioOutput> m_pAudio;
    std::unique_ptr<QVideoSink> m_pSink;
    QPointer<CVideoSurface> m_pSurface;
    QTimer* m_pStopTimer = nullptr;   // child of this object
    QTimer* m_pStallTimer = nullptr;  // child of this object, runs while the graph runs
    // Where the position stood at the last look, and for how long it has stood there.
    qint64 m_nStillAtMs = -1;
    QElapsedTimer m_still;

    bool m_bRendered = false;
    std::string m_strError;
    FilterState m_state = State_Stopped;
    // The stream has ended, or the stop position was reached: the position is held
    // at m_held while the graph still reports running.
    bool m_bHeld = false;
    MediaTime m_held = 0;
    MediaTime m_stop = -1;  // -1: play to the end
    MediaTime m_end = -1;   // where the stream ended, once known; -1: not yet
    double m_dRate = 1.0;
    long m_lVolume = 0;
    long m_lBalance = 0;
    long m_nSourceWidth = 0;
    long m_nSourceHeight = 0;
    int m_nFrames = 0;

    HWND m_hOwner = 0;
    HWND m_hDrain = 0;
    bool m_bVisible = true;
    bool m_bFullScreen = false;
    long m_rect[4] = {0, 0, 0, 0};

    HWND m_hNotify = 0;
    UINT m_nNotifyMsg = 0;
    LPARAM m_lNotifyInstance = 0;
};
