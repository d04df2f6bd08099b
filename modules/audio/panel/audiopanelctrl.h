#pragma once

// The right-hand pane of the audio page: the open lesson's title, picture and lines
// in the page "Audio.html", the line being spoken lit and scrolled into view as the
// player moves.

#include "modules/audio/panel/audiopanelhtml.h"
#include "platform/fonts.h"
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
    LyricLine GetLineRecord(int nNumber) const;

    void SetLanguageMode(int nMode) { m_nLanguageMode = nMode; }
    int GetLanguageMode() const { return m_nLanguageMode; }
    const LyricLine& GetCurrentLine() const { return m_currentLine; }
    const LyricLineMap& GetLines() const { return m_mapLines; }
    void BuildStyles();
    const std::string& GetLessonPath() const { return m_strLessonPath; }
    // The page has loaded (its "Init" command came); calls into it work from then on.
    bool IsPageReady() const { return m_bPageReady; }

    // The font of "EnglishAudio" or "ChineseAudio" in "Font.ini", with the panel's
    // defaults; the colour comes back in *pColor.
    static LogFont ReadAudioFont(const std::string& strSection, COLORREF* pColor);
    // Writes the font back, rebuilds the styles and shows the lesson in them.
    void WriteAudioFont(const std::string& strSection, const LogFont& font, COLORREF color);
    // Lets the learner choose the section's font; TRUE when one was chosen and written.
    BOOL ChooseAudioFont(const std::string& strSection);

    // Copies the lesson's recording to a file the learner names and writes an LRC
    // lyric file beside it; FALSE on cancel or when the lyric file cannot be written.
    BOOL ExportMp3();

    // The page's "app:" links: play from a line, repeat or stop repeating it, show or
    // hide its Chinese; every other command goes on to the page.
    void OnAppCmd(std::string strCmd) override;

private:
    // The number after a command's name; 0 when none.
    static int LineNumberOf(const std::string& strCmd, std::size_t nNameLength);
    void SendToPage(UINT msg, WPARAM wParam, LPARAM lParam);

    std::string PictureHtml() const;

    LyricLineMap m_mapLines;
    std::map<int, int> m_mapIndex;  // line number -> start time
    int m_nLanguageMode = 0;
    std::string m_strLessonPath;
    LyricLine m_currentLine;
    AudioTextStyles m_styles;
    bool m_bPageReady = false;
};
