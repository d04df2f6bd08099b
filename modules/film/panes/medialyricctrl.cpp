/*
 * Loads a film's subtitle lines into two maps (start time in ms to line, and line number to start
 * time), shows the line at the playing position as escaped English and Chinese spans in the styles
 * built from "Font.ini", and keeps each line's key mark (nData) in step with the key-line file.
 * Follow-reading swaps the page body between the subtitle, recording, failure and waveform
 * layouts. Every swap is followed by ShowEnglish and ShowChinese, because each new body arrives
 * with empty English and Chinese elements. The recording goes to a fixed Record.wav in the
 * temporary "Media" folder, and that file is deleted whenever a recording fails.
 */
#include "modules/film/panes/medialyricctrl.h"

#include "common/system/filehelpers.h"
#include "common/text/texthelpers.h"
#include "modules/audio/panel/lyriclookup.h"
#include "modules/common/pagehtml.h"
#include "modules/film/panes/filmpanehtml.h"
#include "modules/film/panes/keylinefile.h"
#include "uikit/fonts/subtitlefont.h"
#include "modules/common/followrecorder.h"
#include "platform/commondialogs.h"
#include "platform/fileio.h"
#include "platform/strutil.h"

#include <algorithm>

namespace {

// Defaults handed to the font record functions for the English and Chinese records.
const FontRecordDefaults kEnglishFont{"Arial", 16, 0, FW_NORMAL};
const FontRecordDefaults kChineseFont{"宋体", 15, 0, FW_NORMAL};
// Pane background while the current line is marked as a key line.
constexpr COLORREF kKeyLineBackground = RGB(255, 255, 192);
constexpr COLORREF kWhite = RGB(255, 255, 255);

std::string FontIniPath()
{
    return GetAppFolder() + "Font.ini";
}

}  // namespace

CMediaLyricCtrl::CMediaLyricCtrl(QWidget* pParent)
    : CHtmlCtrl(pParent), m_pRecorder(std::make_unique<CFollowSoundRecorder>())
{
    // The folder is created here so the recorder can write Record.wav into it.
    CreateFolders(GetTempDataPath("Media"));
    m_strRecordPath = GetTempDataPath("Media/Record.wav");
    // The styles must exist before any line is shown, because every span is built from them.
    RebuildStyles();
}

CMediaLyricCtrl::~CMediaLyricCtrl()
{
    // The microphone is released with the pane; nothing is saved behind the learner.
    if (m_bRecording && m_pRecorder)
        m_pRecorder->Cancel();
}

void CMediaLyricCtrl::SetRecorder(std::unique_ptr<IFollowRecorder> pRecorder)
{
    m_pRecorder = std::move(pRecorder);
}

BOOL CMediaLyricCtrl::OpenSubtitle(const std::string& strPath)
{
    // Clearing comes first, so a failed load leaves an empty pane. The key-line path is set even
    // when the load fails.
    ClearLines();
    m_strKeyLinePath = KeyLinePath(GetAppFolder(), strPath);
    if (!m_file.Load(strPath))
        return FALSE;
    m_strSubtitlePath = strPath;
    m_mapLines = m_file.GetLoadedLines();
    m_mapIndex = m_file.GetLineStarts();
    // Fills nData from the key-line file. When that file is missing, it is written with the lines'
    // current flags.
    ReadKeyLines(m_strKeyLinePath, m_mapLines);
    return TRUE;
}

void CMediaLyricCtrl::ClearLines()
{
    m_mapLines.clear();
    m_mapIndex.clear();
    m_currentLine = LyricLine();
    if (m_bWaveShown)
        ExecFuncNoArgs("Stop", nullptr);
    SetElementHtml("English", "");
    SetElementHtml("Chinese", "");
    SetPaneColor(kWhite);
}

void CMediaLyricCtrl::UpdatePosition(double dSeconds)
{
    // With no line at this time, the line already shown stays on the pane.
    if (const LyricLine* pLine = FindLyricLineAtSeconds(m_mapLines, dSeconds))
        ShowLine(*pLine);
}

void CMediaLyricCtrl::ShowLine(const LyricLine& line)
{
    // Position updates arrive repeatedly, so the spans are rewritten only when one of the six
    // fields changes.
    if (SameLyricLine(line, m_currentLine))
        return;
    m_currentLine = line;
    if (m_bShowEnglish)
        WriteEnglish();
    if (m_bShowChinese)
        WriteChinese();
    ShowKeyState();
}

