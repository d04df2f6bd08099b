#pragma once

// CPocketuneOcxCtrl: the small audio player control. One line with a play/pause
// button, a stop button and a rounded progress bar showing position/duration. It
// plays one file through CVidrona and tells its owner the position every 500 ms.

#include "controls/playback/vidrona.h"
#include "platform/dispatch.h"
#include "platform/window.h"

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>

#include <memory>
#include <string>

class CPocketuneOcxCtrl : public Window, public DispatchObject<CPocketuneOcxCtrl> {
    Q_OBJECT
public:
    static constexpr UINT kTimerId = 1000;
    static constexpr UINT kTimerMs = 500;
    static constexpr int kBarLeft = 40;
    static constexpr const char* kIdleHint = "按回车键播放/暂停";

    // `strAppFolder` (GBK, ending in '/') holds "Skin/Common/Pocketune.png".
    explicit CPocketuneOcxCtrl(const std::string& strAppFolder, QWidget* pParent = nullptr);
    ~CPocketuneOcxCtrl() override;

    static const DispatchTable<CPocketuneOcxCtrl>& GetDispatchTable();

    // The dispatch members (milliseconds in, seconds out, as the hosts call them).
    void SetMediaFile(const std::string& strMediaFile);
    bool Play();
    bool Pause();
    bool Stop();
    double GetDuration();
    double GetPosition();
    void SetPosition(double dPos);
    bool SetStartStopPosition(double dStart, double dStop);
    bool IsPlaying();
    bool IsStopped();
    bool IsPaused();

    const std::string& GetMediaPath() const { return m_strMediaPath; }
    // The rounded length and the last position read, in seconds, as the bar shows them.
    double GetShownDuration() const { return m_dDuration; }
    double GetShownPosition() const { return m_dPosition; }
    bool HasRange() const { return m_bRange; }
    bool HasMedium() const { return m_pVidrona != nullptr; }
    // Where the position and stop messages go: null when there is no such window.
    Window* FindOwnerWindow() const;

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void leaveEvent(QEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void OnTimer(UINT nIDEvent) override;

private:
    void OpenMedium();
    void CloseMedium();
    long GraphState() const;
    bool IsRunning() const { return GraphState() == State_Running; }
    void SeekTo(double dSeconds);
    void Draw(QPainter& painter, const QRect& clip);
    void DrawButtons(QPainter& painter);
    void DrawCell(QPainter& painter, int nCellX, const QRect& rc, bool bPressed);

    std::string m_strMediaPath;  // GBK
    std::unique_ptr<CVidrona> m_pVidrona;
    COLORREF m_clrBackground = RGB(255, 255, 222);
    COLORREF m_clrText = RGB(0, 0, 0);
    COLORREF m_clrBar = RGB(222, 222, 222);
    COLORREF m_clrProgress = RGB(160, 210, 100);
    double m_dPosition = 0;  // seconds
    double m_dDuration = 0;  // seconds, rounded to whole seconds
    bool m_bRange = false;
    double m_dRangeStart = 0;
    double m_dRangeStop = 0;
    QImage m_skin;
    QPoint m_ptMouse{-1, -1};  // outside every button until the mouse comes in
    QRect m_rcPlay{0, 0, 16, 16};
    QRect m_rcStop{20, 0, 16, 16};
    QRect m_rcBar{kBarLeft, 0, 1, 16};
    bool m_bPlayPressed = false;
    bool m_bStopPressed = false;
};
