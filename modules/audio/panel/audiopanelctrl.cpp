/*
 * Shows one lesson's subtitles as HTML in the panel and keeps the spoken line lit, turning the
 * page's "app:" link commands into messages for the parent page. LoadLesson fills the line map
 * (keyed by start time) and the number-to-start index, and RenderLesson builds the whole text from
 * them with the styles made from "Font.ini". HighlightAt then swaps single English spans as the
 * position moves, using m_currentLine as the one piece of state shared with RenderLesson and
 * OnAppCmd. Font changes write the file first, then rebuild the styles and re-render.
 */
#include "modules/audio/panel/audiopanelctrl.h"

#include "common/system/filehelpers.h"
#include "common/text/texthelpers.h"
#include "common/text/traditional.h"
#include "modules/audio/panel/lyriclookup.h"
#include "uikit/fonts/subtitlefont.h"
#include "platform/commondialogs.h"
#include "platform/messagebox.h"
#include "uikit/skin/skinsettings.h"
#include "platform/fileio.h"
#include "platform/gbk.h"
#include "platform/profile.h"
#include "platform/strutil.h"
#include "uikit/html/htmltext.h"
#include "uikit/pages/pagemessages.h"

#include <QApplication>
#include <QCursor>
#include <QUrl>

#include <cstdlib>
#include <cstring>

namespace {

// Compares every field, so HighlightAt skips work only when the found line is exactly the one
// already lit.
bool SameLine(const LyricLine& a, const LyricLine& b)
{
    return a.nNumber == b.nNumber && a.nStart == b.nStart && a.nEnd == b.nEnd && a.strEnglish == b.strEnglish &&
           a.strChinese == b.strChinese && a.nData == b.nData;
}

std::string FontIni()
{
    return GetAppFolder() + "Font.ini";
}

FontRecordDefaults DefaultsOf(const std::string& strSection)
{
    FontRecordDefaults defaults;
    // The section name is matched without regard to case; any section other than "ChineseAudio"
    // gets the English defaults.
    const bool bChinese = str::EqualsNoCase(strSection, "ChineseAudio");
    defaults.strFaceName = bChinese ? "宋体" : "Arial";
    defaults.nHeight = 16;
    defaults.nWeight = 400;
    defaults.color = bChinese ? 16711680 : 0;
    return defaults;
}

AudioFontRecord RecordOf(const std::string& strSection)
{
    COLORREF color = 0;
    // Goes through ReadAudioFont so the styles use the same defaults as the font dialog.
    const LogFont lf = CAudioPanelCtrl::ReadAudioFont(strSection, &color);
    AudioFontRecord font;
    font.strFaceName = lf.lfFaceName;
    font.nHeight = lf.lfHeight;
    font.nWeight = lf.lfWeight;
    font.crColor = color;
    return font;
}

}  // namespace

CAudioPanelCtrl::CAudioPanelCtrl(QWidget* pParent) : CHtmlCtrl(pParent)
{
    // Styles must exist before the first RenderLesson, so they are read from "Font.ini" as the
    // panel is built.
    BuildStyles();
}

void CAudioPanelCtrl::BuildStyles()
{
    m_styles = BuildAudioStyles(RecordOf("EnglishAudio"), RecordOf("ChineseAudio"));
}

LogFont CAudioPanelCtrl::ReadAudioFont(const std::string& strSection, COLORREF* pColor)
{
    LogFont lf;
    COLORREF color = 0;
    // The section's defaults fill in whatever "Font.ini" lacks; the caller may pass a null pColor
    // when only the font is wanted.
    ReadFontRecord(FontIni(), strSection, DefaultsOf(strSection), lf, color);
    if (pColor)
        *pColor = color;
    return lf;
}

void CAudioPanelCtrl::WriteAudioFont(const std::string& strSection, const LogFont& font, COLORREF color)
{
    // The file is written first because BuildStyles reads the fonts back from it; the lesson is
    // then re-rendered so the text shows the new style.
    WriteFontRecord(FontIni(), strSection, font, color);
    BuildStyles();
    RenderLesson();
}

BOOL CAudioPanelCtrl::ChooseAudioFont(const std::string& strSection)
{
    COLORREF color = 0;
    const LogFont lf = ReadAudioFont(strSection, &color);
    const std::optional<FontChoice> choice = ChooseFontWithColor(this, lf, color);
    // A cancelled dialog writes nothing and leaves the styles as they were.
    if (!choice)
        return FALSE;
    WriteAudioFont(strSection, choice->font, choice->color);
    return TRUE;
}

