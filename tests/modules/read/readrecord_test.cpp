// The follow-reading dialog's sentence table and the follow-reading cycle the dialogs
// share, on a virtual clock: when the prompt comes, how the progress bar grows, when
// the recording ends, and what is shown and played afterwards.

#include "modules/audio/record/audiorecorddlg.h"
#include "modules/followreadfakes.h"
#include "modules/read/record/readrecorddlg.h"
#include "support/tempfolder.h"
#include "support/virtualclock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr COLORREF kPageBK = 0xFFF0E1;    // #e1f0ff
constexpr COLORREF kButtonBK = 0xFFB450;  // #50b4ff

int Count(const std::string& text, const std::string& what)
{
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

class ReadRecordCycle : public ::testing::Test {
protected:
    void Make(FollowReadLayout layout)
    {
        m_pCycle = std::make_unique<CFollowReadCycle>(m_clock, m_view, layout, &m_recorder);
        m_pCycle->SetRecordPath(m_folder.Gbk("Record.wav"));
    }
    void Run(long nFor) { m_clock.Run(nFor, *m_pCycle); }

    TempFolder m_folder;
    VirtualClock m_clock;
    FakeFollowView m_view;
    FakeFollowRecorder m_recorder;
    std::unique_ptr<CFollowReadCycle> m_pCycle;
};

}  // namespace

TEST(ReadRecordTable, RowsFollowTheSentenceNumbers)
{
    struct Row {
        const char* pszName;
        const char* pszText;
        int nRows;
        const char* pszLastIndex;  // the index column of the last row
    };
    const Row rows[] = {
        {"cut at each mark", "Good morning. How are you? I'm fine, thank you!", 4, "4."},
        {"nothing to cut", "Reading every day helps", 1, "1."},
        // The lone "!" is too short to keep: its number 1 is skipped.
        {"short part dropped", "Wait! ! Go now.", 2, "3."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszName);
        const std::string html = BuildReadRecordTable(SplitSentences(row.pszText), kPageBK, kButtonBK);
        EXPECT_EQ(Count(html, "id=\"ListenRead:"), row.nRows);
        EXPECT_EQ(Count(html, "class=\"td_Index\">"), row.nRows);
        const std::size_t nLast = html.rfind("class=\"td_Index\">");
        EXPECT_EQ(html.substr(nLast + 17, std::string(row.pszLastIndex).size()), row.pszLastIndex);
    }
    // Even sentence numbers take the page colour, odd ones white; the pointer paints
    // a row in the button colour.
    const std::string html = BuildReadRecordTable({{0, "One more time."}, {1, "Once again."}, {2, "All right."}},
                                                  kPageBK, kButtonBK);
    EXPECT_NE(html.find("style=\"background:#e1f0ff\" id=\"Speech:0\""), std::string::npos);
    EXPECT_NE(html.find("style=\"background:#FFF\" id=\"Speech:1\""), std::string::npos);
    EXPECT_NE(html.find("style=\"background:#e1f0ff\" id=\"Speech:2\""), std::string::npos);
    EXPECT_EQ(Count(html, "onMouseOver=\"this.style.background='#50b4ff'"), 3);
    EXPECT_NE(html.find("<td class=\"td_Title\">英文</td>"), std::string::npos);
}

TEST(ReadRecordTable, SentenceTextNeverBecomesMarkup)
{
    const std::string html = BuildReadRecordTable({{0, "Use <b> & \"quotes\" <script>x</script>"}}, kPageBK, kButtonBK);
    EXPECT_EQ(html.find("<script>"), std::string::npos);
    EXPECT_NE(html.find("&lt;script&gt;"), std::string::npos);
    EXPECT_NE(html.find("&amp;"), std::string::npos);
}

