// Follow-reading in the film's subtitle pane: the microphone of a private sound server
// plays a tone, the pane records it over the current line, then shows and plays the
// recording in the real waveform control.

#include "modules/film/panes/medialyricctrl.h"

#include "common/system/filehelpers.h"
#include "modules/film/panes/filmpanetesting.h"
#include "modules/common/followread.h"
#include "platform/fileio.h"
#include "support/controlpage.h"
#include "support/screenshot.h"
#include "support/soundserver.h"
#include "support/tempfolder.h"
#include "support/tone.h"
#include "support/wait.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <memory>
#include <optional>
#include <string>

#include <unistd.h>

using namespace filmpanes;

namespace {

constexpr double kToneHz = 440;
constexpr int kToneAmplitude = 12000;

// Counts what the pane asks of its microphone; each answer as given.
struct CountingRecorder : IFollowRecorder {
    bool Start() override { ++nStarts; return bStarts; }
    bool StopAndSave(const std::string&) override { ++nSaves; return false; }
    void Cancel() override { ++nCancels; }
    int nStarts = 0, nSaves = 0, nCancels = 0;
    bool bStarts = true;
};

class PaneRecorder : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_pRegistry = new PrivateControlRegistry(KORV_UNDULON_PATH);
        s_pFixtures = new TempFolder;
        ASSERT_TRUE(WriteToneWave(s_pFixtures->Gbk("tone.wav"), kToneHz, 1000, 16000, kToneAmplitude));
        // The sound server comes first: Qt connects to one server per process.
        s_pServer = new TestSoundServer;
        ASSERT_TRUE(s_pServer->Start(s_pFixtures->Path() / "tone.wav")) << s_pServer->Error();
    }
    static void TearDownTestSuite()
    {
        delete s_pServer;
        delete s_pFixtures;
        delete s_pRegistry;
    }

    void SetUp() override
    {
        ASSERT_EQ(s_pRegistry->Registered(), 1);
        m_strOldApp = GetAppFolder();
        SetAppFolder(m_app.Gbk());
        // The recording goes to the temporary folder, which test programs running side
        // by side would otherwise share.
        m_tmpdir.emplace("TMPDIR", m_temp.Path().string());
        page = std::make_unique<FilmPageStandIn>();
        page->resize(640, 160);
        pane = new CMediaLyricCtrl(page.get());
        pane->setGeometry(0, 0, 640, 160);
        page->show();
        pane->LoadPage(MakeResUrl("MediaLyric.html"), "Init0");
        ASSERT_TRUE(WaitUntil([&] { return page->Count("Init0") == 1; }));
        ASSERT_TRUE(WriteSrt(m_app.Gbk("Film.srt"), FiveCues()));
        ASSERT_TRUE(pane->OpenSubtitle(m_app.Gbk("Film.srt")));
        pane->UpdatePosition(5.5);
        // In the user's own folder there.
        const std::string strOwn = "korvane-" + std::to_string(::geteuid()) + "/";
        ASSERT_EQ(pane->GetRecordPath(), m_temp.Gbk(strOwn + "Korvane/Media/Record.wav"));
        ASSERT_TRUE(FolderExists(m_temp.Gbk(strOwn + "Korvane/Media")));
    }
    void TearDown() override
    {
        SetAppFolder(m_strOldApp);
        EXPECT_EQ(m_failures.boxes, std::vector<std::string>()) << "script calls failed";
    }

    std::string Eval(const std::string& strExpression) { return filmpanes::Eval(*pane, strExpression); }
    std::string ProgressWidth() { return Eval("document.getElementById('RecordProgress').width"); }

    static PrivateControlRegistry* s_pRegistry;
    static TempFolder* s_pFixtures;
    static TestSoundServer* s_pServer;
    TempFolder m_app;
    TempFolder m_temp;
    std::optional<ScopedEnv> m_tmpdir;
    std::string m_strOldApp;
    FailedCallsAnswered m_failures;
    std::unique_ptr<FilmPageStandIn> page;
    CMediaLyricCtrl* pane = nullptr;  // owned by `page`
};

PrivateControlRegistry* PaneRecorder::s_pRegistry = nullptr;
TempFolder* PaneRecorder::s_pFixtures = nullptr;
TestSoundServer* PaneRecorder::s_pServer = nullptr;

}  // namespace

