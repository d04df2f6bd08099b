#pragma once

// The playback of one media file for the speech control's real-person recordings:
// open, play, stop, seek, length and volume, with the playback events posted to a
// window.

#include "platform/types.h"

#include <memory>
#include <string>

class QAudioOutput;
class QMediaPlayer;

inline constexpr UINT WM_GRAPH_NOTIFY = WM_USER + 100;

class CVidrona {
public:
    CVidrona();
    ~CVidrona();
    CVidrona(const CVidrona&) = delete;
    CVidrona& operator=(const CVidrona&) = delete;

    BOOL Init();
    BOOL OpenFile(const std::string& strPath);  // GBK path
    BOOL Play();
    BOOL Stop();
    BOOL SetPosition(double dSeconds);
    // The media length in seconds; FALSE when it cannot be known within the engine's wait.
    BOOL GetDuration(double& dSeconds);
    // Hundredths of a decibel, 0 = full volume, -10000 = silent.
    void PutVolume(long nVolume);
    long GetVolume() const { return m_nVolume; }
    // Playback events go to `hWnd` as `msg` (none when hWnd is 0).
    void SetNotifyWindow(HWND hWnd, UINT msg);

private:
    std::unique_ptr<QMediaPlayer> m_pPlayer;
    std::unique_ptr<QAudioOutput> m_pAudio;
    std::string m_strPath;
    long m_nVolume = 0;
    HWND m_hNotify = 0;
    UINT m_nNotifyMsg = 0;
};
