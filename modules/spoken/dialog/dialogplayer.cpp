#include "modules/spoken/dialog/dialogplayer.h"

#include "common/system/filehelpers.h"
#include "platform/fileio.h"
#include "modules/common/pagehtml.h"
#include "modules/common/pagespeech.h"
#include "platform/strutil.h"
#include "uikit/html/htmltext.h"

#include <algorithm>
#include <cmath>

namespace {

const char* const kListenPrompt =
    "<table width=480 align=center border=0><tr><td id=\"RecordInfo\" class=\"RecordInfo\">请听原音</td></tr>"
    "<tr><td height=5></td></tr></table>";
const char* const kRecordPrompt =
    "<table width=480 align=center border=0><tr><td id=\"RecordInfo\" class=\"RecordInfo\">请跟读</td></tr>"
    "<tr><td bgcolor=\"#FFFFFF\" height=5><table align=left border=0 cellpadding=0 cellspacing=0><tr>"
    "<td id=\"RecordProgress\" width=0 bgcolor=\"#99ccff\" height=5></td></tr></table></td></tr></table>";
const char* const kWaveObject =
    "<object id=\"Undulon\" class=\"Undulon\" classid=\"CLSID:{E119C497-EF0B-4FC1-8753-5467AB28E4C5}\"></object>";

// Milliseconds from the speech's end before the learner is asked to speak.
constexpr double kPromptDelay = 0.5;
constexpr unsigned kRecordDelayMs = 180;
constexpr unsigned kProgressTickMs = 500;
constexpr double kProgressTick = 0.5;
constexpr int kProgressWidth = 240;
constexpr int kProgressFull = 480;

}  // namespace

CDialogPlayer::CDialogPlayer(IPageSpeech& speech, IPageTimers& timers, IDialogView& view, IFollowRecorder* pRecorder)
    : m_speech(speech), m_timers(timers), m_view(view), m_pRecorder(pRecorder)
{
}

unsigned CDialogPlayer::Period(double dSeconds)
{
    return static_cast<unsigned>(std::max(0.0, std::trunc(dSeconds * 1000)));
}

double CDialogPlayer::RecordLimit(double dDuration)
{
    return dDuration + std::max(0.5 * dDuration, 1.5);
}

void CDialogPlayer::SetLesson(const std::string& strDir, const std::string& strBook, const std::string& strLesson)
{
    m_strDir = strDir;
    m_strBook = strBook;
    m_strLesson = strLesson;
}

void CDialogPlayer::SetLines(SpokenLessonItemMap lines)
{
    m_lines = std::move(lines);
    m_nLine = 1;
    ShowLine();
}

void CDialogPlayer::SetEnglishVoice()
{
    m_speech.SetEnglishVoice(m_item.nSex);
}

void CDialogPlayer::ShowLine()
{
    m_timers.StopTimer(TIMER_SPEAK_ENGLISH);
    // A recording under way belongs to the line shown before.
    CancelFollowRead();
    if (m_bRecordingShown)
        m_view.CallRecordScript("Stop", "");
    m_dLineDuration = 0;
    StopRepeat();
    m_view.ShowRecord("");
    m_bRecordingShown = false;

    const auto it = m_lines.find(m_nLine);
    m_item = it != m_lines.end() ? it->second : SpokenLessonItem{};
    if (it == m_lines.end())
        m_item.nSex = 0;
    const bool bNumbered = str::EqualsNoCase(m_strBook, "常用英语1000句") || str::EqualsNoCase(m_strDir, "商务英语");
    m_view.ShowRole(std::string(bNumbered ? "序号: " : "角色: ") + m_item.strRole);
    m_view.ShowEnglish(m_view.MarkNewWords(m_item.strEnglish));
    m_view.ShowChinese(m_bShowChinese ? HtmlEscape(m_item.strChinese) : std::string());
    SetEnglishVoice();
    m_speech.SetSpokenInfo(m_strBook, m_strLesson, m_nLine);
    if (m_bPlaying) {
        m_nRepeatsLeft = m_settings.nEnglishTimes;
        m_timers.StartTimer(TIMER_SPEAK_ENGLISH, 10);
    }
}

void CDialogPlayer::Activate()
{
    m_bPlaying = true;
    m_nRepeatsLeft = m_settings.nEnglishTimes;
    m_timers.StartTimer(TIMER_SPEAK_ENGLISH, 10);
}

void CDialogPlayer::StopPlayback()
{
    m_speech.Stop();
    m_speech.SetEnglishVoice(0);
    for (unsigned nID : {TIMER_SPEAK_ENGLISH, TIMER_SPEAK_CHINESE, TIMER_NEXT_LINE, TIMER_REPEAT_LINE})
        m_timers.StopTimer(nID);
    // The microphone never stays open behind the learner's back.
    CancelFollowRead();
    StopRepeat();
    if (m_bRecordingShown)
        m_view.CallRecordScript("Stop", "");
}

