#pragma once

// CTypeWordCtrl: the playing field of the typing game. Its move and add timers drive
// the field; between two moves the words glide down at the screen's frame rate. Typed
// characters (WM_CHAR) catch the words; the counts reach the parent by
// WM_TYPEWORD_SCORE.

#include "platform/window.h"
#include "words/games/common/wordspeaker.h"
#include "words/games/typeword/typewordfield.h"

#include <QElapsedTimer>
#include <QImage>

#include <optional>

// The game to its parent: the counts changed (a start, a catch, a miss).
inline constexpr UINT WM_TYPEWORD_SCORE = WM_USER + 902;

class CTypeWordCtrl : public Window {
    Q_OBJECT

public:
    enum : UINT { kMoveTimer = 0, kAddTimer = 1, kFrameTimer = 2 };

    explicit CTypeWordCtrl(QWidget* pParent = nullptr);

    void SetWords(WordInfoMap words);
    void StartGame();
    void StopGame();
    // "Skin/Tooltip/TypeWord.gif" under the application folder; absent when unreadable.
    void LoadPicture(const std::string& strAppFolder);
    void SetSpeaker(WordSpeaker speaker) { m_speaker = std::move(speaker); }

    const CTypeWordField& Field() const { return m_field; }
    bool IsRunning() const { return m_bRunning; }
    // Where a falling word is drawn now: its left edge and the top of its text.
    QPoint DrawnPosition(int nWord) const;

    std::optional<QImage> m_picture;
    COLORREF m_crText = RGB(36, 36, 36);
    COLORREF m_crTyped = RGB(255, 0, 0);
    int m_bSound = 1;
    int m_nSpeedFactor = 3;

protected:
    void OnTimer(UINT nIDEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;

private:
    LRESULT OnChar(WPARAM wParam, LPARAM lParam);
    void NotifyScore();

    CTypeWordField m_field;
    WordSpeaker m_speaker;
    bool m_bRunning = false;
    QElapsedTimer m_sinceMove;  // for the glide between two moves
};
