/*
 * Implements the small player as a 16-pixel strip: a play/pause cell at x 0, a stop cell at x 20,
 * and a progress bar from x 40 to the right edge. Play opens a medium, a CVidrona built for the
 * unscrambled path, and Stop closes it. The buttons, the drawing and the state queries all treat a
 * set m_pVidrona as meaning a medium is open. While playing, a 500 ms timer copies the graph's
 * position into m_dPosition, reports it to the owner window, and stops at the end or at a range's
 * stop. Messages sent to the owner may destroy the control, so after each one the code checks a
 * QPointer before it touches this again.
 */
#include "controls/pocketune/pocketuneocxctrl.h"

#include "common/text/scrambler.h"
#include "common/text/texthelpers.h"
#include "controls/pocketune/pocketuneids.h"
#include "platform/fileio.h"
#include "platform/fonts.h"
#include "platform/gbk.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <cmath>

namespace {

// Left x of each cell of the skin strip.
constexpr int kCellPlay = 0;
// Each button uses a group of three 16 px cells (normal, hover at +16, pressed at +32), so a
// hovered pause button is read from x 64 to 79. The disabled stop image is a single cell.
constexpr int kCellPause = 48;
constexpr int kCellStop = 96;
constexpr int kCellStopDisabled = 144;
// Offsets inside each group of three.
constexpr int kOffsetHover = 16;
constexpr int kOffsetPressed = 32;

QColor ToQColor(COLORREF clr)
{
    return QColor(GetRValue(clr), GetGValue(clr), GetBValue(clr));
}

void FillRoundBar(QPainter& painter, int nLeft, int nRight, COLORREF clr)
{
    // The rounded region (left, 0, right, 17) with 3 x 3 corner ellipses.
    QPainterPath path;
    path.addRoundedRect(QRectF(nLeft, 0, nRight - nLeft, 17), 1.5, 1.5);
    painter.fillPath(path, ToQColor(clr));
}

}  // namespace

CPocketuneOcxCtrl::CPocketuneOcxCtrl(const std::string& strAppFolder, QWidget* pParent) : Window(pParent)
{
    // Mouse tracking delivers moves with no button held, which the hover images need.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A missing picture leaves the buttons undrawn; clicks still work.
    m_skin.load(QString::fromStdString(ToDiskPath(strAppFolder + "Skin/Common/Pocketune.png").string()));
}

CPocketuneOcxCtrl::~CPocketuneOcxCtrl()
{
    // The timer is killed before the medium closes, so no tick is left to fire for a control being
    // destroyed.
    KillTimer(kTimerId);
    CloseMedium();
}

const DispatchTable<CPocketuneOcxCtrl>& CPocketuneOcxCtrl::GetDispatchTable()
{
    using namespace pocketune;
    using C = CPocketuneOcxCtrl;
    // The table is built on the first call and shared by every control. Each entry maps a dispatch
    // id and its name to a member function.
    static const auto table = DispatchTable<C>()
                                  .Method(DISPID_SETMEDIAFILE, "SetMediaFile", &C::SetMediaFile)
                                  .Method(DISPID_PLAY, "Play", &C::Play)
                                  .Method(DISPID_PAUSE, "Pause", &C::Pause)
                                  .Method(DISPID_STOP, "Stop", &C::Stop)
                                  .Method(DISPID_GETDURATION, "GetDuration", &C::GetDuration)
                                  .Method(DISPID_GETPOSITION, "GetPosition", &C::GetPosition)
                                  .Method(DISPID_SETPOSITION, "SetPosition", &C::SetPosition)
                                  .Method(DISPID_SETSTARTSTOPPOSITION, "SetStartStopPosition",
                                          &C::SetStartStopPosition)
                                  .Method(DISPID_ISPLAYING, "IsPlaying", &C::IsPlaying)
                                  .Method(DISPID_ISSTOPPED, "IsStopped", &C::IsStopped)
                                  .Method(DISPID_ISPAUSED, "IsPaused", &C::IsPaused);
    return table;
}

