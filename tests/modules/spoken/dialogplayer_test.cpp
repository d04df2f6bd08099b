// The dialogue player on a virtual clock: what it speaks and when, what it shows, how
// it steps, repeats and follow-reads. Speech is a stand-in with fixed durations that
// writes down every call with the virtual time it came at.

#include "modules/common/pagespeech.h"
#include "modules/spoken/dialog/dialogplayer.h"
#include "modules/followreadfakes.h"
#include "platform/fileio.h"
#include "support/tempfolder.h"
#include "support/virtualclock.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>

namespace {

// One speech request as the fake records it: the virtual time it was made and a label built from
// the text, its language and its voice, so whole sequences compare with ==.
struct Call {
    long nAt;  // virtual milliseconds
    std::string strWhat;
    bool operator==(const Call&) const = default;
};

// Speech fake driven by the virtual clock. It speaks nothing and reports a fixed duration per
// text. Each Speak2 call is logged with the clock's current time, and events are handed out from a
// queue the test fills.
class FakeSpeech : public IPageSpeech {
public:
    explicit FakeSpeech(const VirtualClock& clock) : m_clock(clock) {}
    void SetEnglishVoice(int nSex) override { m_nEnglishSex = nSex; }
    void SetChineseVoice(int nSex) override { m_nChineseSex = nSex; }
    bool HasChineseVoice() override { return m_bChineseVoice; }
    // Texts not given a duration take one second, so "Me too." and every Chinese line except the
    // first last 1.0 s.
    double GetDuration(const std::string& strText) override { return m_durations.count(strText) ? m_durations[strText] : 1.0; }
    void Speak2(const std::string& strText) override
    {
        // The label adds "/zh" or "/en" and the voice number, e.g. "Nice to meet you./en1". The
        // number is whatever the player last set for that language; before any call it is -1.
        m_spoken.push_back({m_clock.m_nNow, strText + (m_bChinese(strText) ? "/zh" : "/en") + std::to_string(VoiceOf(strText))});
    }
    void Stop() override { ++m_nStops; }
    void SetSpokenInfo(const std::string& strBook, const std::string& strLesson, int nLine) override
    {
        m_strSpokenInfo = strBook + "/" + strLesson + "/" + std::to_string(nLine);
    }
    void SetNotifyWindow(unsigned long) override {}
    // Only peeks at the queue; GetEventValue is the call that consumes an event.
    bool GetEvent() override { return !m_events.empty(); }
    int GetEventValue() override
    {
        // The popped event is kept as current so that GetSpeechRange reports the range of the
        // event just read.
        m_current = m_events.front();
        m_events.pop_front();
        return m_current.nKind;
    }
    bool GetSpeechRange(int& nStart, int& nEnd) override
    {
        nStart = m_current.nStart;
        nEnd = m_current.nEnd;
        return true;
    }

    // Treats a string as Chinese when its first byte is above 0x80, so the lead byte of a Chinese
    // character qualifies. An empty string, or a plain ASCII one, counts as English.
    static bool m_bChinese(const std::string& s) { return !s.empty() && static_cast<unsigned char>(s[0]) > 0x80; }
    int VoiceOf(const std::string& s) const { return m_bChinese(s) ? m_nChineseSex : m_nEnglishSex; }

