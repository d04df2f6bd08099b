#include "modules/audio/page/audiopage.h"

#include "common/system/filehelpers.h"
#include "modules/audio/panel/audiopanelctrl.h"
#include "platform/component.h"
#include "platform/fileio.h"
#include "support/screenshot.h"
#include "support/soundserver.h"
#include "support/tempfolder.h"
#include "support/wait.h"
#include "common/text/texthelpers.h"
#include "uikit/controls/imageslider.h"
#include "uikit/pages/pagemessages.h"
#include "uikit/skin/controlbase.h"

#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

// The page over a program folder of the test's own holding a copy of the bundled
// lessons (opening a lesson writes the category's play list), playing through a sound
// server of the test's own.
class AudioPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.Start()) << server.Error();
        m_strOldAppFolder = GetAppFolder();
        std::filesystem::copy(std::filesystem::path(KORV_APP_DIR) / "Audio", m_app.Path() / "Audio",
                              std::filesystem::copy_options::recursive);
        SetAppFolder(m_app.Gbk());
        // As the program does at start: its controls are those of its OCX folder,
        // registered in a registry of this test's own.
        m_pConfig = std::make_unique<ScopedEnv>("XDG_CONFIG_HOME", (m_config.Path() / "config").string());
        ASSERT_GE(RegisterControlsInFolder(FromDiskPath(KORV_APP_DIR "/OCX")), 1);
        page = std::make_unique<CAudioPage>();
        page->resize(900, 560);
        ASSERT_TRUE(page->Create());
        page->show();
        // The panel's page has loaded and shown the remembered lesson.
        ASSERT_TRUE(WaitUntil([&] { return page->GetPanel()->IsPageReady(); }, 30000));
    }
    void TearDown() override
    {
        page.reset();
        SetAppFolder(m_strOldAppFolder);
    }

    TestSoundServer server;
    TempFolder m_app;
    TempFolder m_config;
    std::unique_ptr<ScopedEnv> m_pConfig;
    std::string m_strOldAppFolder;
    std::unique_ptr<CAudioPage> page;
};

TEST_F(AudioPageTest, PlayingABundledLessonLightsTheLineBeingSpoken)
{
    CAudioListCtrl& tree = page->GetLessonTree();
    ASSERT_GE(tree.topLevelItemCount(), 1);
    // Nothing plays yet: the slider takes no mouse.
    EXPECT_FALSE(page->GetSlider()->IsSliderEnabled());
    // Play with a list selected opens its first lesson.
    tree.setCurrentItem(tree.topLevelItem(0));
    page->SendMessage(WM_SKIN_BUTTON, CAudioPage::ID_PLAY, 0);
    EXPECT_EQ(page->GetPlayState(), CAudioPage::kPlaying);
    EXPECT_EQ(tree.currentItem(), tree.topLevelItem(0)->child(0));
    EXPECT_TRUE(page->GetSlider()->IsSliderEnabled());
    EXPECT_TRUE(page->IsTimerRunning(CAudioPage::kPositionTimer));
    EXPECT_GT(page->GetDuration(), 5.0);
    EXPECT_EQ(page->GetDurationText(), FormatPlayTime(static_cast<int>(page->GetDuration())));
    CAudioPanelCtrl* pPanel = page->GetPanel();
    ASSERT_TRUE(WaitUntil([&] { return pPanel->GetCurrentLine().nNumber == 1; }));
    // The lit line moves on with the speech, and so do the position text and slider.
    ASSERT_TRUE(WaitUntil([&] { return pPanel->GetCurrentLine().nNumber == 2; }, 30000));
    EXPECT_NE(page->GetPositionText(), "00:00");
    EXPECT_GT(page->GetSlider()->GetPos(), 0);

    // A line's link plays from it.
    pPanel->OnAppCmd("SkipToIndex5");
    ASSERT_TRUE(WaitUntil([&] { return pPanel->GetCurrentLine().nNumber == 5; }));
    // The page shows the lesson with that line lit.
    ASSERT_TRUE(WaitUntil([&] {
        const std::string strBody = pPanel->GetBodyHtml();
        const std::size_t nLit = strBody.find("#FFFF00");
        return nLit != std::string::npos && strBody.rfind("id=\"English", nLit) != std::string::npos &&
               std::atoi(strBody.c_str() + strBody.rfind("id=\"English", nLit) + 11) ==
                   pPanel->GetCurrentLine().nNumber;
    }));

    // Leaving the page pauses; Play resumes without opening the lesson again.
    page->SendMessage(WM_PAGE_DEACTIVATE, 0, 0);
    EXPECT_EQ(page->GetPlayState(), CAudioPage::kPaused);
    EXPECT_FALSE(page->IsTimerRunning(CAudioPage::kPositionTimer));
    page->SendMessage(WM_PAGE_DEACTIVATE, 0, 0);
    EXPECT_EQ(page->GetPlayState(), CAudioPage::kPaused);
    ASSERT_TRUE(page->TogglePlay());
    EXPECT_EQ(page->GetPlayState(), CAudioPage::kPlaying);
    EXPECT_EQ(pPanel->GetCurrentLine().nNumber, 5);

    page->SendMessage(WM_SKIN_BUTTON, CAudioPage::ID_STOP, 0);
    EXPECT_EQ(page->GetPlayState(), CAudioPage::kStopped);
    EXPECT_EQ(page->GetPositionText(), "00:00");
    EXPECT_EQ(page->GetDurationText(), "00:00");
    EXPECT_FALSE(page->GetSlider()->IsSliderEnabled());
    EXPECT_FALSE(page->IsTimerRunning(CAudioPage::kPositionTimer));
}