// ---- Opening and closing ----------------------------------------------------------

void CPocketuneOcxCtrl::OpenMedium()
{
    // Does nothing while a medium is open; callers that want a fresh one close it first, as Play
    // does.
    if (m_pVidrona)
        return;
    m_pVidrona = std::make_unique<CVidrona>();
    m_pVidrona->CreateGraph();
    // Not examined: a file that cannot be rendered leaves an empty graph of length 0.
    (void)m_pVidrona->RenderFile(m_strMediaPath);
    // The control itself hosts the video window, and its parent receives the graph's event notices
    // as WM_GRAPH_NOTIFY.
    m_pVidrona->SetVideoWindow(GetSafeHwnd());
    if (Window* pParent = GetParent())
        m_pVidrona->m_pGraph->SetNotifyWindow(pParent->GetSafeHwnd(), WM_GRAPH_NOTIFY, 0);
    // The length is rounded to whole seconds: 83.4 s becomes 83 and 83.6 s becomes 84. m_dDuration
    // is left unchanged when the length cannot be read.
    MediaTime duration = 0;
    if (m_pVidrona->m_pGraph->GetDuration(duration))
        m_dDuration = std::trunc(MediaTimeToSeconds(duration) + 0.5);
}

void CPocketuneOcxCtrl::CloseMedium()
{
    // A range belongs to the playback it was set for.
    m_bRange = false;
    // With no medium open, only the range flag is cleared; the position and the shown length keep
    // their values.
    if (!m_pVidrona)
        return;
    m_dPosition = m_dDuration = 0;
    CFilterGraph& graph = *m_pVidrona->m_pGraph;
    // The graph is rewound and stopped, then detached from its notify window and host. Resetting
    // m_pVidrona then runs ~CVidrona, which releases the graph.
    const MediaTime start = 0;
    graph.SetPositions(&start, nullptr);
    graph.Stop();
    graph.SetNotifyWindow(0, 0, 0);
    m_pVidrona->m_dAspectRatio = 0;
    graph.PutVisible(false);
    graph.PutOwner(0);
    m_pVidrona.reset();
}

long CPocketuneOcxCtrl::GraphState() const
{
    // With no medium the state reads as stopped, which IsStopped and the buttons rely on.
    return m_pVidrona ? m_pVidrona->m_pGraph->GetState(10) : long(State_Stopped);
}

void CPocketuneOcxCtrl::SeekTo(double dSeconds)
{
    if (m_pVidrona)
        m_pVidrona->SetPosition(dSeconds);
}

// ---- Dispatch members ---------------------------------------------------------------

void CPocketuneOcxCtrl::SetMediaFile(const std::string& strMediaFile)
{
    // Only stores the unscrambled path; nothing is opened until Play.
    m_strMediaPath = UnscrambleText(strMediaFile, pocketune::kFileKey);
}

bool CPocketuneOcxCtrl::Play()
{
    // The timer starts before any check, so resuming after Pause, which killed the timer, gets
    // ticks again.
    SetTimer(kTimerId, kTimerMs);
    if (m_strMediaPath.empty())
        return false;
    // A paused medium resumes where it is. In any other state the medium is closed and opened
    // again, so Play while running or stopped restarts on a fresh graph.
    if (m_pVidrona && GraphState() == State_Paused)
        return m_pVidrona->Play();
    CloseMedium();
    OpenMedium();
    // If the start fails, the medium stays open and nothing is repainted.
    if (!m_pVidrona->Play())
        return false;
    update();
    return true;
}

bool CPocketuneOcxCtrl::Pause()
{
    // With no medium open, Pause starts playback instead, so the call works as a toggle.
    if (!m_pVidrona)
        return Play();
    // A running medium is paused and its ticks stop. A paused or stopped one goes through Play.
    // The result is true whatever those calls return.
    if (IsRunning()) {
        KillTimer(kTimerId);
        m_pVidrona->Pause();
    } else {
        Play();
    }
    update();
    return true;
}