TEST_F(ReadRecordCycle, PromptsRecordsAndPlaysBackInTime)
{
    struct Row {
        const char* pszName;
        FollowReadLayout layout;
        double dDuration;
        int nTicks;  // progress ticks until the recording is saved
        int nStep;   // pixels each tick adds
        int nFull;
    };
    const Row rows[] = {
        {"reading, 2 s", CReadRecordDlg::kFollowLayout, 2.0, 8, 80, 560},
        {"reading, 6 s", CReadRecordDlg::kFollowLayout, 6.0, 19, 31, 560},
        {"reading, 1 s", CReadRecordDlg::kFollowLayout, 1.0, 6, 112, 560},
        {"listening, 2 s", CAudioRecordDlg::kFollowLayout, 2.0, 8, 85, 600},
        {"listening, 6 s", CAudioRecordDlg::kFollowLayout, 6.0, 19, 33, 600},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszName);
        Make(row.layout);
        m_recorder.calls.clear();
        m_view.scripts.clear();
        const long nStart = m_clock.m_nNow;
        m_pCycle->Begin(row.dDuration);
        EXPECT_TRUE(m_pCycle->IsActive());
        // The prompt half a second after the original, recording 180 ms later.
        const long nPrompt = static_cast<long>(row.dDuration * 1000 + 500);
        m_clock.RunUntil(nStart + nPrompt - 1, *m_pCycle);
        EXPECT_EQ(m_view.strRecord.find("请跟读"), std::string::npos);
        m_clock.RunUntil(nStart + nPrompt, *m_pCycle);
        EXPECT_NE(m_view.strRecord.find("请跟读"), std::string::npos);
        EXPECT_NE(m_view.strRecord.find(std::to_string(row.layout.nPromptWidth)), std::string::npos);
        EXPECT_TRUE(m_recorder.calls.empty());
        m_clock.RunUntil(nStart + nPrompt + 180, *m_pCycle);
        EXPECT_EQ(m_recorder.calls, std::vector<std::string>{"Start"});
        EXPECT_TRUE(m_pCycle->IsRecording());
        // The recording ends at the first tick whose count has reached the limit.
        m_clock.RunUntil(nStart + nPrompt + 180 + 500L * row.nTicks - 1, *m_pCycle);
        EXPECT_TRUE(m_pCycle->IsActive());
        m_clock.RunUntil(nStart + nPrompt + 180 + 500L * row.nTicks + 10, *m_pCycle);
        EXPECT_FALSE(m_pCycle->IsActive());
        EXPECT_EQ(m_recorder.calls, (std::vector<std::string>{"Start", "Save"}));
        std::vector<std::string> expected(static_cast<std::size_t>(row.nTicks - 1),
                                          "AddProgressWidth(" + std::to_string(row.nStep) + ")");
        expected.push_back("SetProgressWidth(" + std::to_string(row.nFull) + ")");
        expected.push_back("SetBkColor(16777215)");
        expected.push_back("OpenWaveFile(" + m_folder.Gbk("Record.wav") + ")");
        expected.push_back("Play()");
        EXPECT_EQ(m_view.scripts, expected);
        EXPECT_TRUE(m_pCycle->IsRecordingShown());
        EXPECT_EQ(m_view.strRecord, CFollowReadCycle::kWaveObject);
    }
}

TEST_F(ReadRecordCycle, StoppedKeepsNothingAndNeverShowsAnOldRecording)
{
    Make(CReadRecordDlg::kFollowLayout);
    ASSERT_TRUE(WriteFileAtomic(m_folder.Gbk("Record.wav"), "RIFF old"));
    m_pCycle->Begin(1.0);
    Run(1500 + 180 + 700);
    ASSERT_EQ(m_recorder.calls, std::vector<std::string>{"Start"});
    // The old file went when recording began: it can never be shown as this one.
    EXPECT_FALSE(FileExists(m_folder.Gbk("Record.wav")));
    m_pCycle->Stop();
    EXPECT_EQ(m_recorder.calls, (std::vector<std::string>{"Start", "Cancel"}));
    EXPECT_FALSE(m_pCycle->IsActive());
    EXPECT_FALSE(m_pCycle->IsRecording());
    for (unsigned nID : {1002u, 1003u, 1004u, 1005u})
        EXPECT_FALSE(m_clock.IsRunning(nID)) << nID;
    Run(60000);
    EXPECT_EQ(m_recorder.calls.size(), 2u);
    EXPECT_FALSE(m_pCycle->IsRecordingShown());

}

