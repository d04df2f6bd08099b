#pragma once

// The right-hand pane of the audio page: the open lesson's title, picture and lines
// in the page "Audio.html", the line being spoken lit and scrolled into view as the
// player moves.

#include "modules/audio/panel/audiopanelhtml.h"
#include "uikit/html/htmlctrl.h"

#include <map>
#include <string>

class CAudioPanelCtrl : public CHtmlCtrl {
    Q_OBJECT
public:
    explicit CAudioPanelCtrl(QWidget* pParent = nullptr);

    // Reads the lesson's subtitles and shows them; FALSE (panel emptied, title kept)
    // when the file cannot be read.
    BOOL LoadLesson(const std::string& strPath);
    void RenderLesson();
    // Lights the line spoken at the position and scrolls to it.
    void HighlightAt(double dPositionSeconds);
    LyricLine GetLineRecord(int nNumber);

    void SetLanguageMode(int nMode) { m_nLanguageMode = nMode; }
    int GetLanguageMode() const { return m_nLanguageMode; }
    const LyricLine& GetCurrentLine() const { return m_currentLine; }
    const LyricLineMap& GetLines() const { return m_mapLines; }
    void BuildStyles();

private:
    std::string PictureHtml() const;

    LyricLineMap m_mapLines;
    std::map<int, int> m_mapIndex;  // line number -> start time
    int m_nLanguageMode = 0;
    std::string m_strLessonPath;
    LyricLine m_currentLine;
    AudioTextStyles m_styles;
};