TEST_F(AudioPageTest, RepeatRequestsLoopALineAndEndsAreClampedToTheRecording)
{
    CAudioListCtrl& tree = page->GetLessonTree();
    tree.setCurrentItem(tree.topLevelItem(0)->child(0));
    // A repeat request while stopped opens and plays the lesson first.
    page->SendMessage(WM_SKIP_TO_LINE, 1000, 3000);
    ASSERT_EQ(page->GetPlayState(), CAudioPage::kPlaying);
    const int nAll = static_cast<int>(page->GetDuration() * 1000);
    ASSERT_GT(nAll, 10000);
    EXPECT_TRUE(page->IsRepeating());
    EXPECT_TRUE(page->IsTimerRunning(CAudioPage::kRepeatTimer));
    EXPECT_FALSE(page->IsTimerRunning(CAudioPage::kPositionTimer));
    // The loop keeps the position inside the line: it comes back to the start.
    ASSERT_TRUE(WaitUntil([&] { return page->GetPlayer().GetPosition() * 1000 >= 2900; }, 30000));
    ASSERT_TRUE(WaitUntil([&] { return page->GetPlayer().GetPosition() * 1000 < 2000; }, 30000));

    const struct {
        int nStart;
        int nEnd;
        bool bRepeating;
        int nRepeatEnd;  // when repeating
    } cases[] = {
        {2000, -1, true, nAll},         // a last line without an end: to the end of the recording
        {2000, nAll + 5000, true, nAll},  // past the end
        {4000, 4001, false, 0},         // too short to loop
        {6000, 0, false, 0},            // a plain seek
        {1000, 3000, true, 3000},
    };
    for (const auto& c : cases) {
        page->SendMessage(WM_SKIP_TO_LINE, static_cast<WPARAM>(c.nStart), static_cast<LPARAM>(c.nEnd));
        EXPECT_EQ(page->IsRepeating(), c.bRepeating) << c.nStart << " " << c.nEnd;
        if (c.bRepeating) {
            EXPECT_EQ(page->GetRepeatStart(), c.nStart);
            EXPECT_EQ(page->GetRepeatEnd(), c.nRepeatEnd);
        } else {
            // Without a loop the position ticks come back.
            EXPECT_TRUE(page->IsTimerRunning(CAudioPage::kPositionTimer));
        }
    }
    // "Stop repeating" from the panel stops playback.
    std::string strCommand = "StopRepeat1";
    page->SendMessage(WM_HTML_COMMAND, reinterpret_cast<WPARAM>(&strCommand), 0);
    EXPECT_EQ(page->GetPlayState(), CAudioPage::kStopped);
    EXPECT_FALSE(page->IsRepeating());
    EXPECT_FALSE(page->IsTimerRunning(CAudioPage::kRepeatTimer));
}

TEST_F(AudioPageTest, ARangeIsPlayedOnceThenThePlayerWaitsWhileThePageStaysPlaying)
{
    CAudioListCtrl& tree = page->GetLessonTree();
    tree.setCurrentItem(tree.topLevelItem(0)->child(0));
    // Ends below 1 or past the recording are clamped to its length.
    for (const int nEnd : {0, -5, 99999999}) {
        page->SendMessage(WM_PLAY_RANGE, 1000, static_cast<LPARAM>(nEnd));
        EXPECT_EQ(page->GetRangeEnd(), static_cast<int>(page->GetDuration() * 1000)) << nEnd;
    }
    page->SendMessage(WM_PLAY_RANGE, 1000, 2500);
    EXPECT_TRUE(page->IsRangePlaying());
    EXPECT_EQ(page->GetRangeEnd(), 2500);
    ASSERT_TRUE(WaitUntil([&] { return !page->IsRangePlaying(); }, 30000));
    EXPECT_TRUE(page->GetPlayer().IsPaused());
    EXPECT_GE(page->GetPlayer().GetPosition() * 1000, 2500);
    EXPECT_FALSE(page->IsTimerRunning(CAudioPage::kRangeTimer));
    EXPECT_EQ(page->GetPlayState(), CAudioPage::kPlaying);
    // Play/Pause then pauses the page; the player, already waiting, stays silent.
    ASSERT_TRUE(page->TogglePlay());
    EXPECT_EQ(page->GetPlayState(), CAudioPage::kPaused);
    EXPECT_TRUE(page->GetPlayer().IsPaused());
    EXPECT_FALSE(page->IsTimerRunning(CAudioPage::kPositionTimer));
}

