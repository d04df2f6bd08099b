// The listening page's follow-reading dialog on a bundled lesson, with the build's
// waveform control and a private sound server whose microphone plays a tone: the page
// is asked to play the line, the learner is prompted and recorded, the recording is
// shown as a waveform; "再次跟读" plays the line again and starts over; a last line
// without an end plays to the end of the recording; closing the dialog during a
// recording stops the microphone.

#include "modules/audio/record/audiorecorddlg.h"

#include "common/subtitles/medialyricfile.h"
#include "common/system/filehelpers.h"
#include "modules/common/followrecorder.h"
#include "modules/rangepage.h"
#include "platform/component.h"
#include "platform/fileio.h"
#include "support/followreadtesting.h"
#include "support/screenshot.h"
#include "support/soundserver.h"
#include "support/tempfolder.h"
#include "support/tone.h"
#include "support/wait.h"
#include "uikit/pages/pagemessages.h"


#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr double kToneHz = 440;
constexpr int kToneAmplitude = 12000;
const char* const kLesson = "/Audio/慢速英语/赴美留学的中国学生人数剧增";

class AudioRecordDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(WriteToneWave(m_fixtures.Gbk("tone.wav"), kToneHz, 1000, 16000, kToneAmplitude));
        ASSERT_TRUE(m_server.Start(m_fixtures.Path() / "tone.wav")) << m_server.Error();
        m_strOldAppFolder = GetAppFolder();
        SetAppFolder(FromDiskPath(KORV_APP_DIR) + "/");
        m_pConfig = std::make_unique<ScopedEnv>("XDG_CONFIG_HOME", (m_config.Path() / "config").string());
        ASSERT_GE(RegisterControlsInFolder(FromDiskPath(KORV_APP_DIR "/OCX")), 1);
        CMediaLyricFile lyrics;
        ASSERT_EQ(lyrics.Load(FromDiskPath(KORV_APP_DIR) + kLesson + ".mls"), 1);
        m_lines = lyrics.GetLoadedLines();
        ASSERT_GE(m_lines.size(), 2u);
        m_strAudio = FromDiskPath(KORV_APP_DIR) + kLesson + ".mp3";
        m_page.resize(300, 200);
        m_page.show();
    }
    void TearDown() override
    {
        m_pDlg.reset();
        SetAppFolder(m_strOldAppFolder);
    }

    // The dialog on a line, shown as the page shows it, with a microphone the test sees.
    void Open(const LyricLine& line, const std::string& strPath)
    {
        m_pDlg = std::make_unique<CAudioRecordDlg>(&m_page, strPath, line);
        m_pRecorder = new CFollowSoundRecorder;
        m_pDlg->SetRecorder(std::unique_ptr<IFollowRecorder>(m_pRecorder));
        ASSERT_TRUE(m_pDlg->Create());
        m_pDlg->show();
    }

    void ExpectMicrophoneClosed()
    {
        EXPECT_FALSE(m_pRecorder->IsRecording());
        EXPECT_FALSE(m_pDlg->FollowRead().IsActive());
        for (unsigned nID : {1002u, 1003u, 1004u, 1005u})
            EXPECT_FALSE(m_pDlg->IsTimerRunning(nID)) << nID;
    }

    TempFolder m_fixtures;
    TestSoundServer m_server;
    TempFolder m_config;
    std::unique_ptr<ScopedEnv> m_pConfig;
    std::string m_strOldAppFolder;
    LyricLineMap m_lines;
    std::string m_strAudio;
    RangePage m_page;
    std::unique_ptr<CAudioRecordDlg> m_pDlg;
    CFollowSoundRecorder* m_pRecorder = nullptr;
};

}  // namespace

TEST_F(AudioRecordDialog, BundledLineIsPlayedRecordedShownAndStartedAgain)
{
    const LyricLine line = m_lines.begin()->second;
    ASSERT_GT(line.nEnd, line.nStart);
    Open(line, m_strAudio);
    CHtmlCtrl& wave = m_pDlg->WaveView();
    ASSERT_TRUE(WaitUntil([&] { return m_page.ranges.size() == 1; }, 30000));
    EXPECT_EQ(m_page.ranges[0], std::make_pair(line.nStart, line.nEnd));
    EXPECT_EQ(Element(m_pDlg->TextView(), "English", "innerText"), line.strEnglish);

    ASSERT_TRUE(WaitUntil([&] { return Element(wave, "RecordInfo", "innerText") == "请跟读"; }, 30000));
    ASSERT_TRUE(WaitUntil([&] { return m_pRecorder->IsRecording(); }, 5000));
    ASSERT_TRUE(WaitUntil([&] { return m_pDlg->FollowRead().IsRecordingShown(); }, 60000));
    int nRate = 0;
    const std::vector<std::int16_t> samples = ReadMonoWave(m_pDlg->RecordPath(), &nRate);
    ASSERT_GT(samples.size(), static_cast<std::size_t>(nRate));
    EXPECT_GT(ToneAmplitude(samples, nRate, kToneHz), kToneAmplitude * 0.5);
    ASSERT_TRUE(WaitUntil([&] { return wave.GetControl("Undulon") != nullptr; }));
    SaveScreen(*m_pDlg, "audio-record-dialog.png");

    // "再次跟读" plays the line again and starts over; the dialog stays.
    ClickSkinButton(*m_pDlg, CSkinDialog::ID_OK);
    ASSERT_EQ(m_page.ranges.size(), 2u);
    EXPECT_EQ(m_page.ranges[1], m_page.ranges[0]);
    EXPECT_TRUE(m_pDlg->isVisible());
    EXPECT_TRUE(m_pDlg->FollowRead().IsActive());
    ASSERT_TRUE(WaitUntil([&] { return m_pRecorder->IsRecording(); }, 30000));

    // Pressed again while recording: what was being recorded is dropped at once.
    ClickSkinButton(*m_pDlg, CSkinDialog::ID_OK);
    EXPECT_FALSE(m_pRecorder->IsRecording());
    EXPECT_EQ(m_page.ranges.size(), 3u);
    ASSERT_TRUE(WaitUntil([&] { return m_pRecorder->IsRecording(); }, 30000));

    // Closed while recording: the microphone stops.
    ClickSkinButton(*m_pDlg, CSkinDialog::ID_CANCEL);
    EXPECT_FALSE(m_pDlg->isVisible());
    ExpectMicrophoneClosed();
}

TEST_F(AudioRecordDialog, LastLineWithoutAnEndPlaysToTheEndOfTheRecording)
{
    LyricLine line = m_lines.rbegin()->second;
    line.nEnd = 0;
    // Opened on the lesson file, as the page knows the lesson.
    Open(line, FromDiskPath(KORV_APP_DIR) + kLesson + ".mls");
    ASSERT_TRUE(WaitUntil([&] { return m_page.ranges.size() == 1; }, 30000));
    const auto [nStart, nEnd] = m_page.ranges[0];
    EXPECT_EQ(nStart, line.nStart);
    // The recording's length: past the line's start, within the few seconds of a line.
    EXPECT_GT(nEnd, line.nStart);
    EXPECT_LT(nEnd, line.nStart + 30000);
    EXPECT_DOUBLE_EQ(m_pDlg->FollowRead().Duration(), (nEnd - nStart) / 1000.0);
    ASSERT_TRUE(WaitUntil([&] { return m_pRecorder->IsRecording(); }, 60000));
    m_pDlg->EndDialog(IDCANCEL);
    ExpectMicrophoneClosed();
}