    struct Event {
        int nKind, nStart, nEnd;
    };
    const VirtualClock& m_clock;
    std::map<std::string, double> m_durations;
    std::vector<Call> m_spoken;
    std::deque<Event> m_events;
    Event m_current{};
    bool m_bChineseVoice = true;
    int m_nEnglishSex = -1;
    int m_nChineseSex = -1;
    int m_nStops = 0;
    std::string m_strSpokenInfo;
};

// View fake that keeps the last value of each Show call and logs record-area script calls as
// "name(argument)" strings.
class FakeView : public IDialogView {
public:
    void ShowRole(const std::string& s) override { strRole = s; }
    void ShowEnglish(const std::string& s) override { strEnglish = s; }
    void ShowChinese(const std::string& s) override { strChinese = s; }
    void ShowPlaying(bool b) override { bPlayingShown = b; }
    void ShowRepeating(bool b) override { bRepeatingShown = b; }
    void ShowFollowing(bool b) override { bFollowingShown = b; }
    void ShowRecord(const std::string& s) override { strRecord = s; }
    void CallRecordScript(const std::string& f, const std::string& a) override { scripts.push_back(f + "(" + a + ")"); }
    // Brackets show that a text went through new-word marking. In the tests only the English does:
    // "[Nice to meet you.]" is marked, while the Chinese is not.
    std::string MarkNewWords(const std::string& s) override { return "[" + s + "]"; }

    std::string strRole, strEnglish, strChinese, strRecord;
    // bPlayingShown starts true, so a false can only come from the player.
    bool bPlayingShown = true, bRepeatingShown = false, bFollowingShown = false;
    std::vector<std::string> scripts;
};

using FakeRecorder = FakeFollowRecorder;

// Three lines in which Tom has 0 in the second field and Lucy has 1. The expected calls show that
// field choosing the voice: Lucy's line is spoken as "/en1".
const SpokenLessonItemMap kLines = {
    {1, {"Tom", 0, "Hello, I'm Tom.", "你好，我是汤姆。", 0}},
    {2, {"Lucy", 1, "Nice to meet you.", "很高兴认识你。", 0}},
    {3, {"Tom", 0, "Me too.", "我也是。", 0}},
};

class DialogPagePlayer : public ::testing::Test {
protected:
    // Members are built in declaration order. The clock therefore exists before the speech that
    // holds a reference to it, and the speech, view and recorder all exist before the player
    // receives them.
    DialogPagePlayer() : m_speech(m_clock), m_player(m_speech, m_clock, m_view, &m_recorder)
    {
        m_speech.m_durations = {{"Hello, I'm Tom.", 2.0}, {"你好，我是汤姆。", 1.0}, {"Nice to meet you.", 1.5}};
        // The record path is inside the temporary folder, so each test writes and checks its own
        // Record.wav.
        m_player.SetRecordPath(m_folder.Gbk("Record.wav"));
        m_player.SetLesson("口语对话", "介绍", "对话 1");
    }
    // The spoken log accumulates across rows of a table test; this keeps only calls made at or
    // after a given virtual time.
    std::vector<Call> SpokenSince(long nFrom) const
    {
        std::vector<Call> calls;
        for (const Call& call : m_speech.m_spoken)
            if (call.nAt >= nFrom)
                calls.push_back(call);
        return calls;
    }

    TempFolder m_folder;
    VirtualClock m_clock;
    FakeSpeech m_speech;
    FakeView m_view;
    FakeRecorder m_recorder;
    CDialogPlayer m_player;
};

}  // namespace

TEST_F(DialogPagePlayer, LineSpokenEnglishThriceChineseTwiceThenNextLine)
{
    DialogPlaySettings& s = m_player.Settings();
    s.nSpeakChinese = 1;
    s.nEnglishTimes = 3;
    s.nChineseTimes = 2;
    s.nSpace1 = 1;
    s.nSpace2 = 2;
    m_player.SetLines(kLines);
    m_clock.Run(25000, m_player);
    // English 2 s: again after 2 + 1 s; the Chinese (1 s, 2 s added) after 3 s, again
    // after 4 s; the next line after 3 + 2 s, its English 10 ms after it is shown.
    const std::vector<Call> expected = {
        {10, "Hello, I'm Tom./en0"},  {3010, "Hello, I'm Tom./en0"},  {6010, "Hello, I'm Tom./en0"},
        {9010, "你好，我是汤姆。/zh0"}, {13010, "你好，我是汤姆。/zh0"},
        {18020, "Nice to meet you./en1"}, {20520, "Nice to meet you./en1"}, {23020, "Nice to meet you./en1"},
    };
    EXPECT_EQ(m_speech.m_spoken, expected);
    EXPECT_EQ(m_player.LineNumber(), 2);
    EXPECT_EQ(m_speech.m_strSpokenInfo, "介绍/对话 1/2");
    EXPECT_EQ(m_view.strRole, "角色: Lucy");
    EXPECT_EQ(m_view.strEnglish, "[Nice to meet you.]");
    EXPECT_EQ(m_view.strChinese, "很高兴认识你。");
}