// After a range play the player waits while the page still plays. A line's link then
// plays on with the page: the sound, the loop, the time text and the slider together.
TEST_F(AudioPageTest, ALineRequestAfterARangePlayPlaysWithThePage)
{
    CAudioListCtrl& tree = page->GetLessonTree();
    tree.setCurrentItem(tree.topLevelItem(0)->child(0));
    const struct {
        const char* pszWhat;
        int nEnd;  // 0: play on from the line; otherwise repeat it
        bool bRepeating;
    } cases[] = {{"repeat a line", 7000, true}, {"play from a line", 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        page->SendMessage(WM_PLAY_RANGE, 1000, 2500);
        ASSERT_TRUE(WaitUntil([&] { return !page->IsRangePlaying(); }, 30000));
        ASSERT_TRUE(page->GetPlayer().IsPaused());
        ASSERT_EQ(page->GetPositionText(), "00:02");

        page->SendMessage(WM_SKIP_TO_LINE, 4000, static_cast<LPARAM>(c.nEnd));
        EXPECT_EQ(page->GetPlayState(), CAudioPage::kPlaying);
        EXPECT_FALSE(page->GetPlayer().IsPaused());
        EXPECT_EQ(page->IsRepeating(), c.bRepeating);
        EXPECT_TRUE(page->IsTimerRunning(c.bRepeating ? CAudioPage::kRepeatTimer : CAudioPage::kPositionTimer));
        EXPECT_TRUE(WaitUntil([&] { return page->GetPositionText() == "00:05"; }, 30000)) << page->GetPositionText()
            << "; player paused " << page->GetPlayer().IsPaused() << ", stopped " << page->GetPlayer().IsStopped()
            << ", at " << page->GetPlayer().GetPosition() << " s; page state " << page->GetPlayState()
            << ", position timer " << page->IsTimerRunning(CAudioPage::kPositionTimer);
        EXPECT_GE(page->GetSlider()->GetPos(), 5);
        page->StopPlay();
    }
}

TEST_F(AudioPageTest, SpaceTogglesPlayWhereverTheFocusIsAndTheSliderSeeks)
{
    CAudioListCtrl& tree = page->GetLessonTree();
    QTreeWidgetItem* pLesson = tree.topLevelItem(0)->child(0);
    tree.setCurrentItem(pLesson);
    tree.setFocus();
    // Before anything plays the slider asks for nothing.
    page->GetSlider()->SetPos(3);
    page->SendMessage(WM_SLIDER_CHANGED, 1003, 0);
    EXPECT_TRUE(page->GetPlayer().IsStopped());

    QTest::keyClick(&tree, Qt::Key_Space);
    EXPECT_EQ(page->GetPlayState(), CAudioPage::kPlaying);
    // The tree never saw the key: its selection and expansion stay.
    EXPECT_EQ(tree.currentItem(), pLesson);
    QTest::keyClick(page->GetPanel(), Qt::Key_Space);
    EXPECT_EQ(page->GetPlayState(), CAudioPage::kPaused);

    // Moving the slider while paused plays from there; the page stays paused.
    page->GetSlider()->SetPos(8);
    page->SendMessage(WM_SLIDER_CHANGED, 1003, 0);
    ASSERT_TRUE(WaitUntil([&] { return page->GetPlayer().GetPosition() >= 8.0; }));
    EXPECT_EQ(page->GetPlayState(), CAudioPage::kPaused);
    // Another control's report is not a seek.
    page->SendMessage(WM_SLIDER_CHANGED, 999, 0);
    EXPECT_EQ(page->GetPlayState(), CAudioPage::kPaused);
}

TEST_F(AudioPageTest, ANewInstallShowsItsFirstLessonBeforeAnythingPlays)
{
    // No settings yet: the page's default list and lesson are a bundled lesson.
    CAudioPanelCtrl* pPanel = page->GetPanel();
    ASSERT_TRUE(WaitUntil([&] { return !pPanel->GetLines().empty(); }));
    EXPECT_EQ(pPanel->GetLessonPath(), m_app.Gbk() + "Audio/慢速英语/赴美留学的中国学生人数剧增.mls");
    EXPECT_EQ(page->GetLessonTree().GetTreeItemText(), "赴美留学的中国学生人数剧增");
    EXPECT_EQ(page->GetPlayState(), CAudioPage::kStopped);
    EXPECT_TRUE(page->GetPlayer().IsStopped());
}
