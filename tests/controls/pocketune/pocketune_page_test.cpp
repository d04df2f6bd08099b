#include "controls/pocketune/pocketuneids.h"

#include "common/system/filehelpers.h"
#include "common/text/scrambler.h"
#include "platform/component.h"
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
class PageWindow : public Window {
public:
    PageWindow()
    {
        OnMessage(WM_HTML_COMMAND, [this](WPARAM w, LPARAM) -> LRESULT {
            commands.push_back(*reinterpret_cast<const std::string*>(w));
            return 0;
        });
        OnMessage(WM_PLAYER_POSITION, [this](WPARAM w, LPARAM) -> LRESULT {
            positions.push_back(static_cast<int>(w));
            return 0;
        });
        OnMessage(WM_PLAYER_STOPPED, [this](WPARAM, LPARAM) -> LRESULT {
            ++nStopped;
            return 0;
        });
    }
    std::vector<std::string> commands;
    std::vector<int> positions;
    int nStopped = 0;
};

// The real control library in a page: the page's script plays a lesson recording, and
// the position and stop messages reach the window that owns the page.
TEST(PocketunePageTest, PlayerInAPageReportsToThePageOwner)
{
    TempFolder config;
    ScopedEnv configEnv("XDG_CONFIG_HOME", (config.Path() / "config").string());
    TempFolder ocx;
    const std::filesystem::path library(KORV_POCKETUNE_PATH);
    std::filesystem::copy_file(library, ocx.Path() / library.filename());
    ASSERT_EQ(RegisterControlsInFolder(ocx.Path().string()), 1);
    const std::optional<ControlClassInfo> info = FindControlClass(pocketune::kProgId);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->strClsid, pocketune::kClsid);

    TestSoundServer server;
    ASSERT_TRUE(server.Start()) << server.Error();
    ASSERT_TRUE(WriteToneWave(ocx.Gbk("lesson.wav"), 262, 2500, 8000, 6000));

    PageWindow page;
    page.resize(400, 120);
    auto* html = new CHtmlCtrl(&page);
    html->setGeometry(0, 0, 400, 120);
    page.show();
    html->LoadPage(MakeResUrl("Reading.html"), "Init");
    ASSERT_TRUE(WaitUntil([&] { return !page.commands.empty(); }));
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
