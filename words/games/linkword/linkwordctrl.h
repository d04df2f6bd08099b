#pragma once

// CLinkWordCtrl: the grid of the link-word game below the page's title band. It draws
// the cards of its board, links them by clicks, speaks a clicked word and tells its
// parent the counts by WM_LINKWORD_SCORE.

#include "platform/window.h"
#include "words/games/common/wordspeaker.h"
#include "words/games/linkword/linkwordboard.h"

#include <QImage>

#include <optional>

// The grid to its parent: the counts changed (a deal, a link attempt).
inline constexpr UINT WM_LINKWORD_SCORE = WM_USER + 901;

class CLinkWordCtrl : public Window {
    Q_OBJECT

public:
    explicit CLinkWordCtrl(QWidget* pParent = nullptr);

    // Deals a group (numbered from 0) in a new random layout.
    void SetWords(WordInfoMap words);
    void UpdateCellSize();
    // "Skin/Tooltip/LinkWord.gif" under the application folder; absent when unreadable.
    void LoadPicture(const std::string& strAppFolder);
    void SetSpeaker(WordSpeaker speaker) { m_speaker = std::move(speaker); }

    const CLinkWordBoard& Board() const { return m_board; }
    // The cell under a client point; -1 outside the cells.
    int CellAt(QPoint pt) const;
    // The rectangle of a cell in client pixels.
    QRect CellRect(int nCell) const;
    // The text colour of a word or meaning card on its tile, plain or selected.
    COLORREF CardTextColor(bool bWord, bool bSelected) const;

    std::optional<QImage> m_picture;
    COLORREF m_crMeaning = RGB(0, 0, 255);
    COLORREF m_crWord = RGB(255, 0, 0);
    int m_bSound = 1;
    int m_nCellWidth = 133;
    int m_nCellHeight = 88;

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnRButtonDown(WPARAM wParam, LPARAM lParam);
    void NotifyScore();

    CLinkWordBoard m_board;
    WordSpeaker m_speaker;
};
