#include "modules/audio/page/audiopage.h"

#include "common/system/filehelpers.h"
#include "modules/audio/panel/audiopanelctrl.h"
#include "platform/component.h"
#include "platform/fileio.h"
#include "support/screenshot.h"
#include "support/soundserver.h"
#include "support/tempfolder.h"
#include "support/wait.h"

#include <gtest/gtest.h>

#include <memory>

// The page over the build's own program folder, with its bundled lessons, playing
// through a sound server of the test's own.
class AudioPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.Start()) << server.Error();
        m_strOldAppFolder = GetAppFolder();
        SetAppFolder(FromDiskPath(KORV_APP_DIR) + "/");
        // As the program does at start: its controls are those of its OCX folder,
        // registered in a registry of this test's own.
        m_pConfig = std::make_unique<ScopedEnv>("XDG_CONFIG_HOME", (m_config.Path() / "config").string());
        ASSERT_GE(RegisterControlsInFolder(FromDiskPath(KORV_APP_DIR "/OCX")), 1);
        page = std::make_unique<CAudioPage>();
        page->resize(900, 560);
        ASSERT_TRUE(page->Create());
        page->show();
    }
    void TearDown() override
    {
        page.reset();
        SetAppFolder(m_strOldAppFolder);
    }

    TestSoundServer server;
    TempFolder m_config;
    std::unique_ptr<ScopedEnv> m_pConfig;
    std::string m_strOldAppFolder;
    std::unique_ptr<CAudioPage> page;
};

TEST_F(AudioPageTest, PlayingABundledLessonLightsTheLineBeingSpoken)
{
    CAudioListCtrl& tree = page->GetLessonTree();
    ASSERT_GE(tree.topLevelItemCount(), 1);
    tree.setCurrentItem(tree.topLevelItem(0)->child(0));
    ASSERT_TRUE(page->TogglePlay());
    EXPECT_EQ(page->GetPlayState(), CAudioPage::kPlaying);
    CAudioPanelCtrl* pPanel = page->GetPanel();
    ASSERT_TRUE(WaitUntil([&] { return pPanel->GetCurrentLine().nNumber == 1; }));
    // The lit line moves on with the speech.
    ASSERT_TRUE(WaitUntil([&] { return pPanel->GetCurrentLine().nNumber == 2; }, 30000));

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
    SaveScreen(*page, "audio.png");
    EXPECT_TRUE(page->StopPlay());
    EXPECT_EQ(page->GetPlayState(), CAudioPage::kStopped);
}
