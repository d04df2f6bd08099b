/*
 * Drives follow-reading as a chain of steps on the owner's timers. Begin waits out the original
 * plus half a second, ShowPrompt puts the prompt in the view, and StartRecording opens the
 * microphone after a short delay. AdvanceRecording then grows the progress bar on each repeating
 * half-second tick until the recording limit, and SaveRecording stops the microphone, saves to the
 * record path, and shows and plays the waveform. The prompt, record and save steps stop their own
 * timer on firing. Cancel, Stop, SaveNow and ShowFailure stop the pending ones. CWindowTimers
 * passes timers to a window and lists the ids that run.
 */
#include "modules/common/followread.h"

#include "common/system/filehelpers.h"
#include "platform/fileio.h"
#include "platform/strutil.h"
#include "platform/window.h"
#include "uikit/html/htmltext.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPromptDelay = 0.5;  // seconds after the original
constexpr unsigned kRecordDelayMs = 180;
constexpr unsigned kProgressTickMs = 500;
constexpr double kProgressTick = 0.5;
constexpr unsigned kSaveDelayMs = 10;

}  // namespace

const char* const CFollowReadCycle::kWaveObject =
    "<object id=\"Undulon\" class=\"Undulon\" classid=\"CLSID:{E119C497-EF0B-4FC1-8753-5467AB28E4C5}\"></object>";

CFollowReadCycle::CFollowReadCycle(IPageTimers& timers, IFollowReadView& view, FollowReadLayout layout,
                                   IFollowRecorder* pRecorder)
    : m_timers(timers), m_view(view), m_layout(layout), m_pRecorder(pRecorder)
{
}

double CFollowReadCycle::RecordLimit(double dDuration)
{
    // A 2 s original gives 2 + 1.5 = 3.5 s, because half of it is under 1.5. A 6 s original gives
    // 6 + 3 = 9 s, and 0 gives 1.5 s.
    return dDuration + std::max(0.5 * dDuration, 1.5);
}

unsigned CFollowReadCycle::Period(double dSeconds)
{
    // NaN fails the comparison and counts as none too.
    if (!(dSeconds > 0))
        return 0;
    // The upper clamp keeps the result inside an unsigned: 3.5 s gives 3500 ms.
    return static_cast<unsigned>(std::min(std::trunc(dSeconds * 1000), 4.0e9));
}

std::string CFollowReadCycle::PromptHtml() const
{
    return str::Format(
        "<table width=%d align=center border=0><tr><td id=\"RecordInfo\" class=\"RecordInfo\">请跟读</td></tr>"
        "<tr><td bgcolor=\"#FFFFFF\" height=5><table align=left border=0 cellpadding=0 cellspacing=0><tr>"
        "<td id=\"RecordProgress\" width=0 bgcolor=\"#99ccff\" height=5></td></tr></table></td></tr></table>",
        m_layout.nPromptWidth);
}

std::string RecordFailureText(const IFollowRecorder* pRecorder)
{
    // An empty reason from the microphone, or no microphone at all, falls back to
    // kRecordFailedMessage.
    const std::string strReason = pRecorder ? pRecorder->LastError() : std::string();
    return strReason.empty() ? std::string(CFollowReadCycle::kRecordFailedMessage) : strReason;
}

std::string CFollowReadCycle::FailureHtml(const std::string& strMessage) const
{
    return str::Format("<table width=%d align=center border=0><tr><td id=\"RecordInfo\" class=\"RecordInfo\">%s"
                       "</td></tr></table>",
                       m_layout.nPromptWidth, HtmlEscape(strMessage).c_str());
}

void CFollowReadCycle::Begin(double dDuration)
{
    // Cancelling first keeps an earlier cycle's timers and open microphone from running into this
    // one.
    Cancel();
    // NaN fails the comparison, so it becomes 0 like a negative length.
    m_dDuration = dDuration > 0 ? dDuration : 0;
    m_bActive = true;
    m_timers.StartTimer(TIMER_FOLLOW_PROMPT, Period(m_dDuration + kPromptDelay));
}

void CFollowReadCycle::SaveNow()
{
    m_timers.StopTimer(TIMER_FOLLOW_PROMPT);
    m_timers.StopTimer(TIMER_FOLLOW_RECORD);
    m_timers.StopTimer(TIMER_FOLLOW_PROGRESS);
    m_timers.StartTimer(TIMER_FOLLOW_SAVE, kSaveDelayMs);
}

void CFollowReadCycle::Cancel()
{
    for (unsigned nID : {TIMER_FOLLOW_PROMPT, TIMER_FOLLOW_RECORD, TIMER_FOLLOW_PROGRESS, TIMER_FOLLOW_SAVE})
        m_timers.StopTimer(nID);
    if (m_bRecording && m_pRecorder)
        m_pRecorder->Cancel();
    m_bRecording = false;
    m_bActive = false;
}

void CFollowReadCycle::StopWaveform()
{
    if (m_bRecordingShown)
        m_view.CallRecordScript("Stop", "");
}