void CMediaLyricCtrl::ShowPreviousLine()
{
    const int n = m_currentLine.nNumber;
    if (n <= 1)
        return;
    const auto itIndex = m_mapIndex.find(n - 1);
    if (itIndex == m_mapIndex.end())
        return;
    if (const auto itLine = m_mapLines.find(itIndex->second); itLine != m_mapLines.end())
        ShowLine(itLine->second);
}

void CMediaLyricCtrl::ShowNextLine()
{
    const int n = m_currentLine.nNumber;
    if (m_mapLines.empty() || n >= static_cast<int>(m_mapIndex.size()))
        return;
    const auto itIndex = m_mapIndex.find(n + 1);
    if (itIndex == m_mapIndex.end())
        return;
    if (const auto itLine = m_mapLines.find(itIndex->second); itLine != m_mapLines.end())
        ShowLine(itLine->second);
}

void CMediaLyricCtrl::WriteEnglish()
{
    // LyricPaneSpan escapes the subtitle text, so the file's markup never reaches the page as
    // markup.
    SetElementHtml("English", LyricPaneSpan(m_strEnglishStyle, m_currentLine.strEnglish));
}

void CMediaLyricCtrl::WriteChinese()
{
    SetElementHtml("Chinese", LyricPaneSpan(m_strChineseStyle, m_currentLine.strChinese));
}

void CMediaLyricCtrl::ShowEnglish(BOOL bShow)
{
    if (bShow) {
        WriteEnglish();
        // The "Break" element separates the two languages only while English is shown.
        SetElementHtml("Break", "<br>");
    } else {
        SetElementHtml("English", "");
        SetElementHtml("Break", "");
    }
    // WriteEnglish writes whatever the flag is, so the flag is stored after the elements are set.
    m_bShowEnglish = bShow;
}

void CMediaLyricCtrl::ShowChinese(BOOL bShow)
{
    if (bShow)
        WriteChinese();
    else
        SetElementHtml("Chinese", "");
    m_bShowChinese = bShow;
}

BOOL CMediaLyricCtrl::GetLineStart(int nNumber, double& dSeconds) const
{
    const auto it = m_mapIndex.find(nNumber);
    if (it == m_mapIndex.end()) {
        dSeconds = 0;
        return FALSE;
    }
    // Converts milliseconds to seconds, so 83500 becomes 83.5.
    dSeconds = it->second / 1000.0;
    return TRUE;
}

void CMediaLyricCtrl::ShowKeyState()
{
    const bool bKey = m_currentLine.nData != 0;
    SetPaneColor(bKey ? kKeyLineBackground : kWhite);
    // The film page learns the key state of every newly shown line through this command.
    SendToParent(bKey ? "IsKeyPoint" : "IsNotKeyPoint");
}

void CMediaLyricCtrl::SetPaneColor(COLORREF color)
{
    // Through a style element of the page: the shared style sheet gives the body a
    // colour of its own, which a background attribute cannot override.
    SetElementHtml("PaneColor", "body { background-color: " + ColorToHtml(color) + "; }");
}

void CMediaLyricCtrl::SendToParent(const std::string& strCmd)
{
    if (Window* pParent = GetParent()) {
        // A pointer to this local copy travels in wParam, and the copy lives until SendMessage
        // returns.
        std::string strCopy = strCmd;
        pParent->SendMessage(WM_HTML_COMMAND, reinterpret_cast<WPARAM>(&strCopy), 0);
    }
}

void CMediaLyricCtrl::ToggleKeyLine()
{
    // The empty line is no line of the film: marking it would add a line at time 0.
    if (m_currentLine.nNumber == 0)
        return;
    m_currentLine.nData = m_currentLine.nData ? 0 : 1;
    // The line is stored back under its start time, so showing it again from the map keeps the new
    // mark.
    m_mapLines[m_currentLine.nStart] = m_currentLine;
    WriteKeyLine(m_strKeyLinePath, m_currentLine.nNumber, m_currentLine.nData != 0);
    ShowKeyState();
}

void CMediaLyricCtrl::ClearKeyLines()
{
    // After the file is deleted, ToggleKeyLine writes the current line's element with V = "0",
    // leaving a file that holds only that element. The loop then unmarks every line in memory.
    ShellDeleteFile(m_strKeyLinePath);
    if (m_currentLine.nData)
        ToggleKeyLine();
    for (auto& [nStart, line] : m_mapLines)
        line.nData = 0;
}