bool CPocketuneOcxCtrl::Stop()
{
    KillTimer(kTimerId);
    CloseMedium();
    // The position is reset here too, because CloseMedium leaves it alone when no medium was open.
    m_dPosition = 0;
    QPointer<CPocketuneOcxCtrl> pSelf(this);
    if (Window* pOwner = FindOwnerWindow())
        pOwner->SendMessage(WM_PLAYER_STOPPED, 0, 0);
    // The owner may have closed the page, and this player with it.
    if (pSelf)
        update();
    return true;
}

double CPocketuneOcxCtrl::GetDuration()
{
    MediaTime duration = 0;
    if (!m_pVidrona || !m_pVidrona->m_pGraph->GetDuration(duration))
        return 0;
    // The exact length, unlike the rounded one the bar shows: a stream of 83.6 s returns 83.6.
    return MediaTimeToSeconds(duration);
}

double CPocketuneOcxCtrl::GetPosition()
{
    // Reads the graph directly rather than the ticked m_dPosition; the result is 0 when no medium
    // is open or the position cannot be read.
    double dSeconds = 0;
    if (m_pVidrona)
        m_pVidrona->GetCurrentPosition(dSeconds);
    return dSeconds;
}

void CPocketuneOcxCtrl::SetPosition(double dPos)
{
    // Hosts pass milliseconds, so 90000 seeks to 90 s. A player that is not running is started
    // first (a paused one resumes, any other reopens), so the seek acts on an open graph.
    m_dPosition = dPos / 1000;
    if (!IsRunning())
        Play();
    SeekTo(m_dPosition);
    update();
}

bool CPocketuneOcxCtrl::SetStartStopPosition(double dStart, double dStop)
{
    if (!IsRunning())
        Play();
    // The range is set after Play, because reopening in Play clears m_bRange through CloseMedium.
    // For example, 5000 and 12000 play from 5 s to 12 s, and the timer stops playback once the
    // position reaches 12.
    m_bRange = true;
    m_dRangeStart = dStart / 1000;
    m_dRangeStop = dStop / 1000;
    m_dPosition = m_dRangeStart;
    // False when no medium could be opened, for example when the path is empty.
    return m_pVidrona && m_pVidrona->SetStartStopPositions(m_dRangeStart, m_dRangeStop);
}

bool CPocketuneOcxCtrl::IsPlaying()
{
    return m_pVidrona && GraphState() == State_Running;
}

bool CPocketuneOcxCtrl::IsStopped()
{
    return !m_pVidrona || GraphState() == State_Stopped;
}

bool CPocketuneOcxCtrl::IsPaused()
{
    return m_pVidrona && GraphState() == State_Paused;
}

// ---- Timer and owner ----------------------------------------------------------------

Window* CPocketuneOcxCtrl::FindOwnerWindow() const
{
    // The sixth window up. In a page the host links the control straight to the page's
    // view, a parent outside the widget tree; on the original system the browser's own
    // windows filled the levels up to the window that owns the view, so crossing that
    // link ends there.
    const Window* pWnd = this;
    // At most six parents are walked. A parent missing before then gives null. A parent whose
    // widget tree does not hold the current window marks the host's link, and the window above
    // that parent is returned, or null if there is none. Six ordinary steps return the sixth
    // ancestor.
    for (int nLevel = 0; nLevel < 6; ++nLevel) {
        Window* pNext = pWnd->GetParent();
        if (!pNext)
            return nullptr;
        if (!pNext->isAncestorOf(pWnd))
            return pNext->GetParent();
        pWnd = pNext;
    }
    return const_cast<Window*>(pWnd);
}

