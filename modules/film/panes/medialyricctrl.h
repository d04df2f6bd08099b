#pragma once

// CMediaLyricCtrl: the subtitle pane under the film player. It owns the playing film's
// subtitle lines: loads them, shows the line at the playing position (English above
// Chinese, each in its font of "Font.ini"), steps to the line before or after, keeps the
// learner's key-line marks in a key-line file per subtitle, edits and exports the lines.
// For follow-reading it records the learner reading the current line over a microphone
// picture with a progress bar, then shows and plays the recording in the waveform
// control.

#include "common/subtitles/medialyricfile.h"
#include "platform/fonts.h"
#include "uikit/html/htmlctrl.h"

#include <map>
#include <memory>
#include <string>

class IFollowRecorder;

using LyricIndexMap = std::map<int, int>;  // line number -> start time in ms

class CMediaLyricCtrl : public CHtmlCtrl {
    Q_OBJECT
public:
    explicit CMediaLyricCtrl(QWidget* pParent = nullptr);
    ~CMediaLyricCtrl() override;

    // Lines. FALSE, with the pane empty, when the file cannot be loaded.
    BOOL OpenSubtitle(const std::string& strPath);
    void ClearLines();
    void UpdatePosition(double dSeconds);
    void ShowLine(const LyricLine& line);
    void ShowPreviousLine();
    void ShowNextLine();
    void ShowEnglish(BOOL bShow);
    void ShowChinese(BOOL bShow);
    // TRUE with the start of line n in seconds; FALSE and 0 when there is no line n.
    BOOL GetLineStart(int nNumber, double& dSeconds) const;

    // Key lines: the mark is written to the key-line file at once.
    void ToggleKeyLine();
    void ClearKeyLines();

    // Editing.
    void ReplaceLines(LyricLineMap lines);
    // Writes the lines as ".mls" beside the subtitle and shows what was written; the
    // lines stay as they were when the file cannot be written.
    BOOL SaveAndReload();

    // Fonts of "Font.ini" [EnglishLyric] and [ChineseLyric].
    void RebuildStyles();
    void ReadEnglishFont(LogFont& font, COLORREF& color) const;
    void ReadChineseFont(LogFont& font, COLORREF& color) const;
    void WriteEnglishFont(const LogFont& font, COLORREF color);
    void WriteChineseFont(const LogFont& font, COLORREF color);
    // The font dialog on one record; the choice is written and shown.
    void ChooseEnglishFont();
    void ChooseChineseFont();

    // Text export after the save dialog; initial name as given.
    void ExportText(const std::string& strFileName);
    void ExportKeyLines(const std::string& strFileName);

    // Follow-reading.
    void StartRecording();
    void StopRecording();
    void ShowRecordedWave();
    void AddRecordProgress(int nPixels);
    void FillRecordProgress();
    void RestorePane();
    // The microphone; the program's sound recorder unless a test gives another.
    void SetRecorder(std::unique_ptr<IFollowRecorder> pRecorder);

    // The window that opens and closes the word pop-up (the main window).
    void SetWordPopupTarget(Window* pTarget) { m_pNotifyWnd = pTarget; }

    const LyricLineMap& GetLines() const { return m_mapLines; }
    const LyricIndexMap& GetIndex() const { return m_mapIndex; }
    const LyricLine& GetCurrentLine() const { return m_currentLine; }
    BOOL IsEnglishShown() const { return m_bShowEnglish; }
    BOOL IsChineseShown() const { return m_bShowChinese; }
    const std::string& GetSubtitlePath() const { return m_strSubtitlePath; }
    const std::string& GetKeyLinePath() const { return m_strKeyLinePath; }
    const std::string& GetRecordPath() const { return m_strRecordPath; }
    BOOL IsRecording() const { return m_bRecording; }
    BOOL IsWaveShown() const { return m_bWaveShown; }
    BOOL IsProgressOn() const { return m_bProgressOn; }

    // The page's own commands (new-word links); the rest go to the film page.
    void OnAppCmd(std::string strCmd) override;

private:
    void ShowKeyState();
    void SetPaneColor(COLORREF color);
    void WriteEnglish();
    void WriteChinese();
    void ExportLines(const std::string& strFileName, bool bKeyLinesOnly);
    void SendToParent(const std::string& strCmd);
    // Keeps why the microphone failed, in the learner's words.
    void TakeRecordError();
    // The line with that reason under it, in place of the progress bar.
    void ShowRecordFailure();

    CMediaLyricFile m_file;
    std::string m_strSubtitlePath;
    std::string m_strKeyLinePath;
    LyricLineMap m_mapLines;
    LyricIndexMap m_mapIndex;
    LyricLine m_currentLine;
    std::string m_strEnglishStyle;
    std::string m_strChineseStyle;
    BOOL m_bShowEnglish = TRUE;
    BOOL m_bShowChinese = TRUE;

    std::unique_ptr<IFollowRecorder> m_pRecorder;
    std::string m_strRecordPath;
    // Why the last recording could not be made; empty after one that started.
    std::string m_strRecordError;
    BOOL m_bRecording = FALSE;
    BOOL m_bWaveShown = FALSE;
    BOOL m_bProgressOn = FALSE;
};
