#pragma once

// CReciteDlg: the always-on-top strip that recites words or dialogue lines by itself.
// The main window is hidden while it is open; the strip can be dragged by its text.

#include "uikit/html/minidialog.h"
#include "vocabulary/recite/recitelyricctrl.h"
#include "vocabulary/recite/recitesteps.h"

#include <QPoint>

#include <memory>

class CReciteDlg : public CMiniDialog, private IReciteTimers, private IReciteDisplay {
    Q_OBJECT
public:
    enum ButtonId { kLogo = 10, kPlay = 100, kPause = 101, kPrevious = 102, kNext = 103, kIKnew = 104, kSettings = 105, kClose = 106 };

    // `pMainWnd` is hidden while the strip is open; `lookup` finds a lesson word in
    // the main dictionary.
    CReciteDlg(IReciteSpeech& speech, CReciteSteps::LookupFn lookup, QWidget* pMainWnd);
    ~CReciteDlg() override;

    CReciteSteps& Steps() { return m_steps; }
    CReciteLyricCtrl* TextControl() const { return m_pTextCtrl.get(); }
    BOOL m_bTopmost = TRUE;

    // Keeps `rect` on `screen`, shifting rather than shrinking.
    static QRect KeepOnScreen(QRect rect, const QRect& screen);
    // The saved position, or centred at the top of `screen` when none is saved or the
    // saved one would put the strip off the screen.
    static QPoint InitialPosition(const std::string& strIniPath, const QSize& size, const QRect& screen);

protected:
    BOOL OnInitDialog() override;
    void OnTimer(UINT nIDEvent) override;
    void DrawContent(QPainter& dc, const CRect& rcClient) override;
    void paintEvent(QPaintEvent* pEvent) override;
    void hideEvent(QHideEvent* pEvent) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    void StartTimer(unsigned nID, unsigned nElapse) override { SetTimer(nID, nElapse); }
    void KillTimer(unsigned nID) override { Window::KillTimer(nID); }
    void SetTexts(const std::string& e, const std::string& p, const std::string& c) override;
    void SetSpokenRange(int nStart, int nEnd, int nVoiceKind) override;

    LRESULT OnSkinButton(WPARAM wParam, LPARAM lParam);
    LRESULT OnSpeechEvent(WPARAM wParam, LPARAM lParam);
    void CreateButtons();
    void ShowPlaying(bool bPlaying);
    void RunSettings();
    void SavePositionAndRestore();

    IReciteSpeech& m_speech;
    CReciteSteps m_steps;
    QWidget* m_pMainWnd;
    std::unique_ptr<CReciteLyricCtrl> m_pTextCtrl;
    bool m_bDragging = false;
    QPoint m_ptLastCursor;
    bool m_bClosed = false;
};