void CPocketuneOcxCtrl::OnTimer(UINT nIDEvent)
{
    // Timers with any other id go to the base class.
    if (nIDEvent != kTimerId)
        return Window::OnTimer(nIDEvent);
    // Past the end: the rounded length, or the end of the stream itself when the
    // length was rounded up and the position can never pass it. The graph holds the
    // position at the end, and at a range's stop, so reaching either counts.
    MediaTime length = 0;
    // The checks use the position read on the previous tick, so stopping comes up to one tick
    // after the end. A stream of 83.6 s shows 84, which the position never passes, so the exact
    // 83.6 is tested as well. A stream of 83.4 s shows 83, and the first test stops it once a tick
    // reads more than 83.
    const bool bAtEnd = m_pVidrona && m_pVidrona->m_pGraph->GetDuration(length) && length > 0
        && IsRunning() && m_dPosition >= MediaTimeToSeconds(length);
    if (m_dPosition > m_dDuration || bAtEnd || (m_bRange && m_dRangeStop <= m_dPosition)) {
        KillTimer(kTimerId);
        Stop();
        return;
    }
    // The position message is sent synchronously and may destroy this control; the guard keeps the
    // repaint from reaching a deleted object.
    QPointer<CPocketuneOcxCtrl> pSelf(this);
    if (m_pVidrona) {
        // The wParam carries whole seconds, truncated, so 12.9 s is sent as 12.
        m_pVidrona->GetCurrentPosition(m_dPosition);
        if (Window* pOwner = FindOwnerWindow())
            pOwner->SendMessage(WM_PLAYER_POSITION, static_cast<WPARAM>(m_dPosition), 0);
    }
    if (pSelf)
        update();
}

// ---- Painting -------------------------------------------------------------------------

