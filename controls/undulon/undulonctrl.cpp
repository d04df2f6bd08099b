/*
 * Shows a loaded recording as a picture rendered by the view object, lets the mouse pick a stretch
 * of frames and plays it through the audio output. Opening a file resets the view and the
 * selection, then sends a rescale message that renders the picture. Painting copies that picture,
 * inverts the selected columns and overlays the selection line, the hint and the play cursor. A
 * left press starts a drag, moves extend it, and the release or a right press commits the
 * selection and toggles play or stop; while playing, a timer moves the cursor by the frames the
 * output reports.
 */
#include "controls/undulon/undulonctrl.h"

#include "platform/fonts.h"
#include "platform/gbk.h"
#include "platform/messagebox.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <stdexcept>

namespace {

QSize ScreenSize()
{
    const QScreen* pScreen = QGuiApplication::primaryScreen();
    // With no primary screen the view is sized for 1024 by 768.
    return pScreen ? pScreen->size() : QSize(1024, 768);
}

}  // namespace

CUndulonCtrl::CUndulonCtrl(QWidget* pParent) : Window(pParent), m_view(ScreenSize())
{
    SetDlgCtrlID(kWindowId);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::ArrowCursor);
    m_hintFont = MakeFont("宋体", -PointsToPixels(10));
    // The output calls this when playback ends; see OnWaveOutDone.
    m_output.m_onDone = [this] { OnWaveOutDone(); };
    OnMessage(WM_WAVE_RESCALE, &CUndulonCtrl::OnWaveRescale);
}

// No clipboard step here: nothing in the program ever puts wave data there, and
// opening the clipboard on the way out only risked leaving it held.
CUndulonCtrl::~CUndulonCtrl()
{
    // Stops the cursor ticks before the output is closed.
    KillTimer(kPlayTimer);
    m_output.Close();
}

bool CUndulonCtrl::OpenWaveFile(const std::string& strPath)
{
    switch (m_waveData.Open(strPath)) {
    case CWaveData::OpenResult::FileError:
        throw std::runtime_error("cannot read " + strPath);
    case CWaveData::OpenResult::Refused:
        return false;
    case CWaveData::OpenResult::Loaded:
        break;
    }
    // A new file starts with the view at its first frame and an empty selection at frame 0.
    m_view.m_nViewStart = 0;
    m_nSelStart = m_nSelEnd = 0;
    m_view.m_nTotalFrames = m_waveData.TotalFrames();
    // The rescale handler renders the picture for the new length and schedules a repaint.
    SendMessage(WM_WAVE_RESCALE);
    return true;
}

LRESULT CUndulonCtrl::OnWaveRescale(WPARAM, LPARAM)
{
    RenderPicture();
    update();
    return 0;
}

QRect CUndulonCtrl::HintRect() const
{
    const QFontMetrics fm(m_hintFont);
    return QRect(0, 0, fm.horizontalAdvance(GbkToQString(kHint)), fm.height());
}

// The hint stays at the top left, where the play cursor starts; the lanes take the
// height below its line, so that no peak runs through its text.
QRect CUndulonCtrl::WaveRect() const
{
    // The hint's line is capped at half the height: in a 20-pixel-high window with a 16-pixel line
    // the lanes start at y 10, not 16.
    const int nHint = std::min(HintRect().height(), height() / 2);
    return rect().adjusted(0, nHint, 0, 0);
}

void CUndulonCtrl::RenderPicture()
{
    // The picture must cover the client before anything is cleared or drawn into it.
    m_view.EnsureSize(size());
    const QRect wave = WaveRect();
    m_view.RescaleView(width(), wave.height());
    // The whole client is cleared first, hint row included, so nothing of the previous picture
    // remains; the waveform then fills only the rect below the hint.
    m_view.ClearView(rect());
    m_view.RenderWaveform(wave, m_waveData);
}

void CUndulonCtrl::SetBkColor(COLORREF clr)
{
    m_view.m_clrBk = clr;
    // Only wipes the picture to the new colour; the waveform is drawn again on the next
    // RenderPicture, after a resize or an open.
    ClearView();
}

void CUndulonCtrl::SetWaveLineColor(COLORREF clr)
{
    m_view.m_clrWave = clr;
    ClearView();
}

void CUndulonCtrl::ClearView()
{
    m_view.EnsureSize(size());
    m_view.ClearView(rect());
}

void CUndulonCtrl::resizeEvent(QResizeEvent* pEvent)
{
    Window::resizeEvent(pEvent);
    // A zero-sized window has no picture to render.
    if (width() != 0 && height() != 0)
        RenderPicture();
}

