/*
 * Runs the dialogue player as a chain of timers. ShowLine loads line m_nLine into m_item and,
 * while m_bPlaying is set, arms TIMER_SPEAK_ENGLISH. OnTimer then calls SpeakEnglish, which counts
 * m_nRepeatsLeft down and arms a timer for itself, for SpeakChinese or for TIMER_NEXT_LINE; that
 * last timer's handler calls Next, which calls ShowLine again. Each speaking arms its successor
 * with the estimated duration plus a pause from the settings. First, Previous, Next and Last call
 * StopPlayback before changing m_nLine, so no timer of the old line fires on the new one.
 * Follow-reading is handed to m_follow, which also gets every timer id the player does not handle
 * itself.
 */
#include "modules/spoken/dialog/dialogplayer.h"

#include "modules/common/pagehtml.h"
#include "modules/common/pagespeech.h"
#include "platform/strutil.h"
#include "uikit/html/htmltext.h"

#include <algorithm>

namespace {

const char* const kListenPrompt =
    "<table width=480 align=center border=0><tr><td id=\"RecordInfo\" class=\"RecordInfo\">请听原音</td></tr>"
    "<tr><td height=5></td></tr></table>";
constexpr FollowReadLayout kFollowLayout{480, 240, 480};

}  // namespace

CDialogPlayer::CDialogPlayer(IPageSpeech& speech, IPageTimers& timers, IDialogView& view, IFollowRecorder* pRecorder)
    : m_speech(speech), m_timers(timers), m_view(view), m_follow(timers, view, kFollowLayout, pRecorder)
{
    // m_bFollowing and the button belong to the player, so they are reset here when m_follow calls
    // its saving handler.
    m_follow.SetSavingHandler([this] {
        m_bFollowing = false;
        m_view.ShowFollowing(false);
    });
}

unsigned CDialogPlayer::Period(double dSeconds)
{
    // Delegating to CFollowReadCycle::Period means playback periods and follow-read periods are
    // converted from seconds alike.
    return CFollowReadCycle::Period(dSeconds);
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
    // Stopping the English timer first keeps a line shown during playback from holding two speak
    // timers; the steps below clear what belonged to the previous line.
    m_timers.StopTimer(TIMER_SPEAK_ENGLISH);
    // A recording under way belongs to the line shown before.
    CancelFollowRead();
    m_follow.StopWaveform();
    m_dLineDuration = 0;
    StopRepeat();
    m_view.ShowRecord("");
    m_follow.SetRecordingShown(false);

    // A line number that is missing from the map, as with an empty map, yields a default item with
    // voice 0, so the view shows empty texts.
    const auto it = m_lines.find(m_nLine);
    m_item = it != m_lines.end() ? it->second : SpokenLessonItem{};
    if (it == m_lines.end())
        m_item.nSex = 0;
    // Chooses between the two role-field labels by book or folder name, compared
    // case-insensitively.
    const bool bNumbered = str::EqualsNoCase(m_strBook, "常用英语1000句") || str::EqualsNoCase(m_strDir, "商务英语");
    m_view.ShowRole(std::string(bNumbered ? "序号: " : "角色: ") + m_item.strRole);
    m_view.ShowEnglish(m_view.MarkNewWords(m_item.strEnglish));
    m_view.ShowChinese(m_bShowChinese ? HtmlEscape(m_item.strChinese) : std::string());
    SetEnglishVoice();
    m_speech.SetSpokenInfo(m_strBook, m_strLesson, m_nLine);
    // Restarts the count of English speakings. The 10 ms timer makes the first speaking come from
    // the message loop rather than from inside ShowLine.
    if (m_bPlaying) {
        m_nRepeatsLeft = m_settings.nEnglishTimes;
        m_timers.StartTimer(TIMER_SPEAK_ENGLISH, 10);
    }
}

void CDialogPlayer::Activate()
{
    m_bPlaying = true;
    // Unlike Play, this neither shows the line again nor updates the Play button; it only resumes
    // speaking the current item.
    m_nRepeatsLeft = m_settings.nEnglishTimes;
    m_timers.StartTimer(TIMER_SPEAK_ENGLISH, 10);
}

void CDialogPlayer::StopPlayback()
{
    m_speech.Stop();
    m_speech.SetEnglishVoice(0);
    // Only the player's own four timers are stopped here; follow-reading is ended through
    // CancelFollowRead.
    for (unsigned nID : {TIMER_SPEAK_ENGLISH, TIMER_SPEAK_CHINESE, TIMER_NEXT_LINE, TIMER_REPEAT_LINE})
        m_timers.StopTimer(nID);
    // The microphone never stays open behind the learner's back.
    CancelFollowRead();
    StopRepeat();
    m_follow.StopWaveform();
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
    // With no lines LineCount is 0, so m_nLine always becomes 1.
    if (++m_nLine > LineCount())
        m_nLine = 1;
    ShowLine();
}

void CDialogPlayer::Last()
{
    StopPlayback();
    // With an empty map this sets m_nLine to 0, and ShowLine then shows an empty item.
    m_nLine = LineCount();
    ShowLine();
}