void CDialogPlayer::Play()
{
    m_bPlaying = true;
    m_view.ShowPlaying(true);
    ShowLine();
}

void CDialogPlayer::Pause()
{
    StopPlayback();
    m_bPlaying = false;
    m_view.ShowPlaying(false);
}

void CDialogPlayer::First()
{
    StopPlayback();
    m_nLine = 1;
    ShowLine();
}

void CDialogPlayer::Previous()
{
    StopPlayback();
    m_nLine = std::max(1, m_nLine - 1);
    ShowLine();
}

void CDialogPlayer::Next()
{
    StopPlayback();
    if (++m_nLine > LineCount())
        m_nLine = 1;
    ShowLine();
}

void CDialogPlayer::Last()
{
    StopPlayback();
    m_nLine = LineCount();
    ShowLine();
}

void CDialogPlayer::ToggleRepeat()
{
    if (m_bPlaying)
        Pause();
    if (m_bRepeating) {
        StopRepeat();
        return;
    }
    m_dLineDuration = m_speech.GetDuration(m_item.strEnglish);
    m_timers.StartTimer(TIMER_REPEAT_LINE, 50);
    m_bRepeating = true;
    m_view.ShowRepeating(true);
}

void CDialogPlayer::StopRepeat()
{
    m_timers.StopTimer(TIMER_REPEAT_LINE);
    m_speech.Stop();
    m_bRepeating = false;
    m_view.ShowRepeating(false);
}

void CDialogPlayer::SetShowChinese(bool bShow)
{
    m_bShowChinese = bShow;
    m_view.ShowChinese(bShow ? HtmlEscape(m_item.strChinese) : std::string());
}

void CDialogPlayer::RefreshEnglish()
{
    m_view.ShowEnglish(m_view.MarkNewWords(m_item.strEnglish));
}

bool CDialogPlayer::OnTimer(unsigned nID)
{
    switch (nID) {
    case TIMER_SPEAK_ENGLISH: SpeakEnglish(); return true;
    case TIMER_SPEAK_CHINESE: SpeakChinese(); return true;
    case TIMER_NEXT_LINE:
        m_timers.StopTimer(TIMER_NEXT_LINE);
        Next();
        return true;
    case TIMER_REPEAT_LINE: RepeatLine(); return true;
    case TIMER_FOLLOW_PROMPT:
        m_timers.StopTimer(TIMER_FOLLOW_PROMPT);
        m_view.ShowRecord(kRecordPrompt);
        m_bRecordingShown = false;
        m_timers.StartTimer(TIMER_FOLLOW_RECORD, kRecordDelayMs);
        return true;
    case TIMER_FOLLOW_RECORD: StartRecording(); return true;
    case TIMER_FOLLOW_PROGRESS: AdvanceRecording(); return true;
    case TIMER_FOLLOW_SAVE: SaveRecording(); return true;
    default: return false;
    }
}

void CDialogPlayer::SpeakEnglish()
{
    m_timers.StopTimer(TIMER_SPEAK_ENGLISH);
    SetEnglishVoice();
    const double d = m_speech.GetDuration(m_item.strEnglish);
    --m_nRepeatsLeft;
    if (m_nRepeatsLeft > 0) {
        m_timers.StartTimer(TIMER_SPEAK_ENGLISH, Period(d + m_settings.nSpace1));
    } else if (m_bShowChinese && m_settings.nSpeakChinese != 0 && m_speech.HasChineseVoice()) {
        m_nRepeatsLeft = m_settings.nChineseTimes;
        m_timers.StartTimer(TIMER_SPEAK_CHINESE, Period(m_settings.nSpace1 + d));
    } else {
        m_timers.StartTimer(TIMER_NEXT_LINE, Period(d + m_settings.nSpace2));
    }
    m_speech.Speak2(m_item.strEnglish);
    m_bSpeakingChinese = false;
}

void CDialogPlayer::SpeakChinese()
{
    m_timers.StopTimer(TIMER_SPEAK_CHINESE);
    SetEnglishVoice();
    m_speech.SetChineseVoice(m_item.nSex);
    // Chinese voices run longer than their estimate; two seconds keep them apart.
    const double d = m_speech.GetDuration(m_item.strChinese) + 2.0;
    --m_nRepeatsLeft;
    if (m_nRepeatsLeft > 0)
        m_timers.StartTimer(TIMER_SPEAK_CHINESE, Period(d + m_settings.nSpace1));
    else
        m_timers.StartTimer(TIMER_NEXT_LINE, Period(d + m_settings.nSpace2));
    m_speech.Speak2(m_item.strChinese);
    m_bSpeakingChinese = true;
}

