// Korvane started in a temporary application folder with a copy of the bundled
// listening lessons and a microphone that plays a tone: on the listening page a lesson
// plays from the Play button and the panel lights the line being spoken; a line's
// follow-reading link opens the recorder, which has the page play that line, records
// the learner and shows the waveform; closing it stops the microphone.

#include "support/tonemicrophoneapp.h"

#include "modules/audio/page/audiopage.h"
#include "modules/audio/panel/audiopanelctrl.h"
#include "modules/audio/record/audiorecorddlg.h"
#include "modules/common/followread.h"
#include "support/wait.h"
#include "uikit/html/htmlctrl.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

constexpr int kAudioPage = 4;

class AudioPageApp : public ToneMicrophoneAppTest {
protected:
    void SetUp() override
    {
        ToneMicrophoneAppTest::SetUp();
        // A copy: opening a lesson writes the selection into the category's play list.
        std::filesystem::copy(std::filesystem::path(KORV_APP_DIR) / "Audio", m_folder.Path() / "Audio",
                              std::filesystem::copy_options::recursive);
    }

    // A real click on one of the page's windowless buttons.
    static void ClickPageButton(CAudioPage& page, int nID)
    {
        CControlBase* pButton = page.FindControl(nID);
        ASSERT_NE(pButton, nullptr);
        const QPoint pt = pButton->m_rect.ToQRect().center();
        // The pointer arrives over the button first, as the page tracks it.
        QTest::mouseMove(&page, pt);
        page.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x(), pt.y()));
        QTest::mousePress(&page, Qt::LeftButton, {}, pt);
        QTest::mouseRelease(&page, Qt::LeftButton, {}, pt);
    }
};

}  // namespace

TEST_F(AudioPageApp, PlaysABundledLessonAndFollowReadsALineWithTheMicrophone)
{
    PrepareApp(true);
    ShowMainWindow(QSize(1100, 720));
    m_pWnd->SwitchPage(kAudioPage);
    auto* pPage = dynamic_cast<CAudioPage*>(m_pWnd->GetPage(kAudioPage));
    ASSERT_NE(pPage, nullptr);
    CAudioPanelCtrl* pPanel = pPage->GetPanel();
    ASSERT_TRUE(WaitUntil([&] { return pPanel->IsPageReady(); }, 30000));
    CAudioListCtrl& tree = pPage->GetLessonTree();
    ASSERT_GE(tree.topLevelItemCount(), 1);
    ASSERT_GE(tree.topLevelItem(0)->childCount(), 1);
    tree.setCurrentItem(tree.topLevelItem(0)->child(0));

    ClickPageButton(*pPage, CAudioPage::ID_PLAY);
    ASSERT_EQ(pPage->GetPlayState(), CAudioPage::kPlaying);
    ASSERT_TRUE(WaitUntil([&] { return pPanel->GetCurrentLine().nNumber == 2; }, 30000));
    ASSERT_TRUE(WaitUntil([&] { return pPanel->GetBodyHtml().find("#FFFF00") != std::string::npos; }));
    SaveScreen("audio.png");

    // The follow-reading link of line 2: the recorder opens modally on that line.
    const LyricLine line = pPanel->GetLineRecord(2);
    bool bShown = false;
    bool bRangeAsked = false;
    std::string strText;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* pDlg = dynamic_cast<CAudioRecordDlg*>(QApplication::activeModalWidget());
        if (!pDlg)
            return;
        timer.stop();
        EXPECT_EQ(pDlg->Line().strEnglish, line.strEnglish);
        // The page plays the line once, then the learner is recorded and sees the wave.
        bRangeAsked = WaitUntil([&] { return pPage->IsRangePlaying(); }, 30000);
        EXPECT_EQ(pPage->GetRangeEnd(), line.nEnd);
        bShown = WaitUntil([&] { return pDlg->FollowRead().IsRecordingShown(); }, 60000) &&
                 WaitUntil([&] { return pDlg->WaveView().GetControl("Undulon") != nullptr; });
        // The line's text reaches the dialog's page by its own script call; on a busy
        // machine it may land after the wave.
        WaitUntil(
            [&] {
                pDlg->TextView().GetElementText("English", strText);
                return strText == line.strEnglish;
            },
            10000);
        ::SaveScreen(*pDlg, "audio-record.png");
        pDlg->EndDialog(IDCANCEL);
        EXPECT_FALSE(pDlg->FollowRead().IsActive());
    });
    timer.start(20);
    pPanel->OnAppCmd("ListenRead2");
    EXPECT_TRUE(bRangeAsked);
    EXPECT_TRUE(bShown);
    EXPECT_EQ(strText, line.strEnglish);
    // The page stopped its own playback for the recorder; afterwards it still plays.
    EXPECT_NE(pPage->GetPlayState(), CAudioPage::kStopped);
    ClickPageButton(*pPage, CAudioPage::ID_STOP);
    EXPECT_EQ(pPage->GetPlayState(), CAudioPage::kStopped);
}
