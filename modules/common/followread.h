#pragma once

// Follow-reading as the dialogue page, the reading dialog and the listening dialog
// share it: once the original has been heard the learner is asked to speak, the
// microphone records for a time derived from the original's length while a progress
// bar fills, and the recording is saved, shown as a waveform and played back. Time
// passes only through the owner's window timers, so a test drives it on a virtual
// clock; its state lives here, never in the texts of a page.

#include "modules/common/pagespeech.h"

#include <functional>
#include <string>
#include <vector>

// The microphone, as follow-reading uses it.
class IFollowRecorder {
public:
    virtual ~IFollowRecorder() = default;
    // Opens the microphone and starts recording; false when there is none.
    virtual bool Start() = 0;
    // Stops and writes what was recorded as a WAV file; false when nothing was.
    virtual bool StopAndSave(const std::string& strPath) = 0;
    // Stops and keeps nothing; nothing happens when no recording runs.
    virtual void Cancel() = 0;
    // Why the last Start or StopAndSave failed, in words for the learner (GBK); empty
    // when the microphone cannot say.
    virtual std::string LastError() const { return {}; }
};

// What the learner reads when a recording could not be made: the microphone's own
// reason, else a general one.
std::string RecordFailureText(const IFollowRecorder* pRecorder);

// The follow-reading area of a page: the element "Record" and the functions of the
// page's "Undulon.js".
class IFollowReadView {
public:
    virtual ~IFollowReadView() = default;
    virtual void ShowRecord(const std::string& strHtml) = 0;
    // A function of "Undulon.js"; an empty argument calls it without one.
    virtual void CallRecordScript(const std::string& strFunc, const std::string& strArg) = 0;
};

// Pixel widths of the area: the prompt's table, what the progress bar gains over the
// whole recording, and the width it is given when the recording ends.
struct FollowReadLayout {
    int nPromptWidth = 480;
    int nProgressGain = 240;
    int nProgressFull = 480;
};

class CFollowReadCycle {
public:
    enum : unsigned {
        TIMER_FOLLOW_PROMPT = 1002,
        TIMER_FOLLOW_RECORD = 1003,
        TIMER_FOLLOW_PROGRESS = 1004,
        TIMER_FOLLOW_SAVE = 1005,
    };

    // pRecorder may be null: the cycle then prompts but records nothing.
    CFollowReadCycle(IPageTimers& timers, IFollowReadView& view, FollowReadLayout layout,
                     IFollowRecorder* pRecorder = nullptr);

    void SetRecorder(IFollowRecorder* pRecorder) { m_pRecorder = pRecorder; }
    void SetRecordPath(const std::string& strPath) { m_strRecordPath = strPath; }
    const std::string& RecordPath() const { return m_strRecordPath; }
    // The waveform's background (COLORREF).
    void SetWaveBkColor(unsigned long crBk) { m_crWaveBk = crBk; }
    // Called when the recording is about to be saved, before it is shown, and when a
    // cycle ends early because nothing could be recorded.
    void SetSavingHandler(std::function<void()> onSaving) { m_onSaving = std::move(onSaving); }

    // The original starts now and lasts dDuration seconds: the prompt comes half a
    // second after it. A negative or unknown length counts as none.
    void Begin(double dDuration);
    // Ends a cycle at once: what has been recorded so far is saved and shown.
    void SaveNow();
    // Ends a cycle and keeps nothing: timers killed, microphone closed.
    void Cancel();
    // The waveform's playback stops when a recording is shown.
    void StopWaveform();
    // Both: the owner goes; the waveform counts as no longer shown.
    void Stop();
    // Handles the cycle's timers; false for any other id.
    bool OnTimer(unsigned nID);

    // Between Begin and the save.
    bool IsActive() const { return m_bActive; }
    bool IsRecording() const { return m_bRecording; }
    bool IsRecordingShown() const { return m_bRecordingShown; }
    void SetRecordingShown(bool bShown) { m_bRecordingShown = bShown; }
    double Duration() const { return m_dDuration; }
    double RecordingTime() const { return m_dRecordTime; }
    std::string PromptHtml() const;
    // What the area shows when nothing could be recorded: the message in the place of
    // the prompt.
    std::string FailureHtml(const std::string& strMessage) const;
    // Said when the microphone gives no reason of its own.
    static constexpr const char* kRecordFailedMessage = "录音失败，请检查麦克风是否可用。";

    // The recording time for an original of dDuration seconds: one and a half times
    // it, but at least 1.5 s more than it.
    static double RecordLimit(double dDuration);
    // Whole milliseconds for a time in seconds, never negative.
    static unsigned Period(double dSeconds);

    static const char* const kWaveObject;

private:
    void ShowPrompt();
    void StartRecording();
    void AdvanceRecording();
    void SaveRecording();
    void ShowRecording();
    // Ends the cycle with the microphone's reason shown in the area.
    void ShowFailure();

    IPageTimers& m_timers;
    IFollowReadView& m_view;
    FollowReadLayout m_layout;
    IFollowRecorder* m_pRecorder;
    std::function<void()> m_onSaving;
    std::string m_strRecordPath;
    unsigned long m_crWaveBk = 0xFFFFFF;
    bool m_bActive = false;
    bool m_bRecording = false;
    bool m_bRecordingShown = false;
    double m_dDuration = 0;
    double m_dRecordTime = 0;
};

class Window;

// A window's timers for the cycle, with the ids that run, so that an owner and its
// tests can tell what is still pending.
class CWindowTimers : public IPageTimers {
public:
    explicit CWindowTimers(Window& wnd) : m_wnd(wnd) {}
    void StartTimer(unsigned nID, unsigned nElapse) override;
    void StopTimer(unsigned nID) override;
    bool IsRunning(unsigned nID) const;

private:
    Window& m_wnd;
    std::vector<unsigned> m_running;
};