void CFollowReadCycle::Stop()
{
    Cancel();
    StopWaveform();
    m_bRecordingShown = false;
}

bool CFollowReadCycle::OnTimer(unsigned nID)
{
    switch (nID) {
    case TIMER_FOLLOW_PROMPT: ShowPrompt(); return true;
    case TIMER_FOLLOW_RECORD: StartRecording(); return true;
    case TIMER_FOLLOW_PROGRESS: AdvanceRecording(); return true;
    case TIMER_FOLLOW_SAVE: SaveRecording(); return true;
    default: return false;
    }
}

void CFollowReadCycle::ShowPrompt()
{
    m_timers.StopTimer(TIMER_FOLLOW_PROMPT);
    m_view.ShowRecord(PromptHtml());
    m_bRecordingShown = false;
    m_timers.StartTimer(TIMER_FOLLOW_RECORD, kRecordDelayMs);
}

void CFollowReadCycle::StartRecording()
{
    m_timers.StopTimer(TIMER_FOLLOW_RECORD);
    // An earlier recording must never be played back as this one.
    if (!m_strRecordPath.empty())
        ShellDeleteFile(m_strRecordPath);
    // With no recorder, m_bRecording stays false but no failure is shown. The bar still runs, and
    // SaveRecording finds no file, because any earlier one was deleted above, so it clears the
    // area.
    m_bRecording = m_pRecorder && m_pRecorder->Start();
    if (m_pRecorder && !m_bRecording) {
        // No microphone: no progress bar that runs to nothing, the learner is told.
        ShowFailure();
        return;
    }
    m_dRecordTime = 0;
    m_timers.StartTimer(TIMER_FOLLOW_PROGRESS, kProgressTickMs);
}

void CFollowReadCycle::AdvanceRecording()
{
    const double dLimit = RecordLimit(m_dDuration);
    if (dLimit <= m_dRecordTime) {
        m_timers.StopTimer(TIMER_FOLLOW_PROGRESS);
        m_view.CallRecordScript("SetProgressWidth", std::to_string(m_layout.nProgressFull));
        m_timers.StartTimer(TIMER_FOLLOW_SAVE, kSaveDelayMs);
        return;
    }
    m_dRecordTime += kProgressTick;
    // The per-tick gain is nProgressGain / limit, truncated: gain 300 and limit 3.5 give 85. Seven
    // ticks add while the time climbs from 0 to 3.5, then the eighth sets the full width.
    m_view.CallRecordScript("AddProgressWidth", str::Format("%d", static_cast<int>(m_layout.nProgressGain / dLimit)));
}

void CFollowReadCycle::SaveRecording()
{
    m_timers.StopTimer(TIMER_FOLLOW_SAVE);
    // m_bActive is cleared before the handler runs. ShowFailure calls the handler only while the
    // cycle is active, so a failed save does not call it a second time.
    m_bActive = false;
    if (m_onSaving)
        m_onSaving();
    const bool bSaved = m_bRecording && m_pRecorder && m_pRecorder->StopAndSave(m_strRecordPath);
    if (m_bRecording && !bSaved) {
        // Nothing came from the microphone, or it could not be kept.
        m_bRecording = false;
        ShowFailure();
        return;
    }
    m_bRecording = false;
    ShowRecording();
    if (m_bRecordingShown)
        m_view.CallRecordScript("Play", "");
    else
        m_view.ShowRecord("");
}

void CFollowReadCycle::ShowFailure()
{
    for (unsigned nID : {TIMER_FOLLOW_RECORD, TIMER_FOLLOW_PROGRESS, TIMER_FOLLOW_SAVE})
        m_timers.StopTimer(nID);
    if (m_bActive) {
        m_bActive = false;
        if (m_onSaving)
            m_onSaving();
    }
    m_bRecordingShown = false;
    m_view.ShowRecord(FailureHtml(RecordFailureText(m_pRecorder)));
}

void CFollowReadCycle::ShowRecording()
{
    if (m_strRecordPath.empty() || !FileExists(m_strRecordPath))
        return;
    m_view.ShowRecord(kWaveObject);
    // The colour goes to the script as the COLORREF's decimal number.
    m_view.CallRecordScript("SetBkColor", std::to_string(m_crWaveBk));
    m_view.CallRecordScript("OpenWaveFile", m_strRecordPath);
    m_bRecordingShown = true;
}

void CWindowTimers::StartTimer(unsigned nID, unsigned nElapse)
{
    m_wnd.SetTimer(nID, nElapse);
    // An id already running is not listed twice.
    if (!IsRunning(nID))
        m_running.push_back(nID);
}

void CWindowTimers::StopTimer(unsigned nID)
{
    m_wnd.KillTimer(nID);
    // std::erase removes every listed copy of the id.
    std::erase(m_running, nID);
}

bool CWindowTimers::IsRunning(unsigned nID) const
{
    return std::find(m_running.begin(), m_running.end(), nID) != m_running.end();
}
