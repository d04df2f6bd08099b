#pragma once

// CUndulonCtrl: the waveform window of the Undulon control. It shows the open
// recording from its picture, lets the user select a stretch with the mouse and
// plays the selection (or the rest of the recording from a clicked point).

#include "controls/undulon/wavedata.h"
#include "controls/undulon/waveoutput.h"
#include "controls/undulon/waveview.h"
#include "platform/window.h"

#include <QFont>

#include <cstdint>
#include <string>

// Sent by OpenWaveFile to the waveform window; private to it.
inline constexpr UINT WM_WAVE_RESCALE = WM_USER + 3;

class CUndulonCtrl : public Window {
    Q_OBJECT
public:
    static constexpr UINT kPlayTimer = 10;
    static constexpr UINT kPlayTimerMs = 50;
    static constexpr int kWindowId = 48;

    explicit CUndulonCtrl(QWidget* pParent = nullptr);
    ~CUndulonCtrl() override;

    // Loads the recording; false when it was refused (nothing changed). Throws
    // std::runtime_error when the file cannot be read.
    bool OpenWaveFile(const std::string& strPath);
    void SetBkColor(COLORREF clr);
    void SetWaveLineColor(COLORREF clr);
    void ClearView();

    [[nodiscard]] bool Play();
    bool Stop();

    bool IsPlaying() const { return m_bPlaying; }
    std::int32_t GetClickTime() const { return m_nClickTime; }
    std::int64_t GetSelectionStart() const { return m_nSelStart; }
    std::int64_t GetSelectionEnd() const { return m_nSelEnd; }
    std::int64_t GetPlayPosition() const { return m_nPlayPosition; }
    const CWaveData& GetWaveData() const { return m_waveData; }
    const CWaveView& GetWaveView() const { return m_view; }

    static constexpr const char* kHint = "点击鼠标左键控制播放或停止";
    // Where the hint's line is drawn, in client coordinates.
    QRect HintRect() const;

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void OnTimer(UINT nIDEvent) override;

private:
    LRESULT OnWaveRescale(WPARAM, LPARAM);
    QRect WaveRect() const;
    void RenderPicture();
    void OnWaveOutDone();
    void EndPress();
    std::int64_t FrameAt(int x) const;
    void InvalidateColumns(int x1, int x2, int nMargin);
    void CloseDevice();
    void MoveCursorTo(int x);

    CWaveData m_waveData;
    CWaveView m_view;
    CWaveOutput m_output;
    COLORREF m_clrSelectionCursor = RGB(0, 0, 255);
    std::int32_t m_nClickTime = 0;      // milliseconds
    std::int64_t m_nPlayStart = 0;      // frames
    std::int64_t m_nPlayPosition = 0;   // frames
    bool m_bPlaying = false;
    std::int64_t m_nSelStart = 0;
    std::int64_t m_nSelEnd = 0;
    std::int64_t m_nDragAnchor = 0;
    std::int64_t m_nDragEnd = 0;
    bool m_bDragging = false;
    int m_nCursorX = -1;  // the play cursor's column, -1 when none is drawn
    QFont m_hintFont;
};