// Where nothing can be recorded the learner is told why in the area, at once when the
// microphone does not start (no progress bar runs to nothing), and at the end when the
// recording came out empty; the cycle is over and a new one starts as before.
TEST_F(ReadRecordCycle, FailedRecordingIsToldInTheArea)
{
    struct Row {
        const char* pszName;
        bool bStarts, bSaves;
        const char* pszError;  // the microphone's reason
        long nEndsAfter;       // ms after Begin(1.0)
        std::vector<std::string> calls;
        const char* pszShown;
    };
    const Row rows[] = {
        {"no microphone", false, true, "没有找到录音设备，请检查麦克风是否已连接。", 1500 + 180, {"Start"},
         "没有找到录音设备，请检查麦克风是否已连接。"},
        {"no reason given", false, true, "", 1500 + 180, {"Start"}, CFollowReadCycle::kRecordFailedMessage},
        {"nothing recorded", true, false, "没有录到声音。", 1500 + 180 + 6 * 500 + 10, {"Start", "Save"},
         "没有录到声音。"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszName);
        Make(CReadRecordDlg::kFollowLayout);
        ASSERT_TRUE(WriteFileAtomic(m_folder.Gbk("Record.wav"), "RIFF old"));
        m_recorder = FakeFollowRecorder();
        m_recorder.bWorks = row.bStarts;
        m_recorder.bSaves = row.bSaves;
        m_recorder.strError = row.pszError;
        m_view = FakeFollowView();
        m_pCycle->Begin(1.0);
        Run(row.nEndsAfter - 1);
        EXPECT_TRUE(m_pCycle->IsActive());
        Run(1);
        EXPECT_FALSE(m_pCycle->IsActive());
        EXPECT_FALSE(m_pCycle->IsRecording());
        for (unsigned nID : {1002u, 1003u, 1004u, 1005u})
            EXPECT_FALSE(m_clock.IsRunning(nID)) << nID;
        EXPECT_EQ(m_recorder.calls, row.calls);
        EXPECT_EQ(m_view.strRecord, m_pCycle->FailureHtml(row.pszShown));
        EXPECT_NE(m_view.strRecord.find(row.pszShown), std::string::npos);
        EXPECT_EQ(std::count(m_view.scripts.begin(), m_view.scripts.end(), "Play()"), 0);
        EXPECT_FALSE(m_pCycle->IsRecordingShown());
        EXPECT_FALSE(FileExists(m_folder.Gbk("Record.wav")));

        // The next follow-reading prompts and records as ever.
        m_recorder = FakeFollowRecorder();
        m_pCycle->Begin(1.0);
        Run(1500);
        EXPECT_NE(m_view.strRecord.find("请跟读"), std::string::npos);
        Run(60000);
        EXPECT_TRUE(m_pCycle->IsRecordingShown());
        EXPECT_EQ(m_view.strRecord, CFollowReadCycle::kWaveObject);
    }
}

TEST_F(ReadRecordCycle, LengthsWithoutMeaningGiveTheShortestCycle)
{
    // No negative or endless timer: any unusable length counts as none, which
    // prompts after half a second and records for the 1.5 s minimum.
    for (double dDuration : {-3.0, 0.0, std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(dDuration);
        Make(CAudioRecordDlg::kFollowLayout);
        m_view.scripts.clear();
        m_pCycle->Begin(dDuration);
        EXPECT_EQ(m_clock.Period(CFollowReadCycle::TIMER_FOLLOW_PROMPT), 500u);
        Run(500 + 180 + 4 * 500 + 10);
        EXPECT_FALSE(m_pCycle->IsActive());
        ASSERT_EQ(m_view.scripts.size(), 3u + 4u);
        EXPECT_EQ(m_view.scripts.front(), "AddProgressWidth(200)");  // trunc(300 / 1.5)
    }
}
