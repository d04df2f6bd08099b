// Follow-reading on the film page with a microphone that plays a tone: the film pauses,
// the subtitle pane records for one and a half times the line, then shows the
// recording's waveform by itself.

#include "support/tonemicrophoneapp.h"

#include "modules/film/page/mediamainpage.h"
#include "modules/film/panes/filmpanetesting.h"
#include "modules/film/panes/medialyricctrl.h"
#include "platform/fileio.h"
#include "support/testmedia.h"
#include "support/wait.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using LinePracticeFollow = ToneMicrophoneAppTest;

}  // namespace

TEST_F(LinePracticeFollow, RecordsTheLineIntoThePane)
{
    TempFolder media;
    ASSERT_FALSE(testmedia::MakeMp4(media.Path(), "Talk.mp4", 6.0, 320, 240).empty());
    ASSERT_TRUE(filmpanes::WriteSrt(media.Gbk("Talk.srt"), {{0, 1000, "Hello there.", "你好。"},
                                                           {1500, 3500, "How have you been lately?", "最近怎么样？"}}));
    PrepareApp(true);
    ShowMainWindow(QSize(1200, 760));
    m_pWnd->SwitchPage(5);
    auto* pPage = dynamic_cast<CMediaMainPage*>(m_pWnd->GetPage(5));
    ASSERT_NE(pPage, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return pPage->IsLyricReady() != FALSE; }));
    pPage->AddFiles({media.Gbk("Talk.mp4")});
    pPage->PlaySelectedFilm();
    ASSERT_EQ(pPage->GetPlayState(), CMediaMainPage::kPlaying);
    ASSERT_TRUE(WaitUntil([&] { return pPage->GetLyricPane()->GetCurrentLine().nNumber == 2; }, 30000));

    // A two-second line allows three seconds.
    ASSERT_TRUE(pPage->ToggleFollowRead());
    EXPECT_EQ(pPage->GetPlayState(), CMediaMainPage::kPaused);
    EXPECT_TRUE(pPage->IsFollowReading());
    EXPECT_DOUBLE_EQ(pPage->GetFollowAllowed(), 3.0);
    EXPECT_TRUE(pPage->GetLyricPane()->IsRecording());
    ASSERT_TRUE(WaitUntil([&] { return !pPage->IsFollowReading(); }, 30000));
    EXPECT_FALSE(pPage->GetLyricPane()->IsRecording());
    EXPECT_TRUE(pPage->GetLyricPane()->IsWaveShown());
    EXPECT_TRUE(FileExists(pPage->GetLyricPane()->GetRecordPath()));

    // Playing again puts the subtitle back in the pane.
    ASSERT_TRUE(pPage->TogglePlay());
    EXPECT_FALSE(pPage->GetLyricPane()->IsWaveShown());
    pPage->StopPlayback();
}
