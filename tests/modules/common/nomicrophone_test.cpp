// Follow-reading on a machine where nothing can be recorded: a private sound server
// whose only source is the monitor of its sink, as where no microphone is plugged in.
// The dialogue page, the follow-reading dialogs of the listening and reading pages and
// the film's subtitle pane each tell the learner why, in Chinese, where the recording
// would have been shown, and stay usable.

#include "common/subtitles/medialyricfile.h"
#include "modules/audio/record/audiorecorddlg.h"
#include "modules/film/panes/filmpanetesting.h"
#include "modules/film/panes/medialyricctrl.h"
#include "modules/rangepage.h"
#include "modules/read/record/readrecorddlg.h"
#include "modules/spoken/spokenpagetesting.h"
#include "platform/component.h"
#include "platform/soundrecorder.h"
#include "support/screenshot.h"
#include "support/soundserver.h"
#include "support/tempfolder.h"
#include "support/wait.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

// What the learner reads: the program's recorder finds no input to record from.
const char* const kReason = CSoundRecorder::kNoDeviceMessage;

// The server comes up before the first test: Qt connects to one sound server per
// process and keeps it.
class MonitorOnlySoundServer : public ::testing::Environment {
public:
    void SetUp() override
    {
        m_pServer = std::make_unique<TestSoundServer>();
        ASSERT_TRUE(m_pServer->Start()) << m_pServer->Error();
    }
    void TearDown() override { m_pServer.reset(); }

private:
    std::unique_ptr<TestSoundServer> m_pServer;
};

[[maybe_unused]] ::testing::Environment* const g_pServer =
    ::testing::AddGlobalTestEnvironment(new MonitorOnlySoundServer);

class DialoguePageWithoutMicrophone : public ::testing::Test, public SpokenPageFixture {};

class FollowReadDialogWithoutMicrophone : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_strOldAppFolder = GetAppFolder();
        SetAppFolder(FromDiskPath(KORV_APP_DIR) + "/");
        m_config.emplace("XDG_CONFIG_HOME", (m_configFolder.Path() / "config").string());
        ASSERT_GE(RegisterControlsInFolder(FromDiskPath(KORV_APP_DIR "/OCX")), 1);
        m_tmpdir.emplace("TMPDIR", m_temp.Path().string());
        m_page.resize(300, 200);
        m_page.show();
    }
    void TearDown() override
    {
        m_pDlg.reset();
        m_pReadDlg.reset();
        SetAppFolder(m_strOldAppFolder);
    }

    TempFolder m_configFolder;
    TempFolder m_temp;
    std::optional<ScopedEnv> m_config;
    std::optional<ScopedEnv> m_tmpdir;
    std::string m_strOldAppFolder;
    RangePage m_page;
    std::unique_ptr<CAudioRecordDlg> m_pDlg;
    std::unique_ptr<CReadRecordDlg> m_pReadDlg;
};

class PaneWithoutMicrophone : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_strOldApp = GetAppFolder();
        SetAppFolder(m_app.Gbk());
        m_tmpdir.emplace("TMPDIR", m_temp.Path().string());
        m_pPage = std::make_unique<filmpanes::FilmPageStandIn>();
        m_pPage->resize(640, 160);
        m_pPane = new CMediaLyricCtrl(m_pPage.get());
        m_pPane->setGeometry(0, 0, 640, 160);
        m_pPage->show();
        m_pPane->LoadPage(MakeResUrl("MediaLyric.html"), "Init0");
        ASSERT_TRUE(WaitUntil([&] { return m_pPage->Count("Init0") == 1; }));
        ASSERT_TRUE(filmpanes::WriteSrt(m_app.Gbk("Film.srt"), filmpanes::FiveCues()));
        ASSERT_TRUE(m_pPane->OpenSubtitle(m_app.Gbk("Film.srt")));
        m_pPane->UpdatePosition(5.5);
    }
    void TearDown() override
    {
        SetAppFolder(m_strOldApp);
        EXPECT_EQ(m_failures.boxes, std::vector<std::string>()) << "script calls failed";
    }
    std::string Eval(const std::string& strExpression) { return filmpanes::Eval(*m_pPane, strExpression); }

    TempFolder m_app;
    TempFolder m_temp;
    std::optional<ScopedEnv> m_tmpdir;
    std::string m_strOldApp;
    filmpanes::FailedCallsAnswered m_failures;
    std::unique_ptr<filmpanes::FilmPageStandIn> m_pPage;
    CMediaLyricCtrl* m_pPane = nullptr;  // owned by m_pPage
};

}  // namespace

