#pragma once

// CDialogPlayer: the dialogue player page without its window. It plays the lines of
// a dialogue one after another: the English text a set number of times and, when
// asked, the Chinese text, each with the voice of the line's speaker and the pauses
// of the settings, lighting the word being spoken; it steps through the lines,
// repeats one in a loop and runs follow-reading (listen, prompt, record, show the
// recording and play it back). Time passes only through its window timers, so a test
// drives it on a virtual clock. Its state lives here, never in the page's texts.

#include "common/lessons/spokenlesson.h"
#include "modules/common/followread.h"
#include "modules/spoken/dialog/dialogplaysettings.h"

#include <string>

class IPageSpeech;
class IPageTimers;

// The page's elements as the player fills them. HTML arguments are ready markup in
// which every lesson text is escaped.
class IDialogView : public IFollowReadView {
public:
    virtual ~IDialogView() = default;
    virtual void ShowRole(const std::string& strText) = 0;
    virtual void ShowEnglish(const std::string& strHtml) = 0;
    virtual void ShowChinese(const std::string& strHtml) = 0;
    virtual void ShowPlaying(bool bPlaying) = 0;      // the Pause button while playing, else Play
    virtual void ShowRepeating(bool bRepeating) = 0;  // "停止循环" or "循环本句"
    virtual void ShowFollowing(bool bFollowing) = 0;  // "停止" or "跟读"
    // The English text as HTML with the learner's new words as links.
    virtual std::string MarkNewWords(const std::string& strText) = 0;
};

class CDialogPlayer {
public:
    enum : unsigned {
        TIMER_NEXT_LINE = 1000,
        TIMER_REPEAT_LINE = 1001,
        TIMER_FOLLOW_PROMPT = CFollowReadCycle::TIMER_FOLLOW_PROMPT,
        TIMER_FOLLOW_RECORD = CFollowReadCycle::TIMER_FOLLOW_RECORD,
        TIMER_FOLLOW_PROGRESS = CFollowReadCycle::TIMER_FOLLOW_PROGRESS,
        TIMER_FOLLOW_SAVE = CFollowReadCycle::TIMER_FOLLOW_SAVE,
        TIMER_SPEAK_ENGLISH = 1201,
        TIMER_SPEAK_CHINESE = 1202,
    };

    // pRecorder may be null: follow-reading then listens and prompts but records nothing.
    CDialogPlayer(IPageSpeech& speech, IPageTimers& timers, IDialogView& view, IFollowRecorder* pRecorder);

    DialogPlaySettings& Settings() { return m_settings; }
    // The open lesson, which decides how the role is labelled and names the spoken line.
    void SetLesson(const std::string& strDir, const std::string& strBook, const std::string& strLesson);
    // The playable lines, numbered from 1; shows line 1.
    void SetLines(SpokenLessonItemMap lines);
    void SetRecordPath(const std::string& strPath) { m_follow.SetRecordPath(strPath); }
    void SetRecorder(IFollowRecorder* pRecorder) { m_follow.SetRecorder(pRecorder); }
    void SetWhiteColor(unsigned long crWhite) { m_follow.SetWaveBkColor(crWhite); }

    // Shows the current line and, while playing, starts speaking it.
    void ShowLine();
    // The page is shown: playing from the current line's English text.
    void Activate();
    // Speech, every playback timer, the repeat loop and follow-reading stop; the
    // playing flag stays. Used before another line is shown and when the page goes.
    void StopPlayback();

    void Play();
    void Pause();
    void First();
    void Previous();
    void Next();  // after the last line comes line 1
    void Last();
    void ToggleRepeat();
    void StopRepeat();
    void SetShowChinese(bool bShow);
    // Starts follow-reading of the current line, or ends a running recording early.
    void ToggleFollowRead();
    // The English text shown again with its new-word links (the new-word book changed).
    void RefreshEnglish();

    // True when the id is one of the player's timers.
    bool OnTimer(unsigned nID);
    void OnSpeechEvent();

    bool IsPlaying() const { return m_bPlaying; }
    bool IsRepeating() const { return m_bRepeating; }
    bool IsFollowing() const { return m_bFollowing; }
    bool IsRecordingShown() const { return m_follow.IsRecordingShown(); }
    bool IsShowChinese() const { return m_bShowChinese; }
    bool IsSpeakingChinese() const { return m_bSpeakingChinese; }
    int LineNumber() const { return m_nLine; }
    int LineCount() const { return static_cast<int>(m_lines.size()); }
    const SpokenLessonItem& CurrentLine() const { return m_item; }
    const SpokenLessonItemMap& Lines() const { return m_lines; }
    double RecordingTime() const { return m_follow.RecordingTime(); }

    // Follow-reading's recording time limit for a line spoken in dDuration seconds.
    static double RecordLimit(double dDuration) { return CFollowReadCycle::RecordLimit(dDuration); }

private:
    void SpeakEnglish();
    void SpeakChinese();
    void RepeatLine();
    void CancelFollowRead();
    void SetEnglishVoice();
    // A period of whole milliseconds for a time in seconds.
    static unsigned Period(double dSeconds);

    IPageSpeech& m_speech;
    IPageTimers& m_timers;
    IDialogView& m_view;
    CFollowReadCycle m_follow;
    DialogPlaySettings m_settings;
    std::string m_strDir;
    std::string m_strBook;
    std::string m_strLesson;
    SpokenLessonItemMap m_lines;
    SpokenLessonItem m_item;
    int m_nLine = 1;
    bool m_bPlaying = true;
    bool m_bSpeakingChinese = false;
    bool m_bShowChinese = true;
    bool m_bRepeating = false;
    bool m_bFollowing = false;
    double m_dLineDuration = 0;
    int m_nRepeatsLeft = 0;
};
