/*
 * Exercises the chart control as a page embeds it. The suite copies the built control library into
 * a temporary folder and registers it with XDG_CONFIG_HOME pointed at another temporary folder.
 * Each test then loads a page into an HTML control, which sits inside a page window nested under a
 * main window. Tests drive the page through its script functions with ExecFunc. They check the
 * commands and click messages the page window hears and the pixels the controls render.
 * SetUpTestSuite runs once before any SetUp, so every page load sees the registration it made.
 */
#include "controls/stackora/stackoraids.h"
#include "common/system/filehelpers.h"
#include "platform/component.h"
#include "support/tempfolder.h"
#include "uikit/html/htmlctrl.h"
#include "support/wait.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Clicks = std::vector<std::pair<int, int>>;

// A page or dialog window: it hears its page's commands and the chart's clicks.
class PageWindow : public Window {
public:
    explicit PageWindow(QWidget* pParent = nullptr) : Window(pParent)
    {
        // WPARAM is read as a pointer to the command text, and the text is copied. SetUp waits for
        // this vector to become non-empty to know the page has run its start-up script.
        OnMessage(WM_HTML_COMMAND, [this](WPARAM w, LPARAM) -> LRESULT {
            commands.push_back(*reinterpret_cast<const std::string*>(w));
            return 0;
        });
        // WPARAM carries the item index and LPARAM the sub-item index: a click on stage 3's passed
        // bar arrives as {2, 1}.
        OnMessage(WM_CHART_CLICK, [this](WPARAM w, LPARAM l) -> LRESULT {
            clicks.emplace_back(static_cast<int>(w), static_cast<int>(l));
            return 0;
        });
    }
    std::vector<std::string> commands;
    Clicks clicks;
};

// The real control library, registered in a private control registry.
class StackoraPageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_config = new TempFolder;
        // The registration is kept out of the real configuration: the environment variable points
        // at a folder that is removed with the suite.
        s_env = new ScopedEnv("XDG_CONFIG_HOME", (s_config->Path() / "config").string());
        s_ocx = new TempFolder;
        const std::filesystem::path library(KORV_STACKORA_PATH);
        // The library sits alone in its folder, so registering that folder must find exactly one
        // control.
        std::filesystem::copy_file(library, s_ocx->Path() / library.filename());
        ASSERT_EQ(RegisterControlsInFolder(s_ocx->Path().string()), 1);
        // Registered under its class id and its ProgID.
        const std::optional<ControlClassInfo> info = FindControlClass(stackora::kProgId);
        ASSERT_TRUE(info.has_value());
        EXPECT_EQ(info->strClsid, stackora::kClsid);
    }
    static void TearDownTestSuite()
    {
        // The environment is restored first, and only then are the folders it pointed into
        // removed.
        delete s_env;
        delete s_config;
        delete s_ocx;
    }

    void SetUp() override
    {
        // Main owns the page window, and the page window owns the HTML control through Qt
        // parenting, so resetting main frees all three.
        main = std::make_unique<PageWindow>();
        main->resize(680, 620);
        page = new PageWindow(main.get());
        page->setGeometry(0, 0, 680, 620);
        html = new CHtmlCtrl(page);
        html->setGeometry(0, 0, 680, 620);
        main->show();
        html->LoadPage(MakeResUrl("Bars.html"), "Init");
        // The page's first command is the sign that loading finished; the control can only be
        // looked up after that.
        ASSERT_TRUE(WaitUntil([&] { return !page->commands.empty(); }));
        ASSERT_NE(html->GetControl("Stackora"), nullptr);
    }

    // The script's return value is discarded; only whether the call itself succeeded is reported.
    bool Exec(const std::string& strFunc, const std::vector<std::string>& args = {})
    {
        Variant result;
        return html->ExecFunc(strFunc, args, &result) != FALSE;
    }

    // The review page's chart: due and passed words of each stage.
    void FillStages()
    {
        const char* titles[] = {"8小时", "1天", "2天", "4天", "7天", "15天", "30天", "60天", "100天", "180天"};
        const int due[] = {12, 5, 23, 8, 0, 3, 9, 1, 0, 2};
        const int passed[] = {30, 18, 9, 14, 6, 4, 2, 0, 1, 0};
        // 14807295 is 0xE1F0FF. COLORREF keeps red in the lowest byte, which gives #FFF0E1, the
        // background checked at pixel (5, 5) in the second test.
        ASSERT_TRUE(Exec("SetBkColor", {"14807295"}));  // the page colour #FFF0E1
        // Sub-item 0 holds the due count and sub-item 1 the passed count of each of the ten
        // stages.
        for (int i = 0; i < 10; ++i) {
            ASSERT_TRUE(Exec("SetItemTitle", {std::to_string(i), titles[i]}));
            ASSERT_TRUE(Exec("SetSubItemInfo", {std::to_string(i), "0", "到期", "4210943", std::to_string(due[i])}));
            ASSERT_TRUE(Exec("SetSubItemInfo", {std::to_string(i), "1", "通过", "3390259", std::to_string(passed[i])}));
        }
    }

    static TempFolder* s_config;
    static ScopedEnv* s_env;
    static TempFolder* s_ocx;
    std::unique_ptr<PageWindow> main;
    PageWindow* page = nullptr;
    CHtmlCtrl* html = nullptr;
};