void CUndulonCtrl::paintEvent(QPaintEvent* pEvent)
{
    QRect update = pEvent->rect();
    // An empty update rect repaints the whole client.
    if (update.isEmpty())
        update = rect();
    QPainter painter(this);
    const QImage& picture = m_view.Picture();
    // The picture is copied back under the update rect before any overlay, which the XOR cursor
    // below depends on: drawn over a fresh copy it shows, and the next repaint of that column,
    // from MoveCursorTo, removes it.
    painter.drawImage(update, picture, update);

    const int x1 = m_view.ColumnOf(std::min(m_nSelStart, m_nSelEnd));
    const int x2 = m_view.ColumnOf(std::max(m_nSelStart, m_nSelEnd));
    // Columns x1 to x2 - 1 are inverted; a selection of one frame gives x2 equal to x1 and an
    // empty rect, so only the blue line at x1 shows.
    const QRect selected = QRect(QPoint(x1, 0), QPoint(x2 - 1, height() - 1)) & update;
    if (!selected.isEmpty()) {
        QImage inverted = picture.copy(selected);
        inverted.invertPixels();
        painter.drawImage(selected.topLeft(), inverted);
    }
    painter.setPen(QColor(GetRValue(m_clrSelectionCursor), GetGValue(m_clrSelectionCursor),
                          GetBValue(m_clrSelectionCursor)));
    painter.drawLine(x1, 0, x1, height() - 1);

    painter.setFont(m_hintFont);
    painter.setPen(QColor(127, 127, 127));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, GbkToQString(kHint));

    if (m_nCursorX >= 0) {
        // White by exclusive-or: the play cursor shows against any picture.
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.setPen(Qt::white);
        painter.drawLine(m_nCursorX, 0, m_nCursorX, height() - 1);
    }
}

std::int64_t CUndulonCtrl::FrameAt(int x) const
{
    // Truncates toward zero: with the view starting at frame 0 and 2.5 frames per pixel, column 10
    // gives frame 25.
    return m_view.m_nViewStart + static_cast<std::int64_t>(x * static_cast<double>(m_view.m_fSamplesPerPixel));
}

void CUndulonCtrl::InvalidateColumns(int x1, int x2, int nMargin)
{
    // Spans both columns plus the margin on each side, inclusive: columns 40 and 20 with margin 3
    // repaint x 17 to 43, 27 pixels wide.
    const int nLeft = std::min(x1, x2) - nMargin;
    const int nRight = std::max(x1, x2) + nMargin;
    update(QRect(nLeft, 0, nRight - nLeft + 1, height()));
}

void CUndulonCtrl::mousePressEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::RightButton) {
        // A right press ends any drag and toggles play, the same as a left release.
        EndPress();
        return;
    }
    if (pEvent->button() != Qt::LeftButton)
        return Window::mousePressEvent(pEvent);
    // Marks the old selection's columns for repaint before the selection collapses to the pressed
    // frame.
    InvalidateColumns(m_view.ColumnOf(m_nSelStart), m_view.ColumnOf(m_nSelEnd), 5);
    m_nDragAnchor = m_nDragEnd = FrameAt(pEvent->position().toPoint().x());
    const int x = m_view.ColumnOf(m_nDragAnchor);
    InvalidateColumns(x, x, 3);
    m_nSelStart = m_nDragAnchor;
    m_nSelEnd = m_nDragEnd;
    // repaint draws at once rather than queueing, so the collapsed selection shows before any move
    // arrives.
    repaint();
    m_bDragging = true;
}

void CUndulonCtrl::mouseMoveEvent(QMouseEvent* pEvent)
{
    if (m_bDragging) {
        const int xOldStart = m_view.ColumnOf(m_nSelStart);
        const int xOldEnd = m_view.ColumnOf(m_nSelEnd);
        // Frames left of the data become 0; the end is then kept between the view start and the
        // total frame count, unless the view starts at the total.
        std::int64_t nEnd = std::max<std::int64_t>(0, FrameAt(pEvent->position().toPoint().x()));
        const std::int64_t nTotal = m_view.m_nTotalFrames;
        if (m_view.m_nViewStart != nTotal)
            nEnd = std::clamp<std::int64_t>(nEnd, m_view.m_nViewStart, nTotal);
        m_nDragEnd = nEnd;
        m_nSelStart = m_nDragAnchor;
        m_nSelEnd = m_nDragEnd;
        // Repaints the strip between each old edge and its new column.
        InvalidateColumns(xOldStart, m_view.ColumnOf(m_nSelStart), 3);
        InvalidateColumns(xOldEnd, m_view.ColumnOf(m_nSelEnd), 3);
        repaint();
    }
    Window::mouseMoveEvent(pEvent);
}

