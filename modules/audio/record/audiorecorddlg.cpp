/*
 * Runs the follow-reading dialog for one subtitle line. The constructor sets the buttons and
 * routes HTML commands and skin-button presses, OnInitDialog builds the text and wave views, and
 * the views' "Init2" command fills in the English and starts the first round. PlayOriginal sends
 * the page WM_PLAY_RANGE for the line and begins the cycle from Cycle() for the line's length, and
 * OK stops follow-reading and does this again. A line without a usable end borrows the recording's
 * length, which MediaMs reads once and caches.
 */
#include "modules/audio/record/audiorecorddlg.h"

#include "common/system/filehelpers.h"
#include "controls/playback/vidrona.h"
#include "platform/fileio.h"
#include "platform/strutil.h"
#include "resources/audio/audiorecorddialog.h"
#include "uikit/html/htmltext.h"
#include "uikit/pages/pagemessages.h"
#include "uikit/skin/controlbase.h"
#include "uikit/skin/skinsettings.h"

#include <algorithm>

namespace {

// The length of a media file in milliseconds; 0 when it cannot be opened.
int ReadMediaMs(const std::string& strPath)
{
    if (strPath.empty() || !FileExists(strPath))
        return 0;
    CVidrona media;
    MediaTime duration = 0;
    // A failure to build the graph, render the file or read the duration gives 0, the same as an
    // unknown length.
    if (!media.CreateGraph() || !media.RenderFile(strPath) || !media.m_pGraph->GetDuration(duration))
        return 0;
    // Clamping to 0..2e9 before the cast keeps a huge or negative duration from overflowing an
    // int. The cast then truncates, so 83.4567 s gives 83456.
    return static_cast<int>(std::clamp(MediaTimeToSeconds(duration) * 1000, 0.0, 2.0e9));
}

}  // namespace

CAudioRecordDlg::CAudioRecordDlg(Window* pPage, const std::string& strAudioPath, const LyricLine& line)
    : CFollowReadDlg(AudioRecordDlgTemplate(), pPage, kFollowLayout, "Audio"),
      m_pPage(pPage),
      m_strAudioPath(AudioPathOf(strAudioPath)),
      m_line(line)
{
    SetCancelButtonText("退出");
    SetOKButtonText("再次跟读");
    m_bShowOK = true;
    m_bOKEndsDialog = false;
    OnMessage(WM_HTML_COMMAND, &CAudioRecordDlg::OnHtmlCommand);
    OnMessage(WM_SKIN_BUTTON, &CAudioRecordDlg::OnSkinButton);
}

CAudioRecordDlg::~CAudioRecordDlg() = default;

std::string CAudioRecordDlg::AudioPathOf(const std::string& strPath)
{
    constexpr std::string_view kLesson = ".mls";
    // The extension is compared without regard to case, so "Lesson1.MLS" gives "Lesson1.mp3".
    // "song.wav", or a name shorter than ".mls", comes back unchanged.
    if (strPath.size() < kLesson.size() ||
        !str::EqualsNoCase(std::string_view(strPath).substr(strPath.size() - kLesson.size()), kLesson))
        return strPath;
    return strPath.substr(0, strPath.size() - kLesson.size()) + ".mp3";
}

int CAudioRecordDlg::RangeEnd(const LyricLine& line, int nMediaMs)
{
    return line.nEnd > line.nStart ? line.nEnd : std::max(nMediaMs, 0);
}

double CAudioRecordDlg::LineDuration(const LyricLine& line, int nMediaMs)
{
    const int nEnd = RangeEnd(line, nMediaMs);
    // 5000..8000 gives 3.0 s. An end at or before the start gives 0, so the prompt follows after
    // only the cycle's own delay.
    return nEnd > line.nStart ? (nEnd - line.nStart) / 1000.0 : 0.0;
}

BOOL CAudioRecordDlg::OnInitDialog()
{
    CFollowReadDlg::OnInitDialog();
    CreateSkinButtons();
    ScaleForDpi();
    CreateViews(IDC_AUDIO_RECORD_TEXT, "AudioRecordText.html", IDC_AUDIO_RECORD_WAVE, "AudioRecordWave.html");
    return TRUE;
}

LRESULT CAudioRecordDlg::OnHtmlCommand(WPARAM wParam, LPARAM)
{
    // wParam carries the command string by address. Only "Init1" and "Init2" are acted on, and the
    // English is escaped before it becomes the element's HTML.
    const auto* pCommand = reinterpret_cast<const std::string*>(wParam);
    if (!pCommand)
        return 0;
    if (str::EqualsNoCase(*pCommand, "Init1")) {
        m_textView.SetBgColor(GetSkinSettings().crPageBK);
    } else if (str::EqualsNoCase(*pCommand, "Init2")) {
        m_waveView.SetBgColor(GetSkinSettings().crPageBK);
        m_textView.SetElementHtml("English", HtmlEscape(m_line.strEnglish));
        PlayOriginal();
    }
    return 0;
}

LRESULT CAudioRecordDlg::OnSkinButton(WPARAM wParam, LPARAM)
{
    if (wParam == static_cast<WPARAM>(ID_OK)) {
        StopFollowReading();
        PlayOriginal();
    }
    return 0;
}

int CAudioRecordDlg::MediaMs()
{
    // Only a line without a usable end needs the recording's length.
    if (m_nMediaMs < 0)
        m_nMediaMs = m_line.nEnd > m_line.nStart ? 0 : ReadMediaMs(m_strAudioPath);
    return m_nMediaMs;
}

void CAudioRecordDlg::PlayOriginal()
{
    const int nMediaMs = MediaMs();
    // m_pPage is a QPointer, so a destroyed page leaves it null: the play request is skipped but
    // the cycle still begins.
    if (m_pPage)
        m_pPage->SendMessage(WM_PLAY_RANGE, static_cast<WPARAM>(std::max(m_line.nStart, 0)),
                             static_cast<LPARAM>(RangeEnd(m_line, nMediaMs)));
    Cycle().Begin(LineDuration(m_line, nMediaMs));
}