void CMediaLyricCtrl::ReplaceLines(LyricLineMap lines)
{
    m_mapLines = std::move(lines);
    // The current line is redrawn only if some line still starts at its start time. Because
    // ShowLine compares every field, edited text shows at once.
    if (const auto it = m_mapLines.find(m_currentLine.nStart); it != m_mapLines.end())
        ShowLine(it->second);
}

BOOL CMediaLyricCtrl::SaveAndReload()
{
    // The ".mls" path drops the last four characters of the subtitle path, so "film.srt" becomes
    // "film.mls". After a failed write, the lines are kept untouched; after a failed reload, they
    // are left empty.
    m_file.m_mapLines = m_mapLines;
    if (!m_file.SaveMls(m_strSubtitlePath))
        return FALSE;
    const std::string strMls =
        m_strSubtitlePath.substr(0, m_strSubtitlePath.size() - std::min<std::size_t>(4, m_strSubtitlePath.size())) +
        ".mls";
    m_mapLines.clear();
    m_mapIndex.clear();
    if (!m_file.Load(strMls))
        return FALSE;
    m_mapLines = m_file.GetLoadedLines();
    m_mapIndex = m_file.GetLineStarts();
    return TRUE;
}

void CMediaLyricCtrl::ReadEnglishFont(LogFont& font, COLORREF& color) const
{
    ReadFontRecord(FontIniPath(), "EnglishLyric", kEnglishFont, font, color);
}

void CMediaLyricCtrl::ReadChineseFont(LogFont& font, COLORREF& color) const
{
    ReadFontRecord(FontIniPath(), "ChineseLyric", kChineseFont, font, color);
}

void CMediaLyricCtrl::RebuildStyles()
{
    LogFont font;
    COLORREF color = 0;
    ReadEnglishFont(font, color);
    m_strEnglishStyle = LyricPaneStyle(font, color);
    // The font is reset so the Chinese record starts from a fresh record rather than the English
    // one.
    font = LogFont();
    ReadChineseFont(font, color);
    m_strChineseStyle = LyricPaneStyle(font, color);
}

void CMediaLyricCtrl::WriteEnglishFont(const LogFont& font, COLORREF color)
{
    WriteFontRecord(FontIniPath(), "EnglishLyric", font, color);
    RebuildStyles();
    // Redraws the English span in the new style, or keeps it hidden if English is off.
    ShowEnglish(m_bShowEnglish);
}

void CMediaLyricCtrl::WriteChineseFont(const LogFont& font, COLORREF color)
{
    WriteFontRecord(FontIniPath(), "ChineseLyric", font, color);
    RebuildStyles();
    ShowChinese(m_bShowChinese);
}

void CMediaLyricCtrl::ChooseEnglishFont()
{
    LogFont font;
    COLORREF color = 0;
    if (ChooseFontRecord(window(), FontIniPath(), "EnglishLyric", kEnglishFont, font, color))
        WriteEnglishFont(font, color);
}

void CMediaLyricCtrl::ChooseChineseFont()
{
    LogFont font;
    COLORREF color = 0;
    if (ChooseFontRecord(window(), FontIniPath(), "ChineseLyric", kChineseFont, font, color))
        WriteChineseFont(font, color);
}

void CMediaLyricCtrl::ExportText(const std::string& strFileName)
{
    ExportLines(strFileName, false);
}

void CMediaLyricCtrl::ExportKeyLines(const std::string& strFileName)
{
    ExportLines(strFileName, true);
}

void CMediaLyricCtrl::ExportLines(const std::string& strFileName, bool bKeyLinesOnly)
{
    FileDialogOptions options;
    options.bOpen = false;
    options.strTitle = "导出到文件";
    options.strFilter = "文本文件(*.txt)|*.txt||";
    options.strDefExt = "txt";
    options.strFileName = strFileName;
    options.bOverwritePrompt = true;
    // The list is empty when the dialog is cancelled.
    const std::vector<std::string> chosen = ShowFileDialog(window(), options);
    if (chosen.empty())
        return;
    // A file that cannot be written is left alone without a message, as before.
    (void)WriteFileAtomic(chosen.front(), LyricExportText(m_mapLines, bKeyLinesOnly));
}