void CUndulonCtrl::mouseReleaseEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton)
        EndPress();
    Window::mouseReleaseEvent(pEvent);
}

void CUndulonCtrl::EndPress()
{
    if (m_bDragging) {
        m_bDragging = false;
        m_nSelStart = m_nDragAnchor;
        m_nSelEnd = m_nDragEnd;
    }
    update();
    // A press during playback stops it; otherwise it plays the selection, and a failed start is
    // dropped here.
    if (m_bPlaying)
        Stop();
    else
        (void)Play();
}

bool CUndulonCtrl::Play()
{
    const bool bStereo = m_waveData.Channels() == 2;
    const int nOutChannels = bStereo ? 2 : 1;
    const std::int64_t nTotal = m_waveData.TotalFrames();
    if (nTotal == 0 || m_waveData.RawData().empty())
        return false;
    // A press past the last frame can give a frame beyond the data: nothing to play there.
    const std::int64_t nFrom = std::min(std::min(m_nSelStart, m_nSelEnd), nTotal);
    std::int64_t nTo = std::min(std::max(m_nSelStart, m_nSelEnd), nTotal);
    // A selection of one frame plays from there to the end: 1000 to 1000 in a 5000-frame file
    // plays frames 1000 to 5000.
    if (nFrom == nTo)
        nTo = nTotal;
    if (nTo - nFrom <= 0)
        return false;
    m_nPlayStart = m_nPlayPosition = nFrom;
    // Milliseconds from the start of the recording: frame 24000 at 16000 Hz gives 1500.
    m_nClickTime = static_cast<std::int32_t>(nFrom / static_cast<double>(m_waveData.SampleRate()) * 1000);

    // Mono plays channel 0, whose bytes are the first bytes of the stored data.
    const int nFrameBytes = m_waveData.BitsPerSample() / 8 * nOutChannels;
    // Each frame is BitsPerSample / 8 bytes per output channel: 16-bit stereo gives 4, so frame
    // 1000 starts at byte 4000.
    const auto* pBytes = reinterpret_cast<const char*>(m_waveData.RawData().data());
    QByteArray pcm(pBytes + nFrom * nFrameBytes, static_cast<qsizetype>((nTo - nFrom) * nFrameBytes));
    if (!m_output.Start(nOutChannels, static_cast<int>(m_waveData.SampleRate()), m_waveData.BitsPerSample(),
                        std::move(pcm))) {
        MessageBox(this, "Cannot Open the Audio Device", "Error", MB_OK);
        return false;
    }
    m_bPlaying = true;
    MoveCursorTo(m_view.ColumnOf(m_nPlayStart));
    // From here the timer moves the cursor every 50 ms until Stop or the end of the output.
    SetTimer(kPlayTimer, kPlayTimerMs);
    return true;
}

bool CUndulonCtrl::Stop()
{
    // Stopping when nothing plays changes nothing and returns false.
    if (!m_bPlaying)
        return false;
    m_bPlaying = false;
    CloseDevice();
    return true;
}

void CUndulonCtrl::OnTimer(UINT nIDEvent)
{
    if (nIDEvent != kPlayTimer)
        return Window::OnTimer(nIDEvent);
    // Counted from where this play began, by the frames the output has played so far.
    m_nPlayPosition = m_nPlayStart + m_output.PlayedFrames();
    MoveCursorTo(m_view.ColumnOf(m_nPlayPosition));
}

void CUndulonCtrl::OnWaveOutDone()
{
    // The timer is stopped even when Stop has already cleared the playing flag.
    KillTimer(kPlayTimer);
    if (!m_bPlaying)
        return;
    m_bPlaying = false;
    CloseDevice();
}

void CUndulonCtrl::CloseDevice()
{
    KillTimer(kPlayTimer);
    m_output.Close();
    // -1 hides the play cursor.
    MoveCursorTo(-1);
}

void CUndulonCtrl::MoveCursorTo(int x)
{
    // Repaints only the old and the new one-pixel column; paintEvent redraws them from the picture
    // and XORs the cursor into the new one.
    if (x == m_nCursorX)
        return;
    if (m_nCursorX >= 0)
        update(QRect(m_nCursorX, 0, 1, height()));
    m_nCursorX = x;
    if (m_nCursorX >= 0)
        update(QRect(m_nCursorX, 0, 1, height()));
}
