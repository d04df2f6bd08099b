#pragma once

// CMediaAllLyricCtrl: the all-subtitles tab of the film page. It lists every line of
// the playing film with a numbered button, its English and its Chinese below, lights
// the line being played and scrolls along with playback; a click on a line's button
// asks the film page to jump to that line.

#include "common/subtitles/medialyricfile.h"
#include "uikit/html/htmlctrl.h"

#include <string>

class CMediaAllLyricCtrl : public CHtmlCtrl {
    Q_OBJECT
public:
    explicit CMediaAllLyricCtrl(QWidget* pParent = nullptr);

    // The pane keeps the lines; with bRender the whole list is written anew.
    void SetLines(LyricLineMap lines, BOOL bRender);
    void UpdatePosition(double dSeconds);
    void ClearLines();

    // The line with the greatest start not above nTimeMs; the empty line when there
    // is none.
    static LyricLine FindLyricLineAtOrBefore(const LyricLineMap& lines, int nTimeMs);

    // The window that opens and closes the word pop-up (the main window).
    void SetWordPopupTarget(Window* pTarget) { m_pNotifyWnd = pTarget; }

    const LyricLineMap& GetLines() const { return m_mapLines; }
    const LyricLine& GetCurrentLine() const { return m_currentLine; }

    // A line's button asks the film page to jump; every other command of the page goes
    // to the film page as it is.
    void OnAppCmd(std::string strCmd) override;

private:
    LRESULT OnHtmlCommand(WPARAM wParam, LPARAM lParam);
    void HandleCommand(const std::string& strCmd, WPARAM wParam, LPARAM lParam);

    LyricLineMap m_mapLines;
    LyricLine m_currentLine;
};