void CPocketuneOcxCtrl::paintEvent(QPaintEvent*)
{
    // Drawn off screen first, then copied, so the bar never flickers.
    QImage memory(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    {
        // The painter is scoped so that it finishes with the image before the image is copied to
        // the screen.
        QPainter painter(&memory);
        Draw(painter, rect());
    }
    QPainter(this).drawImage(0, 0, memory);
}

void CPocketuneOcxCtrl::Draw(QPainter& painter, const QRect& clip)
{
    painter.fillRect(clip, ToQColor(m_clrBackground));
    const int nRight = clip.left() + clip.width();
    // The button rectangles are set again on every paint and match the member defaults, so a click
    // before the first paint finds the same cells.
    m_rcPlay = QRect(0, 0, 16, 16);
    m_rcStop = QRect(20, 0, 16, 16);
    DrawButtons(painter);
    m_rcBar = QRect(kBarLeft, 0, std::max(0, nRight - kBarLeft), 16);
    painter.setRenderHint(QPainter::Antialiasing, true);
    FillRoundBar(painter, kBarLeft, nRight, m_clrBar);

    std::string strText;
    if (m_pVidrona) {
        // Progress is drawn only for a length above 0.1 s, which also keeps the division away from
        // zero. For example, a 200 px bar at 30 s of 120 s gives w = 50, filled from x 40 to 91.
        if (m_dDuration > 0.1) {
            const int w = static_cast<int>((nRight - kBarLeft) * m_dPosition / m_dDuration);
            if (w > 0)
                FillRoundBar(painter, kBarLeft, kBarLeft + w + 1, m_clrProgress);
        }
        painter.setFont(MakeFont("Arial", -13));
        // Both times are cast to int first, so 59.9 s is shown as 59.
        strText = FormatPlayTime(static_cast<int>(m_dPosition)) + "/" + FormatPlayTime(static_cast<int>(m_dDuration));
    } else {
        painter.setFont(MakeFont("宋体", -12));
        strText = kIdleHint;
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(ToQColor(m_clrText));
    // Text wider than the bar is cut at the right with an ellipsis, then centred on the bar.
    const QString text = QFontMetrics(painter.font()).elidedText(GbkToQString(strText), Qt::ElideRight,
                                                                 m_rcBar.width());
    painter.drawText(m_rcBar, Qt::AlignCenter | Qt::TextSingleLine, text);
}

void CPocketuneOcxCtrl::DrawCell(QPainter& painter, int nCellX, const QRect& rc, bool bPressed)
{
    if (m_skin.isNull())
        return;
    // The pressed image takes precedence over hover; a hovered stop button draws skin x 112 to 127
    // (96 + 16).
    int x = nCellX;
    if (bPressed)
        x += kOffsetPressed;
    else if (rc.contains(m_ptMouse))
        x += kOffsetHover;
    painter.drawImage(rc.topLeft(), m_skin, QRect(x, 0, 16, 16));
}

void CPocketuneOcxCtrl::DrawButtons(QPainter& painter)
{
    const long state = GraphState();
    if (!m_pVidrona || state == State_Paused)
        DrawCell(painter, kCellPlay, m_rcPlay, m_bPlayPressed);
    else if (state == State_Running)
        DrawCell(painter, kCellPause, m_rcPlay, m_bPlayPressed);
    // With no medium open, the stop button shows its disabled cell, which has no hover or pressed
    // image.
    if (!m_pVidrona) {
        if (!m_skin.isNull())
            painter.drawImage(m_rcStop.topLeft(), m_skin, QRect(kCellStopDisabled, 0, 16, 16));
    } else {
        DrawCell(painter, kCellStop, m_rcStop, m_bStopPressed);
    }
}

// ---- Mouse ----------------------------------------------------------------------------

void CPocketuneOcxCtrl::mouseMoveEvent(QMouseEvent* pEvent)
{
    m_ptMouse = pEvent->position().toPoint();
    // Hover changes only the two cells, so only the area to the left of the bar (x 0 to 39) is
    // repainted.
    update(QRect(0, 0, kBarLeft, 16));
    Window::mouseMoveEvent(pEvent);
}

void CPocketuneOcxCtrl::mousePressEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() != Qt::LeftButton)
        return Window::mousePressEvent(pEvent);
    const QPoint pt = pEvent->position().toPoint();
    // Stop sends the owner a message that may destroy this control, so the repaint at the end is
    // guarded.
    QPointer<CPocketuneOcxCtrl> pSelf(this);
    if (m_rcPlay.contains(pt)) {
        m_bPlayPressed = true;
        if (IsRunning())
            Pause();
        else
            Play();
    } else if (m_rcStop.contains(pt)) {
        m_bStopPressed = true;
        Stop();
    } else if (m_rcBar.contains(pt)) {
        // A click on the bar starts a player that is not running, then maps x to seconds by the
        // rounded length: with a 200 px bar, a click at x 90 and a length of 120 s seeks to (90 -
        // 40) * 120 / 200 = 30 s.
        if (!IsRunning())
            Play();
        if (m_pVidrona && m_rcBar.width() > 0) {
            m_dPosition = (pt.x() - m_rcBar.left()) * m_dDuration / m_rcBar.width();
            SeekTo(m_dPosition);
        }
    }
    if (pSelf)
        update();
}

void CPocketuneOcxCtrl::leaveEvent(QEvent* pEvent)
{
    // The point (-1, -1) lies outside both cells, so any hover image is cleared.
    m_ptMouse = QPoint(-1, -1);
    update(QRect(0, 0, kBarLeft, 16));
    Window::leaveEvent(pEvent);
}

void CPocketuneOcxCtrl::resizeEvent(QResizeEvent* pEvent)
{
    // The bar reaches the right edge before the first paint too, so that a click
    // that comes first still finds it.
    m_rcBar = QRect(kBarLeft, 0, std::max(0, width() - kBarLeft), 16);
    Window::resizeEvent(pEvent);
}

void CPocketuneOcxCtrl::mouseReleaseEvent(QMouseEvent* pEvent)
{
    // A release anywhere clears both pressed flags and repaints the whole control.
    m_bPlayPressed = m_bStopPressed = false;
    update();
    Window::mouseReleaseEvent(pEvent);
}