void CDialogPlayer::RepeatLine()
{
    m_timers.StartTimer(TIMER_REPEAT_LINE, 1500 + Period(m_dLineDuration));
    m_speech.Speak2(m_item.strEnglish);
    m_bSpeakingChinese = false;
}

void CDialogPlayer::OnSpeechEvent()
{
    while (m_speech.GetEvent()) {
        const int nEvent = m_speech.GetEventValue();
        if (nEvent == IPageSpeech::kEventWordBoundary) {
            int nStart = 0, nEnd = 0;
            if (!m_speech.GetSpeechRange(nStart, nEnd))
                continue;
            if (!m_bSpeakingChinese)
                m_view.ShowEnglish(HighlightEscaped(m_item.strEnglish, nStart, nEnd));
            else if (m_settings.nSpeakChinese != 0)
                m_view.ShowChinese(HighlightEscaped(m_item.strChinese, nStart, nEnd));
        } else if (nEvent == IPageSpeech::kEventFinished) {
            if (!m_bSpeakingChinese)
                m_view.ShowEnglish(HtmlEscape(m_item.strEnglish));
            else if (m_settings.nSpeakChinese == 0)
                m_view.ShowChinese("");
        }
    }
}

void CDialogPlayer::ToggleFollowRead()
{
    if (m_bRecordingShown)
        m_view.CallRecordScript("Stop", "");
    if (!m_bFollowing) {
        m_bFollowing = true;
        m_view.ShowFollowing(true);
        if (m_item.strEnglish.empty())
            return;
        m_view.ShowRecord(kListenPrompt);
        m_bRecordingShown = false;
        m_dLineDuration = m_speech.GetDuration(m_item.strEnglish);
        m_timers.StartTimer(TIMER_FOLLOW_PROMPT, Period(m_dLineDuration + kPromptDelay));
        m_speech.Speak2(m_item.strEnglish);
        m_bSpeakingChinese = false;
        return;
    }
    // A stop while the line is still being heard ends follow-reading before anything
    // is recorded; the prompt and recording that would follow are cancelled too.
    m_timers.StopTimer(TIMER_FOLLOW_PROMPT);
    m_timers.StopTimer(TIMER_FOLLOW_RECORD);
    m_timers.StopTimer(TIMER_FOLLOW_PROGRESS);
    m_timers.StartTimer(TIMER_FOLLOW_SAVE, 10);
}

void CDialogPlayer::StartRecording()
{
    m_timers.StopTimer(TIMER_FOLLOW_RECORD);
    // An earlier recording must never be played back as this one.
    if (!m_strRecordPath.empty())
        ShellDeleteFile(m_strRecordPath);
    m_bRecording = m_pRecorder && m_pRecorder->Start();
    m_dRecordTime = 0;
    m_timers.StartTimer(TIMER_FOLLOW_PROGRESS, kProgressTickMs);
}

void CDialogPlayer::AdvanceRecording()
{
    const double dLimit = RecordLimit(m_dLineDuration);
    if (dLimit <= m_dRecordTime) {
        m_timers.StopTimer(TIMER_FOLLOW_PROGRESS);
        m_view.CallRecordScript("SetProgressWidth", std::to_string(kProgressFull));
        m_timers.StartTimer(TIMER_FOLLOW_SAVE, 10);
        return;
    }
    m_dRecordTime += kProgressTick;
    m_view.CallRecordScript("AddProgressWidth", str::Format("%d", static_cast<int>(kProgressWidth / dLimit)));
}

void CDialogPlayer::SaveRecording()
{
    m_timers.StopTimer(TIMER_FOLLOW_SAVE);
    m_bFollowing = false;
    m_view.ShowFollowing(false);
    if (m_bRecording && m_pRecorder)
        m_pRecorder->StopAndSave(m_strRecordPath);
    m_bRecording = false;
    ShowRecording();
    if (m_bRecordingShown)
        m_view.CallRecordScript("Play", "");
    else
        m_view.ShowRecord("");
}

void CDialogPlayer::ShowRecording()
{
    if (m_strRecordPath.empty() || !FileExists(m_strRecordPath))
        return;
    m_view.ShowRecord(kWaveObject);
    m_view.CallRecordScript("SetBkColor", std::to_string(m_crWhite));
    m_view.CallRecordScript("OpenWaveFile", m_strRecordPath);
    m_bRecordingShown = true;
}

void CDialogPlayer::CancelFollowRead()
{
    for (unsigned nID : {TIMER_FOLLOW_PROMPT, TIMER_FOLLOW_RECORD, TIMER_FOLLOW_PROGRESS, TIMER_FOLLOW_SAVE})
        m_timers.StopTimer(nID);
    if (m_bRecording && m_pRecorder)
        m_pRecorder->Cancel();
    m_bRecording = false;
    if (m_bFollowing) {
        m_bFollowing = false;
        m_view.ShowFollowing(false);
        m_view.ShowRecord("");
    }
}