TEST_F(DialogPagePlayer, ChineseSpokenOnlyWhenShownAskedAndAVoiceExists)
{
    struct Row {
        const char* name;
        bool bShow;
        int nSpeakChinese;
        bool bVoice;
        bool bSpoken;
    };
    const Row rows[] = {
        {"all on", true, 1, true, true},
        {"hidden", false, 1, true, false},
        {"not asked", true, 0, true, false},
        {"no Chinese voice", true, 1, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row reuses the same player. Its log is cleared here, and the lines are emptied at
        // the end of the row, which leaves the shown Chinese empty for the next row's check.
        m_speech.m_spoken.clear();
        m_speech.m_bChineseVoice = row.bVoice;
        m_player.Settings().nSpeakChinese = row.nSpeakChinese;
        m_player.Settings().nEnglishTimes = 1;
        m_player.SetShowChinese(row.bShow);
        EXPECT_EQ(m_view.strChinese, "");  // no line yet
        m_player.SetLines(kLines);
        EXPECT_EQ(m_view.strChinese, row.bShow ? "你好，我是汤姆。" : "");
        m_clock.Run(5000, m_player);
        ASSERT_GE(m_speech.m_spoken.size(), 2u);
        EXPECT_EQ(m_speech.m_spoken[1].strWhat == "你好，我是汤姆。/zh0", row.bSpoken);
        m_player.StopPlayback();
        m_player.SetLines({});
    }
}

TEST_F(DialogPagePlayer, SteppingWrapsAtTheEndAndStaysAtTheStart)
{
    m_player.Pause();
    m_player.SetLines(kLines);
    // Previous on the first line stays at 1, while Next on the last line wraps to 1.
    m_player.Previous();
    EXPECT_EQ(m_player.LineNumber(), 1);
    m_player.Last();
    EXPECT_EQ(m_player.LineNumber(), 3);
    m_player.Next();
    EXPECT_EQ(m_player.LineNumber(), 1);
    m_player.Next();
    m_player.First();
    EXPECT_EQ(m_player.LineNumber(), 1);
    // Paused: nothing is spoken however long the learner waits.
    m_clock.Run(60000, m_player);
    EXPECT_TRUE(m_speech.m_spoken.empty());
    EXPECT_FALSE(m_view.bPlayingShown);
    // Playing again starts the shown line.
    m_player.Play();
    // 20 ms is enough because the shown line is spoken about 10 ms after Play.
    m_clock.Run(20, m_player);
    ASSERT_EQ(m_speech.m_spoken.size(), 1u);
    EXPECT_EQ(m_speech.m_spoken[0].strWhat, "Hello, I'm Tom./en0");
    EXPECT_TRUE(m_view.bPlayingShown);
}

TEST_F(DialogPagePlayer, EmptyDialogueShowsAndSpeaksEmptyTexts)
{
    m_player.SetLines({});
    EXPECT_EQ(m_view.strRole, "角色: ");
    EXPECT_EQ(m_view.strEnglish, "[]");
    // With no lines, stepping keeps the number at 1 and does not wrap or fail.
    m_player.Next();
    EXPECT_EQ(m_player.LineNumber(), 1);
}

TEST_F(DialogPagePlayer, NumberedBooksLabelTheRoleAsNumber)
{
    m_player.Pause();
    // The first two lesson folders label the speaker "序号", and the dialogue folder labels it "角色".
    for (const auto& [dir, book, label] : {std::tuple{"常用英语", "常用英语1000句", "序号: Tom"},
                                           std::tuple{"商务英语", "谈判", "序号: Tom"},
                                           std::tuple{"口语对话", "介绍", "角色: Tom"}}) {
        m_player.SetLesson(dir, book, "对话 1");
        m_player.SetLines(kLines);
        EXPECT_EQ(m_view.strRole, label) << book;
    }
}

TEST_F(DialogPagePlayer, SpokenWordLitAndEveryTextEscaped)
{
    m_player.Pause();
    m_player.Settings().nSpeakChinese = 1;
    m_player.SetLines({{1, {"A&B", 0, "Say <b>hi</b> & go", "说“你好”<i>", 0}}});
    // Word boundary at characters 4 to 7 of the English, then its end.
    m_speech.m_events = {{5, 4, 7}};
    // The range counts characters of the raw text. In "Say <b>hi</b> & go", 4 to 7 covers "<b>",
    // which is escaped only after the span is placed.
    m_player.OnSpeechEvent();
    EXPECT_EQ(m_view.strEnglish,
              "Say <span style=\"background-color:#ff8048;color:white\">&lt;b&gt;</span>hi&lt;/b&gt; &amp; go");
    // A kind-2 event after a lit word returns the English to plain escaped text.
    m_speech.m_events = {{2, 0, 0}};
    m_player.OnSpeechEvent();
    EXPECT_EQ(m_view.strEnglish, "Say &lt;b&gt;hi&lt;/b&gt; &amp; go");

    // The Chinese range counts whole characters: 1 to 3 is "“你".
    m_player.Settings().nEnglishTimes = 1;
    m_player.Play();
    // The English "Say <b>hi</b> & go" has no set duration, so it lasts 1 s and is spoken once.
    // The 3 s run carries playback into the Chinese, which the assertion confirms.
    m_clock.Run(3000, m_player);
    ASSERT_TRUE(m_player.IsSpeakingChinese());
    // Both events are handled by one call. The Chinese keeps its lit range afterwards, so the
    // kind-7 event does not clear it.
    m_speech.m_events = {{5, 1, 3}, {7, 0, 0}};
    m_player.OnSpeechEvent();
    EXPECT_EQ(m_view.strChinese, "说<span style=\"background-color:#ff8048;color:white\">“你</span>好”&lt;i&gt;");
}

TEST_F(DialogPagePlayer, RepeatLoopSpeaksTheLineUntilStopped)
{
    m_player.SetLines(kLines);
    // Repeat stops normal playback, so it neither plays on nor steps to the next line.
    m_player.ToggleRepeat();
    EXPECT_FALSE(m_player.IsPlaying());
    EXPECT_TRUE(m_player.IsRepeating());
    EXPECT_TRUE(m_view.bRepeatingShown);
    m_clock.Run(8000, m_player);
    // 2 s of speech and 1.5 s apart, from 50 ms on.
    const std::vector<Call> expected = {
        {50, "Hello, I'm Tom./en0"}, {3550, "Hello, I'm Tom./en0"}, {7050, "Hello, I'm Tom./en0"}};
    EXPECT_EQ(m_speech.m_spoken, expected);
    m_player.ToggleRepeat();
    EXPECT_FALSE(m_player.IsRepeating());
    EXPECT_FALSE(m_view.bRepeatingShown);
    // After repeat is switched off, 10 s more adds no call to the three already logged.
    m_clock.Run(10000, m_player);
    EXPECT_EQ(m_speech.m_spoken.size(), 3u);
}

TEST(FollowReadLimit, OneAndAHalfTimesTheLineButAtLeastOneAndAHalfSecondsMore)
{
    // RecordLimit is the larger of 1.5 × d and d + 1.5. For 2.0 that is max(3.0, 3.5) = 3.5, for
    // 4.0 it is max(6.0, 5.5) = 6.0, and for 0 it is 1.5.
    EXPECT_DOUBLE_EQ(CDialogPlayer::RecordLimit(2.0), 3.5);
    EXPECT_DOUBLE_EQ(CDialogPlayer::RecordLimit(4.0), 6.0);
    EXPECT_DOUBLE_EQ(CDialogPlayer::RecordLimit(0.0), 1.5);
}

TEST_F(DialogPagePlayer, FollowReadListensPromptsRecordsAndPlaysBack)
{
    struct Row {
        double dLine;
        int nTicks;      // progress ticks until the recording is saved
        int nStep;       // pixels each tick adds
    };
    // The ticks come 500 ms apart. For a 3.5 s limit there are 7 growth steps of 480 / 7 = 68 px,
    // and an 8th tick fills the bar to 480 and saves. For 6.0 s there are 12 steps of 40 px and 13
    // ticks.
    for (const Row& row : {Row{2.0, 8, 68}, Row{4.0, 13, 40}}) {
        SCOPED_TRACE(row.dLine);
        m_speech.m_durations["Hello, I'm Tom."] = row.dLine;
        m_recorder.calls.clear();
        m_player.Pause();
        m_player.SetLines(kLines);
        m_view.scripts.clear();
        const long nStart = m_clock.m_nNow;
        m_player.ToggleFollowRead();
        EXPECT_TRUE(m_view.bFollowingShown);
        EXPECT_NE(m_view.strRecord.find("请听原音"), std::string::npos);
        ASSERT_EQ(SpokenSince(nStart).size(), 1u);
        // The prompt half a second after the line's speaking time, recording 180 ms later.
        const long nPrompt = static_cast<long>(row.dLine * 1000 + 500);
        m_clock.RunUntil(nStart + nPrompt, m_player);
        EXPECT_NE(m_view.strRecord.find("请跟读"), std::string::npos);
        EXPECT_TRUE(m_recorder.calls.empty());
        m_clock.RunUntil(nStart + nPrompt + 180, m_player);
        EXPECT_EQ(m_recorder.calls, std::vector<std::string>{"Start"});
        // The recording ends at the first tick whose count has reached the limit.
        m_clock.RunUntil(nStart + nPrompt + 180 + 500L * row.nTicks - 1, m_player);
        EXPECT_TRUE(m_player.IsFollowing());
        m_clock.RunUntil(nStart + nPrompt + 180 + 500L * row.nTicks + 10, m_player);
        EXPECT_FALSE(m_player.IsFollowing());
        EXPECT_FALSE(m_view.bFollowingShown);
        EXPECT_EQ(m_recorder.calls, (std::vector<std::string>{"Start", "Save"}));
        std::vector<std::string> expected(static_cast<std::size_t>(row.nTicks - 1),
                                          "AddProgressWidth(" + std::to_string(row.nStep) + ")");
        expected.push_back("SetProgressWidth(480)");
        expected.push_back("SetBkColor(16777215)");
        expected.push_back("OpenWaveFile(" + m_folder.Gbk("Record.wav") + ")");
        expected.push_back("Play()");
        EXPECT_EQ(m_view.scripts, expected);
        EXPECT_TRUE(m_player.IsRecordingShown());
        EXPECT_NE(m_view.strRecord.find("CLSID:{E119C497-EF0B-4FC1-8753-5467AB28E4C5}"), std::string::npos);
    }
}

TEST_F(DialogPagePlayer, FollowReadStoppedEarlySavesAtOnce)
{
    m_player.Pause();
    m_player.SetLines(kLines);
    m_player.ToggleFollowRead();
    // A 2 s line gives the prompt at 2500 ms and the start at 2680 ms, so the stop comes one
    // second into the recording.
    m_clock.Run(2500 + 180 + 1000, m_player);
    ASSERT_EQ(m_recorder.calls, std::vector<std::string>{"Start"});
    m_player.ToggleFollowRead();
    m_clock.Run(10, m_player);
    EXPECT_EQ(m_recorder.calls, (std::vector<std::string>{"Start", "Save"}));
    EXPECT_TRUE(m_player.IsRecordingShown());
    // The recorded time is the time between the recorder's start and the early stop, not the
    // limit.
    EXPECT_DOUBLE_EQ(m_player.RecordingTime(), 1.0);
}

TEST_F(DialogPagePlayer, LeavingThePageClosesTheMicrophone)
{
    m_player.Pause();
    m_player.SetLines(kLines);
    m_player.ToggleFollowRead();
    m_clock.Run(2500 + 180 + 600, m_player);
    ASSERT_EQ(m_recorder.calls, std::vector<std::string>{"Start"});
    // Leaving the page cancels the recording rather than saving it, and it clears the record area.
    m_player.StopPlayback();
    EXPECT_EQ(m_recorder.calls, (std::vector<std::string>{"Start", "Cancel"}));
    EXPECT_FALSE(m_player.IsFollowing());
    EXPECT_FALSE(m_view.bFollowingShown);
    EXPECT_EQ(m_view.strRecord, "");
    // Nothing of it comes back later.
    m_clock.Run(60000, m_player);
    EXPECT_EQ(m_recorder.calls.size(), 2u);
    EXPECT_FALSE(m_player.IsRecordingShown());
}

TEST_F(DialogPagePlayer, FollowReadStoppedWhileListeningRecordsNothing)
{
    m_player.Pause();
    m_player.SetLines(kLines);
    m_player.ToggleFollowRead();
    // Stopped at 1 s, before the 2500 ms prompt, the recorder is never started.
    m_clock.Run(1000, m_player);
    m_player.ToggleFollowRead();
    m_clock.Run(30000, m_player);
    EXPECT_TRUE(m_recorder.calls.empty());
    EXPECT_FALSE(m_player.IsFollowing());
    EXPECT_FALSE(m_player.IsRecordingShown());
    EXPECT_EQ(m_view.strRecord, "");
}

TEST_F(DialogPagePlayer, FailedRecordingNeverShowsAnOldOne)
{
    // An old recording is put in place first, so the test can show that a failed recording removes
    // it instead of showing it.
    ASSERT_TRUE(WriteFileAtomic(m_folder.Gbk("Record.wav"), "RIFF old"));
    m_recorder.bWorks = false;
    m_player.Pause();
    m_player.SetLines(kLines);
    m_player.ToggleFollowRead();
    m_clock.Run(20000, m_player);
    // No Save follows the failed Start.
    EXPECT_EQ(m_recorder.calls, std::vector<std::string>{"Start"});
    EXPECT_FALSE(m_player.IsFollowing());
    EXPECT_FALSE(m_player.IsRecordingShown());
    EXPECT_FALSE(FileExists(m_folder.Gbk("Record.wav")));
    // The learner reads why, where the prompt stood.
    EXPECT_NE(m_view.strRecord.find(CFollowReadCycle::kRecordFailedMessage), std::string::npos);
}

TEST_F(DialogPagePlayer, FollowReadOfALineWithoutEnglishWaitsForTheStop)
{
    m_player.Pause();
    // With no English to speak there is no speech end to wait for, so the cycle stays active until
    // the learner stops it.
    m_player.SetLines({{1, {"A", 0, "", "空", 0}}});
    m_player.ToggleFollowRead();
    EXPECT_TRUE(m_player.IsFollowing());
    m_clock.Run(30000, m_player);
    EXPECT_TRUE(m_speech.m_spoken.empty());
    EXPECT_TRUE(m_player.IsFollowing());
    m_player.ToggleFollowRead();
    m_clock.Run(10, m_player);
    EXPECT_FALSE(m_player.IsFollowing());
}
