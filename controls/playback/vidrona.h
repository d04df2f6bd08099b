#pragma once

// CVidrona: the playback of one media file for the controls that play (the media
// player, the small player and the speech control's recordings). It builds a graph,
// renders a file into it, places the video window inside a host window keeping the
// picture's aspect ratio, and runs, pauses, stops and seeks. Everything else the
// controls need (state, length, position, volume, balance, rate, full screen, the
// event window) they ask of the graph, which is public.
//
// Times cross this class in seconds; inside the graph they are 100 ns units.

#include "controls/playback/filtergraph.h"
#include "platform/types.h"

#include <memory>
#include <string>

// Posted to the control's parent window whenever graph events are queued (lParam 0).
inline constexpr UINT WM_GRAPH_NOTIFY = WM_USER + 100;

class CVidrona {
public:
    // The fit mode that stretches the picture over the whole box.
    static constexpr int kStretch = 4;

    CVidrona() = default;
    virtual ~CVidrona();
    CVidrona(const CVidrona&) = delete;
    CVidrona& operator=(const CVidrona&) = delete;

    // False when a graph already exists.
    virtual bool CreateGraph();
    virtual void ReleaseGraph();

    // Opening is complete on return: length and picture size are then known. A path
    // of any length; false for a file that cannot be played (see GetLastError).
    bool RenderFile(const std::string& strPath);  // GBK path
    // Why the last rendering failed, in GBK; empty when it succeeded.
    std::string GetLastError() const;

    bool SetVideoWindow(HWND hOwner);
    bool ResizeVideoWindow(long lLeft, long lTop, long lWidth, long lHeight);

    bool Play();
    bool Pause();
    bool Stop();
    bool SetPosition(double dSeconds);
    bool SetStartStopPositions(double dStart, double dStop);
    bool HasVideo() const;
    // Leaves `dSeconds` unchanged when the position cannot be read.
    bool GetCurrentPosition(double& dSeconds) const;

    // Fits a box of `nWidth` x `nHeight` to the picture's aspect ratio, centring it;
    // the box is left whole in stretch mode or when either side is not positive.
    void FitVideoRect(long& nWidth, long& nHeight, long& nLeft, long& nTop) const;

    std::unique_ptr<CFilterGraph> m_pGraph;
    double m_dAspectRatio = 0;  // source width / source height, 0 until read
    int m_nScreenMode = 0;      // kStretch fills the box; any other value keeps the ratio
};

// Seconds to media time, truncated toward zero.
constexpr MediaTime SecondsToMediaTime(double dSeconds)
{
    return static_cast<MediaTime>(dSeconds * static_cast<double>(kMediaUnitsPerSecond));
}
constexpr double MediaTimeToSeconds(MediaTime t)
{
    return static_cast<double>(t) / static_cast<double>(kMediaUnitsPerSecond);
}
