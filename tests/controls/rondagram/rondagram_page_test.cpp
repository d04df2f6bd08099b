/*
 * Runs the registered rondagram control library inside an HTML page and checks that page script
 * fills both charts, that colours passed as texts are accepted, and that a legend click changes
 * how a row is drawn. The suite setup runs once: it copies the library into a private folder,
 * points XDG_CONFIG_HOME at a temporary config folder and registers the controls found there. Each
 * test then gets a fresh page window holding an HTML control, loads Pie.html with "Init", and
 * waits for the first command the page sends to its owner. Exec and Picture let tests call page
 * functions and capture a control window's pixels.
 */
#include "controls/rondagram/rondagramids.h"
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
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Keeps the commands the page sends to its owning window.
class PageWindow : public Window {
public:
    PageWindow()
    {
        OnMessage(WM_HTML_COMMAND, [this](WPARAM w, LPARAM) -> LRESULT {
            // The WPARAM is read as a pointer to a std::string, and its text is copied into
            // commands.
            commands.push_back(*reinterpret_cast<const std::string*>(w));
            return 0;
        });
    }
    std::vector<std::string> commands;
};

// The real control library, registered in a private control registry.
class RondagramPageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_config = new TempFolder;
        // The variable is set before registration, so the config folder is already in place when
        // the controls are registered.
        s_env = new ScopedEnv("XDG_CONFIG_HOME", (s_config->Path() / "config").string());
        s_ocx = new TempFolder;
        const std::filesystem::path library(KORV_RONDAGRAM_PATH);
        std::filesystem::copy_file(library, s_ocx->Path() / library.filename());
        // Exactly one control must be found in the copied folder; an ASSERT here only leaves
        // SetUpTestSuite, not the whole suite.
        ASSERT_EQ(RegisterControlsInFolder(s_ocx->Path().string()), 1);
        // Registered under its class id and its ProgID.
        const std::optional<ControlClassInfo> info = FindControlClass(rondagram::kProgId);
        ASSERT_TRUE(info.has_value());
        EXPECT_EQ(info->strClsid, rondagram::kClsid);
    }
    static void TearDownTestSuite()
    {
        // The environment override is deleted before the config folder its value points into.
        delete s_env;
        delete s_config;
        delete s_ocx;
    }

    void SetUp() override
    {
        page = std::make_unique<PageWindow>();
        page->resize(680, 300);
        html = new CHtmlCtrl(page.get());
        html->setGeometry(0, 0, 680, 300);
        page->show();
        html->LoadPage(MakeResUrl("Pie.html"), "Init");
        // Tests begin only after the page has sent at least one command to its owner.
        ASSERT_TRUE(WaitUntil([&] { return !page->commands.empty(); }));
    }

    bool Exec(const std::string& strFunc, const std::vector<std::string>& args = {})
    {
        Variant result;
        // Only the call's success is returned, with any nonzero result counting as success; the
        // function's own return value is thrown away.
        return html->ExecFunc(strFunc, args, &result) != FALSE;
    }

    QImage Picture(const char* id)
    {
        QWidget* control = html->GetControlWindow(id);
        // An unknown id gives a null image, which callers check with isNull.
        if (!control)
            return {};
        QImage image(control->size(), QImage::Format_RGB32);
        control->render(&image);
        return image;
    }

    static TempFolder* s_config;
    static ScopedEnv* s_env;
    static TempFolder* s_ocx;
    std::unique_ptr<PageWindow> page;
    CHtmlCtrl* html = nullptr;
};

TempFolder* RondagramPageTest::s_config = nullptr;
ScopedEnv* RondagramPageTest::s_env = nullptr;
TempFolder* RondagramPageTest::s_ocx = nullptr;

TEST_F(RondagramPageTest, PageScriptFillsBothChartsAndALegendClickSelects)
{
    ASSERT_NE(html->GetControl("whole"), nullptr);
    ASSERT_NE(html->GetControl("legend"), nullptr);
    // Colours arrive as texts, as the word pages pass them.
    ASSERT_TRUE(Exec("SetBkColor", {"14807295"}));
    ASSERT_TRUE(Exec("AddItem", {"已掌握", "3390259", "120"}));
    ASSERT_TRUE(Exec("AddItem", {"学习中", "16752448", "45"}));
    ASSERT_TRUE(Exec("AddItem", {"未学习", "12632256", "200"}));
    ASSERT_TRUE(Exec("AddItem", {"需要复习的单词很多很多很多", "4210943", "30"}));
    // The owner reaches a chart by element id and dispatch id too.
    ASSERT_EQ(html->GetControl("Legend")->Invoke(rondagram::DISPID_SETGRAPHTYPE, DISPATCH_METHOD, {Variant(1)}, nullptr),
              S_OK);
    // Waits until page script reports a legend picture source that begins with a PNG data URL;
    // rfind at position 0 tests for the prefix.
    ASSERT_TRUE(WaitUntil([&] {
        Variant src;
        html->ExecFunc("pictureSource", {"Legend"}, &src);
        return src.ToString().rfind("data:image/png", 0) == 0;
    }));

    // The first slice (green, 120 of 395) starts at three o'clock, clockwise.
    const QImage whole = Picture("Whole");
    ASSERT_FALSE(whole.isNull());
    EXPECT_EQ(whole.pixel(190, 125), qRgb(0x33, 0xBB, 0x33));
    EXPECT_EQ(whole.pixel(2, 2), qRgb(0xFF, 0xF0, 0xE1));

    // Legend rows of a 220-pixel window: 220 - 4 x 25 = 120, rows 25 apart.
    const int nRow3Top = 120 + 3 * 25;
    const QRgb plain = qRgb(0xFF, 0x40, 0x40);
    EXPECT_EQ(Picture("Legend").pixel(376, nRow3Top + 17), plain);
    // The click at y 205 falls inside row 3, which starts at 195, so it should select that row and
    // change the bar pixel at y 212.
    ASSERT_TRUE(Exec("clickAt", {"Legend", "370", std::to_string(nRow3Top + 10)}));
    EXPECT_TRUE(WaitUntil([&] { return Picture("Legend").pixel(376, nRow3Top + 17) != plain; }, 3000));

    // The predicate never holds, so this simply waits 500 ms to let the page settle before the
    // screenshot is taken.
    WaitUntil([] { return false; }, 500);
    const QString screens = QStringLiteral(KORV_BUILD_DIR "/screens");
    QDir().mkpath(screens);
    EXPECT_TRUE(page->grab().save(screens + QStringLiteral("/pie.png")));
}

}  // namespace