BOOL CAudioPanelCtrl::ExportMp3()
{
    FileDialogOptions options;
    options.bOpen = false;
    options.strTitle = "导出到文件";
    options.strFilter = "mp3文件(*.mp3)|*.mp3||";
    options.strDefExt = "mp3";
    options.strFileName = GetFileNamePart(m_strLessonPath, false, false);
    options.bOverwritePrompt = true;
    // The dialog belongs to the main window when its handle resolves to a widget; otherwise it
    // falls back to the panel's own top window.
    QWidget* pOwner = Window::FromHandle(GetSkinSettings().hMainWnd);
    const std::vector<std::string> chosen = ShowFileDialog(pOwner ? pOwner : window(), options);
    if (chosen.empty())
        return FALSE;
    const std::string& strTarget = chosen.front();
    // The recording sits beside the lesson under the same name, so "x/a.lrc" is copied from
    // "x/a.mp3"; paths shorter than four characters skip the copy.
    if (m_strLessonPath.size() >= 4 && strTarget.size() >= 4) {
        // A failed copy is not reported; the lyric file still tells what happened.
        ShellCopyFile(m_strLessonPath.substr(0, m_strLessonPath.size() - 4) + ".mp3", strTarget);
    }
    // The lyric file takes the target's name with its last four characters swapped, e.g. "b.mp3"
    // becomes "b.lrc"; a target shorter than four characters just gets ".lrc" appended.
    const std::string strLrc = (strTarget.size() >= 4 ? strTarget.substr(0, strTarget.size() - 4) : strTarget) + ".lrc";
    std::string strError;
    if (!WriteAudioLrc(m_mapLines, strLrc, &strError)) {
        MessageBox(this, strError.substr(0, 1024));
        return FALSE;
    }
    MessageBox(this, ToTraditionalChinese("导出完成!"), {}, MB_OK | MB_ICONINFORMATION);
    return TRUE;
}

BOOL CAudioPanelCtrl::LoadLesson(const std::string& strPath)
{
    // Everything is cleared before loading, so a failed load leaves an empty panel with the old
    // title, and no highlight from the last lesson carries over.
    m_mapLines.clear();
    m_mapIndex.clear();
    m_currentLine = LyricLine();
    SetElementHtml("Text", "");
    // The path is kept even when loading fails, so export and the picture look-up still refer to
    // it.
    m_strLessonPath = strPath;
    CMediaLyricFile file;
    if (!file.Load(strPath))
        return FALSE;
    m_mapLines = file.GetLoadedLines();
    m_mapIndex = file.GetLineStarts();
    SetElementText("Title", GetFileNamePart(strPath, false, false));
    RenderLesson();
    return TRUE;
}

std::string CAudioPanelCtrl::PictureHtml() const
{
    if (m_strLessonPath.size() < 4)
        return {};
    const std::string strPicture = m_strLessonPath.substr(0, m_strLessonPath.size() - 4) + ".jpg";
    if (!FileExists(strPicture))
        return {};
    // The picture path is turned into a file URL and escaped so it can stand inside the src
    // attribute.
    const std::string strUrl = HtmlEscape(QStringToGbk(QUrl::fromLocalFile(GbkToQString(strPicture)).toString()));
    int nWidth = 0, nHeight = 0;
    // When the size cannot be read, the image is shown at its natural size.
    if (!GetImageSize(strPicture, nWidth, nHeight))
        return str::Format("<div class=\"textImage\"><img src=\"%s\" /></div>", strUrl.c_str());
    ScaleAudioPicture(nWidth, nHeight);
    return str::Format("<div class=\"textImage\"><img src=\"%s\" width=%d height=%d /></div>", strUrl.c_str(), nWidth,
                       nHeight);
}

void CAudioPanelCtrl::RenderLesson()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::string strHtml = PictureHtml();
    // The lines come out in map order, that is, by start time.
    for (const auto& [nStart, line] : m_mapLines)
        strHtml += AudioLineHtml(line, m_styles, m_nLanguageMode);
    SetElementHtml("Text", strHtml);
    // The line being spoken stays lit: the position ticks light a line only when
    // another one starts.
    if (!IsEmptyLyricLine(m_currentLine))
        SetElementHtml(str::Format("English%d", m_currentLine.nNumber), AudioEnglishSpan(m_currentLine, m_styles, true));
    QApplication::restoreOverrideCursor();
}