TempFolder* StackoraPageTest::s_config = nullptr;
ScopedEnv* StackoraPageTest::s_env = nullptr;
TempFolder* StackoraPageTest::s_ocx = nullptr;

TEST_F(StackoraPageTest, ClickOnABarReachesThePageThatOwnsTheView)
{
    FillStages();
    // The owner reaches the chart by element id and dispatch id as well.
    ::Dispatch* chart = html->GetControl("stackora");
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->GetIDsOfNames("SetSubItemInfo"), stackora::DISPID_SETSUBITEMINFO);
    // Clicks only hit after the chart has painted. The page shows it as a PNG data URL, so the
    // test waits for that before clicking.
    ASSERT_TRUE(WaitUntil([&] {
        Variant src;
        html->ExecFunc("pictureSource", {"Stackora"}, &src);
        return src.ToString().rfind("data:image/png", 0) == 0;
    }));

    // 620 pixels wide: a plot of 564 in ten groups of 56, bars of (56 - 10) / 2 = 23
    // from an inset of 5. The bottom rows of every bar of at least 1 are inside it.
    const int nBottom = 250 - 32 - 3;
    // Example: barX(2, 1) = 36 + 112 + 5 + 23 + 10 = 186, ten pixels into the second bar of the
    // third group.
    const auto barX = [](int i, int m) { return 36 + i * 56 + 5 + m * 23 + 10; };
    struct Case {
        const char* name;
        int x, y;
        Clicks expected;
    };
    // Stage 5 has a due count of 0, so nothing is hit. x = 610 lies right of the plot, which ends
    // at 36 + 564 = 600.
    const std::vector<Case> cases = {
        {"stage 3, passed", barX(2, 1), nBottom, {{2, 1}}},
        {"stage 1, due", barX(0, 0), nBottom, {{0, 0}}},
        {"stage 5 has none due", barX(4, 0), nBottom, {}},
        {"beside the plot", 610, 100, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        page->clicks.clear();
        ASSERT_TRUE(Exec("clickAt", {"Stackora", std::to_string(c.x), std::to_string(c.y)}));
        // When no click is expected the predicate never holds, so the wait runs its full 3 s to
        // give a late click time to arrive.
        WaitUntil([&] { return page->clicks.size() >= c.expected.size() && !c.expected.empty(); }, 3000);
        EXPECT_EQ(page->clicks, c.expected);
        // Main listens for clicks too, so a click sent past the page to the outer window would
        // show up here.
        EXPECT_TRUE(main->clicks.empty());  // the page's own parent hears nothing
    }
}

TEST_F(StackoraPageTest, BothGraphTypesShowInThePage)
{
    FillStages();
    Variant done;
    ASSERT_TRUE(html->ExecFunc("fillDays", {}, &done));
    QWidget* days = html->GetControlWindow("Days");
    ASSERT_NE(days, nullptr);
    // The Days control is rendered into an image directly instead of being grabbed from the
    // screen.
    QImage image(days->size(), QImage::Format_RGB32);
    days->render(&image);
    // The line chart keeps its background and draws its points in their colour.
    EXPECT_EQ(image.pixel(5, 5), qRgb(0xFF, 0xF0, 0xE1));
    int nPoints = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            nPoints += image.pixel(x, y) == qRgb(0xFF, 0x7F, 0x3F);
    // Any reasonable drawing of the points yields more than 300 pixels of the point colour.
    EXPECT_GT(nPoints, 15 * 20);

    // The predicate never holds, so this is a fixed 500 ms pause before the whole window is saved
    // as a screenshot.
    WaitUntil([] { return false; }, 500);
    const QString screens = QStringLiteral(KORV_BUILD_DIR "/screens");
    QDir().mkpath(screens);
    EXPECT_TRUE(main->grab().save(screens + QStringLiteral("/bars.png")));
}

}  // namespace
