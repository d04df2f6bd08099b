#include "controls/pocketune/pocketuneids.h"

#include "common/text/scrambler.h"
#include "platform/component.h"
#include "support/controlpage.h"
#include "support/soundserver.h"
#include "support/tempfolder.h"
#include "support/tone.h"
#include "support/wait.h"
#include "uikit/html/htmlctrl.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

// The window that owns the page's view, as the reading page does.
class PageWindow : public CommandPageWindow {
public:
    PageWindow()
    {
        OnMessage(WM_PLAYER_POSITION, [this](WPARAM w, LPARAM) -> LRESULT {
            positions.push_back(static_cast<int>(w));
            return 0;
        });
        OnMessage(WM_PLAYER_STOPPED, [this](WPARAM, LPARAM) -> LRESULT {
            ++nStopped;
            return 0;
        });
    }
    std::vector<int> positions;
    int nStopped = 0;
};

// The real control library in a page: the page's script plays a lesson recording, and
// the position and stop messages reach the window that owns the page.
TEST(PocketunePageTest, PlayerInAPageReportsToThePageOwner)
{
    PrivateControlRegistry registry(KORV_POCKETUNE_PATH);
    ASSERT_EQ(registry.Registered(), 1);
    const std::optional<ControlClassInfo> info = FindControlClass(pocketune::kProgId);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->strClsid, pocketune::kClsid);
    const TempFolder& ocx = registry.Folder();

    TestSoundServer server;
    ASSERT_TRUE(server.Start()) << server.Error();
    ASSERT_TRUE(WriteToneWave(ocx.Gbk("lesson.wav"), 262, 2500, 8000, 6000));

    PageWindow page;
    CHtmlCtrl* html = page.ShowPage("Reading.html", QSize(400, 120));
    ASSERT_NE(html, nullptr);
    ASSERT_NE(html->GetControl("Pocketune"), nullptr);

    Variant result;
    ASSERT_TRUE(html->ExecFunc("SetMediaFile", {ScrambleText(ocx.Gbk("lesson.wav"), pocketune::kFileKey)}, &result));
    ASSERT_TRUE(html->ExecFunc("Play", {}, &result));
    EXPECT_TRUE(result.ToBool());
    ASSERT_TRUE(WaitUntil([&] { return !page.positions.empty() && page.positions.back() >= 1; }));
    ASSERT_TRUE(html->ExecFunc("Stop", {}, &result));
    EXPECT_TRUE(WaitUntil([&] { return page.nStopped == 1; }));
}

}  // namespace