void CAudioPanelCtrl::HighlightAt(double dPositionSeconds)
{
    // No line at the position gives an empty record, which unlights the old line and leaves
    // nothing lit.
    const LyricLine* pFound = FindLyricLineAtSeconds(m_mapLines, dPositionSeconds);
    const LyricLine found = pFound ? *pFound : LyricLine();
    if (SameLine(found, m_currentLine))
        return;
    if (pFound)
        SetElementHtml(str::Format("English%d", found.nNumber), AudioEnglishSpan(found, m_styles, true));
    if (!IsEmptyLyricLine(m_currentLine)) {
        SetElementHtml(str::Format("English%d", m_currentLine.nNumber), AudioEnglishSpan(m_currentLine, m_styles, false));
        // After unlighting the old line, focus moves to the subtitle numbered one after it,
        // bringing the next line into view.
        FocusElement(str::Format("SubTitle%d", m_currentLine.nNumber + 1));
    }
    m_currentLine = found;
}

LyricLine CAudioPanelCtrl::GetLineRecord(int nNumber) const
{
    // A link to a line that does not exist acts on an empty line; it must not add one
    // at time 0, where the look-up by position would then find it.
    const auto itIndex = m_mapIndex.find(nNumber);
    if (itIndex == m_mapIndex.end())
        return {};
    // Two look-ups: the index turns the number into a start time, and the start time finds the
    // line; a miss at either step gives an empty line.
    const auto itLine = m_mapLines.find(itIndex->second);
    return itLine == m_mapLines.end() ? LyricLine() : itLine->second;
}

int CAudioPanelCtrl::LineNumberOf(const std::string& strCmd, std::size_t nNameLength)
{
    // atoi reads the digits after the name, so "Repeat12" with a name length of 6 gives 12; a bare
    // "Repeat" or text that is not a number gives 0.
    return strCmd.size() > nNameLength ? std::atoi(strCmd.c_str() + nNameLength) : 0;
}

void CAudioPanelCtrl::SendToPage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // SendMessage runs the page's handler before returning; a panel with no parent drops the
    // command.
    if (QWidget* pParent = parentWidget())
        ::SendMessage(GetWidgetHandle(pParent), msg, wParam, lParam);
}

void CAudioPanelCtrl::OnAppCmd(std::string strCmd)
{
    auto StartsWith = [&](const char* pszName) {
        // Prefixes are matched without regard to case, and a command shorter than the name simply
        // fails to match.
        return str::EqualsNoCase(std::string_view(strCmd).substr(0, std::strlen(pszName)), pszName);
    };
    if (StartsWith("SkipToIndex")) {
        // The page gets the line's start time as wParam; an unknown line sends start 0.
        SendToPage(WM_SKIP_TO_LINE, static_cast<WPARAM>(GetLineRecord(LineNumberOf(strCmd, 11)).nStart), 0);
    } else if (StartsWith("StopRepeat")) {
        const int n = LineNumberOf(strCmd, 10);
        // Zero in both parameters tells the page to stop the loop, and the link goes back to its
        // after-stop title.
        SendToPage(WM_SKIP_TO_LINE, 0, 0);
        SetElementHtml(str::Format("sp_Repeat%d", n), AudioRepeatLink(n, true));
        CHtmlCtrl::OnAppCmd(strCmd);
    } else if (StartsWith("Repeat")) {
        const int n = LineNumberOf(strCmd, 6);
        const LyricLine line = GetLineRecord(n);
        // wParam is the start and lParam the end; an end of 0 is sent as -1.
        SendToPage(WM_SKIP_TO_LINE, static_cast<WPARAM>(line.nStart), line.nEnd == 0 ? -1 : line.nEnd);
        SetElementHtml(str::Format("sp_Repeat%d", n), AudioStopRepeatLink(n));
    } else if (StartsWith("ShowChinese")) {
        const int n = LineNumberOf(strCmd, 11);
        SetElementHtml(str::Format("sp_ShowChinese%d", n), AudioChineseLink(n, 1));
        SetElementHtml(str::Format("Chinese%d", n), AudioChineseBlock(GetLineRecord(n), m_styles, 1));
    } else if (StartsWith("HideChinese")) {
        const int n = LineNumberOf(strCmd, 11);
        SetElementHtml(str::Format("sp_ShowChinese%d", n), AudioChineseLink(n, 0));
        SetElementHtml(str::Format("Chinese%d", n), "");
    } else {
        // Any command beginning with "Init" marks the page ready, even when no lesson is open.
        if (StartsWith("Init"))
            m_bPageReady = true;
        if (StartsWith("Init") && !m_strLessonPath.empty() && !m_mapLines.empty()) {
            // A lesson opened before the page finished loading is shown now; the next
            // position tick lights its line again.
            SetElementText("Title", GetFileNamePart(m_strLessonPath, false, false));
            m_currentLine = LyricLine();
            RenderLesson();
        }
        CHtmlCtrl::OnAppCmd(strCmd);
    }
}