TEST_F(DialoguePageWithoutMicrophone, FollowReadSaysWhyAndThePageGoesOn)
{
    // Lines of half a second: the prompt comes a second after the click.
    m_pSpeech->m_dDuration = 0.5;
    Show(Context());
    CDialogPage* pPage = Dialog();
    ASSERT_TRUE(WaitUntil([&] { return pPage->IsPageLoaded() && pPage->Player().LineCount() > 0; }));
    CHtmlCtrl& html = pPage->Html();

    for (int nLine : {1, 2}) {
        SCOPED_TRACE(nLine);
        ClickElement(html, "ListenRead");
        ASSERT_TRUE(WaitUntil([&] { return pPage->Player().IsFollowing(); }));
        ASSERT_TRUE(WaitUntil([&] { return ElementText(html, "RecordInfo") == kReason; }));
        // The cycle is over: the button offers follow-reading again, nothing is pending.
        EXPECT_FALSE(pPage->Player().IsFollowing());
        EXPECT_EQ(ElementText(html, "ListenRead"), "跟读");
        for (unsigned nID : {CDialogPlayer::TIMER_FOLLOW_PROMPT, CDialogPlayer::TIMER_FOLLOW_RECORD,
                             CDialogPlayer::TIMER_FOLLOW_PROGRESS, CDialogPlayer::TIMER_FOLLOW_SAVE})
            EXPECT_FALSE(pPage->IsTimerRunning(nID)) << nID;
        EXPECT_FALSE(pPage->Player().IsRecordingShown());
        EXPECT_FALSE(FileExists(pPage->RecordPath()));
        if (nLine == 1) {
            SaveScreen(*m_pPage, "spoken-no-microphone.png");
            // The page goes on: the next line, and follow-reading of it.
            ClickElement(html, "Next");
            ASSERT_TRUE(WaitUntil([&] { return pPage->Player().LineNumber() == 2; }));
            EXPECT_EQ(ElementText(html, "RecordInfo"), "");
        }
    }
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(FollowReadDialogWithoutMicrophone, ListeningSaysWhyAndStartsAgain)
{
    const std::string strLesson = FromDiskPath(KORV_APP_DIR) + "/Audio/慢速英语/赴美留学的中国学生人数剧增";
    CMediaLyricFile lyrics;
    ASSERT_EQ(lyrics.Load(strLesson + ".mls"), 1);
    ASSERT_FALSE(lyrics.GetLoadedLines().empty());
    m_pDlg = std::make_unique<CAudioRecordDlg>(&m_page, strLesson + ".mp3", lyrics.GetLoadedLines().begin()->second);
    ASSERT_TRUE(m_pDlg->Create());
    m_pDlg->show();
    CHtmlCtrl& wave = m_pDlg->WaveView();

    for (std::size_t nRound : {1u, 2u}) {
        SCOPED_TRACE(nRound);
        ASSERT_TRUE(WaitUntil([&] { return m_page.ranges.size() == nRound; }, 30000));
        ASSERT_TRUE(WaitUntil(
            [&] { return !m_pDlg->FollowRead().IsActive() && ElementText(wave, "RecordInfo") == kReason; }, 60000));
        for (unsigned nID : {1002u, 1003u, 1004u, 1005u})
            EXPECT_FALSE(m_pDlg->IsTimerRunning(nID)) << nID;
        EXPECT_FALSE(m_pDlg->FollowRead().IsRecordingShown());
        EXPECT_FALSE(FileExists(m_pDlg->RecordPath()));
        EXPECT_TRUE(m_pDlg->isVisible());
        if (nRound == 1) {
            SaveScreen(*m_pDlg, "audio-record-no-microphone.png");
            // "再次跟读" plays the line again and starts over.
            m_pDlg->SendMessage(WM_SKIN_BUTTON, CSkinDialog::ID_OK, 0);
            EXPECT_TRUE(m_pDlg->FollowRead().IsActive());
        }
    }
}

TEST_F(FollowReadDialogWithoutMicrophone, ReadingSaysWhyForEachSentence)
{
    // Without a speech control nothing is spoken: the prompt comes half a second on.
    m_pReadDlg = std::make_unique<CReadRecordDlg>(nullptr, &m_page);
    m_pReadDlg->SetText("Good morning. How are you today?");
    ASSERT_TRUE(m_pReadDlg->Create());
    m_pReadDlg->show();
    CHtmlCtrl& text = m_pReadDlg->TextView();
    CHtmlCtrl& wave = m_pReadDlg->WaveView();
    ASSERT_TRUE(WaitUntil([&] { return Eval(text, "document.querySelectorAll('button').length") == "2"; }, 30000));

    for (const char* pszButton : {"ListenRead:0", "ListenRead:1"}) {
        SCOPED_TRACE(pszButton);
        ClickElement(text, pszButton);
        ASSERT_TRUE(WaitUntil([&] { return m_pReadDlg->FollowRead().IsActive(); }));
        ASSERT_TRUE(WaitUntil(
            [&] { return !m_pReadDlg->FollowRead().IsActive() && ElementText(wave, "RecordInfo") == kReason; }));
        for (unsigned nID : {1002u, 1003u, 1004u, 1005u})
            EXPECT_FALSE(m_pReadDlg->IsTimerRunning(nID)) << nID;
        EXPECT_FALSE(FileExists(m_pReadDlg->RecordPath()));
        EXPECT_TRUE(m_pReadDlg->isVisible());
    }
    SaveScreen(*m_pReadDlg, "read-record-no-microphone.png");
}

TEST_F(PaneWithoutMicrophone, FollowReadSaysWhyUnderTheLine)
{
    m_pPane->StartRecording();
    EXPECT_FALSE(m_pPane->IsRecording());
    EXPECT_FALSE(m_pPane->IsProgressOn());
    EXPECT_EQ(Eval("document.getElementById('RecordInfo').innerText"), kReason);
    EXPECT_EQ(Eval("document.getElementById('English').innerText"), "To the station.");
    EXPECT_EQ(Eval("document.getElementById('Chinese').innerText"), "去车站。");
    SaveScreen(*m_pPage, "film-pane-no-microphone.png");

    // The film page's timer goes on as ever; the pane has no progress to change and no
    // recording to show, and keeps the reason.
    m_pPane->AddRecordProgress(40);
    m_pPane->FillRecordProgress();
    m_pPane->StopRecording();
    m_pPane->ShowRecordedWave();
    EXPECT_FALSE(m_pPane->IsWaveShown());
    EXPECT_EQ(Eval("document.getElementById('RecordProgress')"), "null");
    EXPECT_EQ(Eval("document.getElementById('RecordInfo').innerText"), kReason);
    EXPECT_FALSE(FileExists(m_pPane->GetRecordPath()));

    // Playing on brings the subtitle back.
    m_pPane->RestorePane();
    EXPECT_EQ(Eval("document.getElementById('RecordInfo')"), "null");
    EXPECT_EQ(Eval("document.getElementById('English').innerText"), "To the station.");
}