void CMediaLyricCtrl::StartRecording()
{
    // Stops any recording still playing in the waveform control before the new recording starts.
    if (m_bWaveShown)
        ExecFuncNoArgs("Stop", nullptr);
    if (m_bRecording)
        return;
    m_bRecording = TRUE;
    // The recording layout replaces the whole body, so both spans are refilled below.
    SetBodyHtml(LyricRecordingLayout(), FALSE);
    ShowEnglish(m_bShowEnglish);
    ShowChinese(m_bShowChinese);
    // Without a recorder, the recording still runs with its progress bar. StopRecording then
    // deletes the file.
    if (m_pRecorder && !m_pRecorder->Start()) {
        // No microphone: an earlier recording must not be shown as this one, and the
        // learner reads why where the progress bar would run.
        m_bRecording = FALSE;
        ShellDeleteFile(m_strRecordPath);
        TakeRecordError();
        ShowRecordFailure();
        return;
    }
    m_strRecordError.clear();
    // The progress bar calls take effect only from this point on.
    m_bProgressOn = TRUE;
}

void CMediaLyricCtrl::StopRecording()
{
    if (!m_bRecording)
        return;
    m_bRecording = FALSE;
    // A recording that failed must not leave the learner an earlier one to hear as
    // if it were this one.
    if (!m_pRecorder || !m_pRecorder->StopAndSave(m_strRecordPath)) {
        ShellDeleteFile(m_strRecordPath);
        if (m_pRecorder)
            TakeRecordError();
    }
}

void CMediaLyricCtrl::TakeRecordError()
{
    m_strRecordError = RecordFailureText(m_pRecorder.get());
}

void CMediaLyricCtrl::ShowRecordFailure()
{
    // The progress flag is cleared because the failure layout has no progress bar to widen.
    SetBodyHtml(LyricRecordFailureLayout(m_strRecordError), FALSE);
    ShowEnglish(m_bShowEnglish);
    ShowChinese(m_bShowChinese);
    m_bProgressOn = FALSE;
}

void CMediaLyricCtrl::ShowRecordedWave()
{
    if (!FileExists(m_strRecordPath)) {
        // A recording that could not be made or came out empty says so.
        if (!m_strRecordError.empty())
            ShowRecordFailure();
        return;
    }
    SetBodyHtml(LyricWaveformLayout(), FALSE);
    // The page script opens the wave file before it plays it.
    ExecFuncOneArg("OpenWaveFile", m_strRecordPath, nullptr);
    ExecFuncNoArgs("Play", nullptr);
    m_bWaveShown = TRUE;
    m_bProgressOn = FALSE;
}

void CMediaLyricCtrl::AddRecordProgress(int nPixels)
{
    if (m_bProgressOn && nPixels > 0)
        ExecFuncOneArg("AddProgressWidth", str::Format("%d", nPixels), nullptr);
}

void CMediaLyricCtrl::FillRecordProgress()
{
    // Sets the bar to a width of 400 in one step, rather than adding to its current width.
    if (m_bProgressOn)
        ExecFuncOneArg("SetProgressWidth", "400", nullptr);
}

void CMediaLyricCtrl::RestorePane()
{
    // A running recording is stopped and saved before the body is replaced.
    if (m_bRecording)
        StopRecording();
    if (m_bWaveShown)
        ExecFuncNoArgs("Stop", nullptr);
    SetBodyHtml(LyricSubtitleLayout(), FALSE);
    m_bWaveShown = FALSE;
    m_bProgressOn = FALSE;
    ShowEnglish(m_bShowEnglish);
    ShowChinese(m_bShowChinese);
}

void CMediaLyricCtrl::OnAppCmd(std::string strCmd)
{
    // The command is matched anywhere in the text, not only at its start. Rewriting the English
    // span refreshes the page's new-word state.
    if (strCmd.find("RefreshNewWordState:") != std::string::npos) {
        WriteEnglish();
    } else if (CommandStartsWith(strCmd, "NewWord:")) {
        // 8 is the length of "NewWord:". Plus signs become spaces, so "NewWord:ice+cream" gives
        // "ice cream".
        std::string strWord = strCmd.substr(8);
        std::replace(strWord.begin(), strWord.end(), '+', ' ');
        if (m_pNotifyWnd)
            m_pNotifyWnd->SendMessage(WM_SHOW_WORD_POPUP, reinterpret_cast<WPARAM>(&strWord),
                                      reinterpret_cast<LPARAM>(this));
        ClearSelection();
    } else {
        CHtmlCtrl::OnAppCmd(std::move(strCmd));
    }
}