TEST_F(PaneRecorder, RecordsTheLearnerOverTheLineThenShowsAndPlaysTheRecording)
{
    pane->StartRecording();
    EXPECT_TRUE(pane->IsRecording());
    EXPECT_EQ(Eval("document.getElementById('English').innerText"), "To the station.");
    EXPECT_EQ(Eval("document.getElementById('Chinese').innerText"), "去车站。");
    EXPECT_NE(Eval("document.querySelector('table').style.background"), "");

    // The progress bar grows, and is full when the time is up.
    pane->AddRecordProgress(0);
    EXPECT_EQ(ProgressWidth(), "0");
    pane->AddRecordProgress(40);
    pane->AddRecordProgress(40);
    EXPECT_EQ(ProgressWidth(), "81");
    pane->FillRecordProgress();
    EXPECT_EQ(ProgressWidth(), "400");
    SaveScreen(*page, "film-pane-recording.png");

    // About a second of the microphone's tone.
    QElapsedTimer clock;
    clock.start();
    WaitUntil([&] { return clock.elapsed() > 1200; }, 5000);
    pane->StopRecording();
    EXPECT_FALSE(pane->IsRecording());
    int nRate = 0;
    const std::vector<std::int16_t> samples = ReadMonoWave(pane->GetRecordPath(), &nRate);
    ASSERT_GT(samples.size(), static_cast<std::size_t>(nRate / 2));
    EXPECT_GT(ToneAmplitude(samples, nRate, kToneHz), kToneAmplitude * 0.5);

    pane->ShowRecordedWave();
    EXPECT_TRUE(pane->IsWaveShown());
    EXPECT_FALSE(pane->IsProgressOn());
    ASSERT_TRUE(WaitUntil([&] { return pane->GetControl("Undulon") != nullptr; }));
    // Progress calls have nothing left to change.
    pane->AddRecordProgress(40);
    pane->FillRecordProgress();
    EXPECT_EQ(Eval("document.getElementById('RecordProgress')"), "null");

    pane->RestorePane();
    EXPECT_FALSE(pane->IsWaveShown());
    EXPECT_EQ(Eval("document.getElementById('Undulon')"), "null");
    EXPECT_EQ(Eval("document.getElementById('English').innerText"), "To the station.");
    EXPECT_EQ(Eval("document.getElementById('Break').innerHTML"), "<br>");
}

TEST_F(PaneRecorder, RestoringDuringARecordingSavesItFirst)
{
    pane->StartRecording();
    QElapsedTimer clock;
    clock.start();
    WaitUntil([&] { return clock.elapsed() > 600; }, 5000);
    pane->RestorePane();
    EXPECT_FALSE(pane->IsRecording());
    EXPECT_TRUE(FileExists(pane->GetRecordPath()));
    EXPECT_EQ(Eval("document.getElementById('RecordProgress')"), "null");
    EXPECT_EQ(Eval("document.getElementById('English').innerText"), "To the station.");
}

TEST_F(PaneRecorder, OneRecordingAtATimeAndNothingToStopWithoutOne)
{
    auto recorder = std::make_unique<CountingRecorder>();
    CountingRecorder& counts = *recorder;
    pane->SetRecorder(std::move(recorder));

    pane->StopRecording();
    EXPECT_EQ(counts.nSaves, 0);
    pane->StartRecording();
    pane->StartRecording();
    EXPECT_EQ(counts.nStarts, 1);

    // A recording that fails does not leave an earlier one to be shown as this one.
    ASSERT_TRUE(WriteToneWave(pane->GetRecordPath(), kToneHz, 500, 16000, kToneAmplitude));
    pane->StopRecording();
    EXPECT_EQ(counts.nSaves, 1);
    pane->ShowRecordedWave();
    EXPECT_FALSE(pane->IsWaveShown());
    // Instead the learner reads that nothing was recorded, under the line.
    EXPECT_EQ(Eval("document.getElementById('RecordInfo').innerText"), CFollowReadCycle::kRecordFailedMessage);
    EXPECT_EQ(Eval("document.getElementById('English').innerText"), "To the station.");
}