void CDialogPlayer::ToggleRepeat()
{
    // Pausing first keeps normal playback and the repeat loop from running together. Pause also
    // ends a running repeat through StopPlayback, so the check below then starts a new loop.
    if (m_bPlaying)
        Pause();
    if (m_bRepeating) {
        StopRepeat();
        return;
    }
    // The duration is read once and reused by every RepeatLine; the first speaking comes after 50
    // ms.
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
    default: return m_follow.OnTimer(nID);
    }
}

void CDialogPlayer::SpeakEnglish()
{
    m_timers.StopTimer(TIMER_SPEAK_ENGLISH);
    SetEnglishVoice();
    // Example: with nEnglishTimes 3 and nSpace1 1, a line estimated at 2.5 s is spoken at 0, 3.5
    // and 7 s. The third call counts down to 0 and arms the Chinese timer or the next-line timer
    // instead.
    const double d = m_speech.GetDuration(m_item.strEnglish);
    --m_nRepeatsLeft;
    if (m_nRepeatsLeft > 0) {
        m_timers.StartTimer(TIMER_SPEAK_ENGLISH, Period(d + m_settings.nSpace1));
    } else if (m_bShowChinese && m_settings.nSpeakChinese != 0 && m_speech.HasChineseVoice()) {
        // The same counter is reused for the Chinese speakings. Chinese follows only when it is
        // shown, enabled in the settings and a Chinese voice exists.
        m_nRepeatsLeft = m_settings.nChineseTimes;
        m_timers.StartTimer(TIMER_SPEAK_CHINESE, Period(m_settings.nSpace1 + d));
    } else {
        m_timers.StartTimer(TIMER_NEXT_LINE, Period(d + m_settings.nSpace2));
    }
    // The next timer is armed before Speak2, so its period counts from just before this speaking.
    // m_bSpeakingChinese is cleared so that word-boundary events highlight the English text.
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
    // With nChineseTimes 1 the first call counts down to 0, so the line ends after Period(d +
    // nSpace2), where d already includes the two extra seconds.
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
    // The loop rearms itself with no end count; only StopRepeat, which StopPlayback and ShowLine
    // also call, ends it. Example: a 2 s line is repeated every 3500 ms.
    m_timers.StartTimer(TIMER_REPEAT_LINE, 1500 + Period(m_dLineDuration));
    m_speech.Speak2(m_item.strEnglish);
    m_bSpeakingChinese = false;
}

void CDialogPlayer::OnSpeechEvent()
{
    // Handles every queued event in one call.
    while (m_speech.GetEvent()) {
        const int nEvent = m_speech.GetEventValue();
        if (nEvent == IPageSpeech::kEventWordBoundary) {
            int nStart = 0, nEnd = 0;
            // Events without a range are skipped; the range is applied to the text by
            // HighlightEscaped.
            if (!m_speech.GetSpeechRange(nStart, nEnd))
                continue;
            // The Chinese text is highlighted only while the settings have Chinese speaking
            // switched on.
            if (!m_bSpeakingChinese)
                m_view.ShowEnglish(HighlightEscaped(m_item.strEnglish, nStart, nEnd));
            else if (m_settings.nSpeakChinese != 0)
                m_view.ShowChinese(HighlightEscaped(m_item.strChinese, nStart, nEnd));
        } else if (nEvent == IPageSpeech::kEventFinished) {
            // When speaking finishes, the English loses its highlight. The Chinese is cleared only
            // when Chinese speaking is off; otherwise it keeps its last highlight.
            if (!m_bSpeakingChinese)
                m_view.ShowEnglish(HtmlEscape(m_item.strEnglish));
            else if (m_settings.nSpeakChinese == 0)
                m_view.ShowChinese("");
        }
    }
}

void CDialogPlayer::ToggleFollowRead()
{
    m_follow.StopWaveform();
    // The flag and the button switch on even for a line whose English text is empty; that line is
    // then neither spoken nor recorded.
    if (!m_bFollowing) {
        m_bFollowing = true;
        m_view.ShowFollowing(true);
        if (m_item.strEnglish.empty())
            return;
        m_view.ShowRecord(kListenPrompt);
        m_follow.SetRecordingShown(false);
        // m_follow.Begin receives the line's duration before the original line is spoken.
        m_dLineDuration = m_speech.GetDuration(m_item.strEnglish);
        m_follow.Begin(m_dLineDuration);
        m_speech.Speak2(m_item.strEnglish);
        m_bSpeakingChinese = false;
        return;
    }
    // A stop while the line is still being heard ends follow-reading before anything
    // is recorded; the prompt and recording that would follow are cancelled too.
    m_follow.SaveNow();
}

void CDialogPlayer::CancelFollowRead()
{
    // m_follow is cancelled every time, but the view is reset only when follow-reading was on, so
    // a call while idle changes no page element.
    m_follow.Cancel();
    if (m_bFollowing) {
        m_bFollowing = false;
        m_view.ShowFollowing(false);
        m_view.ShowRecord("");
    }
}
