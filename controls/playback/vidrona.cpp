/*
 * Wraps one CFilterGraph for playing a single file: CreateGraph makes the graph, RenderFile opens
 * a file in it, SetVideoWindow and ResizeVideoWindow place the picture inside a host window, and
 * Play, Pause, Stop and the seek calls drive it. Every call returns false, or does nothing, while
 * no graph exists, so CreateGraph must come before all of them. SetVideoWindow reads the source
 * size into m_dAspectRatio, and FitVideoRect uses that ratio for every later resize. ReleaseGraph
 * detaches the window, the message drain and the notify window before it destroys the graph.
 */
#include "controls/playback/vidrona.h"

#include "platform/window.h"

#include <QApplication>
#include <QWidget>

CVidrona::~CVidrona()
{
    // Inside a destructor this call resolves to CVidrona's own ReleaseGraph, not to an override.
    ReleaseGraph();
}

bool CVidrona::CreateGraph()
{
    if (m_pGraph)
        return false;
    m_pGraph = std::make_unique<CFilterGraph>();
    return true;
}

void CVidrona::ReleaseGraph()
{
    if (!m_pGraph)
        return;
    // The window is hidden and its owner, drain and notify target are cleared before the graph
    // goes, so no host window keeps a link to a destroyed graph.
    m_pGraph->PutVisible(false);
    m_pGraph->PutMessageDrain(0);
    m_pGraph->PutOwner(0);
    m_pGraph->SetNotifyWindow(0, 0, 0);
    m_pGraph.reset();
}

bool CVidrona::RenderFile(const std::string& strPath)
{
    return m_pGraph && m_pGraph->RenderFile(strPath);
}

std::string CVidrona::GetLastError() const
{
    return m_pGraph ? m_pGraph->GetLastError() : std::string();
}

void CVidrona::FitVideoRect(long& nWidth, long& nHeight, long& nLeft, long& nTop) const
{
    if (m_nScreenMode == kStretch || nWidth <= 0 || nHeight <= 0)
        return;
    // A box narrower than the picture is letterboxed: an 800 x 600 box with a 16:9 source gives
    // height 800 / 1.778 = 450 at top (600 - 450) / 2 = 75. A wider box is pillarboxed: an 800 x
    // 400 box with a 4:3 source gives width 533 at left 133.
    if (static_cast<double>(nWidth) / nHeight < m_dAspectRatio) {
        const long nNewHeight = static_cast<long>(nWidth / m_dAspectRatio);
        nTop = (nHeight - nNewHeight) / 2;
        nHeight = nNewHeight;
    } else {
        const long nNewWidth = static_cast<long>(nHeight * m_dAspectRatio);
        nLeft = (nWidth - nNewWidth) / 2;
        nWidth = nNewWidth;
    }
}

bool CVidrona::SetVideoWindow(HWND hOwner)
{
    // The ratio is cleared first so that a ratio from an earlier file never survives. It is set
    // again only when the source reports both sides as at least 1.
    m_dAspectRatio = 0;
    if (!m_pGraph)
        return false;
    // A null owner hides and detaches the video window; that still counts as success.
    if (!hOwner) {
        m_pGraph->PutVisible(false);
        m_pGraph->PutOwner(0);
        return true;
    }
    m_pGraph->PutOwner(hOwner);
    const long nSourceWidth = m_pGraph->GetSourceWidth();
    const long nSourceHeight = m_pGraph->GetSourceHeight();
    // A source with no picture size skips placement, but the window still gets its owner, drain
    // and visibility below.
    if (nSourceWidth >= 1 && nSourceHeight >= 1) {
        m_dAspectRatio = static_cast<double>(nSourceWidth) / nSourceHeight;
        // The box to fit is the host widget's current size. A handle with no widget gives 0 x 0,
        // which FitVideoRect leaves unchanged.
        const QWidget* pOwner = WidgetFromHandle(hOwner);
        long nWidth = pOwner ? pOwner->width() : 0;
        long nHeight = pOwner ? pOwner->height() : 0;
        long nLeft = 0;
        long nTop = 0;
        FitVideoRect(nWidth, nHeight, nLeft, nTop);
        m_pGraph->SetWindowPosition(nLeft, nTop, nWidth, nHeight);
    }
    m_pGraph->PutMessageDrain(hOwner);
    m_pGraph->PutVisible(true);
    return true;
}

bool CVidrona::ResizeVideoWindow(long lLeft, long lTop, long lWidth, long lHeight)
{
    if (!m_pGraph)
        return false;
    // The visibility is saved before the move and restored after it, so a hidden window stays
    // hidden.
    const bool bVisible = m_pGraph->GetVisible();
    m_pGraph->PutVisible(false);
    FitVideoRect(lWidth, lHeight, lLeft, lTop);
    m_pGraph->SetWindowPosition(lLeft, lTop, lWidth, lHeight);
    m_pGraph->PutVisible(bVisible);
    return true;
}

bool CVidrona::Play()
{
    if (!m_pGraph)
        return false;
    // The wait cursor shows while the graph starts, as on the original system.
    const bool bCursor = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    // Only a QApplication has a cursor to override; under a plain QCoreApplication the cursor is
    // left alone.
    if (bCursor)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    // A graph that is already running counts as success without calling Run again; otherwise the
    // result is whatever Run returns.
    const bool bOk = m_pGraph->GetState(10) == State_Running || m_pGraph->Run();
    if (bCursor)
        QApplication::restoreOverrideCursor();
    return bOk;
}

bool CVidrona::Pause()
{
    if (!m_pGraph)
        return false;
    // As in Play, a graph already in the wanted state is left alone and reported as success.
    return m_pGraph->GetState(10) == State_Paused || m_pGraph->Pause();
}

bool CVidrona::Stop()
{
    if (!m_pGraph)
        return false;
    return m_pGraph->GetState(10) == State_Stopped || m_pGraph->Stop();
}

bool CVidrona::SetPosition(double dSeconds)
{
    if (!m_pGraph)
        return false;
    // At 100 ns units, 1.5 s becomes 15,000,000. Only the current position is passed; the stop
    // argument is null.
    const MediaTime current = SecondsToMediaTime(dSeconds);
    return m_pGraph->SetPositions(&current, nullptr);
}

bool CVidrona::SetStartStopPositions(double dStart, double dStop)
{
    if (!m_pGraph)
        return false;
    const MediaTime current = SecondsToMediaTime(dStart);
    const MediaTime stop = SecondsToMediaTime(dStop);
    return m_pGraph->SetPositions(&current, &stop);
}

bool CVidrona::HasVideo() const
{
    // Either side being positive counts as a picture.
    return m_pGraph && (m_pGraph->GetSourceWidth() > 0 || m_pGraph->GetSourceHeight() > 0);
}

bool CVidrona::GetCurrentPosition(double& dSeconds) const
{
    MediaTime position = 0;
    // On failure dSeconds is not written, so callers keep whatever value they preset.
    if (!m_pGraph || !m_pGraph->GetCurrentPosition(position))
        return false;
    dSeconds = MediaTimeToSeconds(position);
    return true;
}
