#include "controls/undulon/undulonids.h"
#include "platform/component.h"
#include "support/controlpage.h"
#include "support/soundserver.h"
#include "support/tempfolder.h"
#include "support/tone.h"
#include "support/wait.h"
#include "uikit/html/htmlctrl.h"

#include <QImage>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// The real control library, registered in a private control registry and placed in
// a page as the follow-reading pages place it; the page plays through a sound server
// of its own.
TEST(UndulonPageTest, PageScriptOpensTheRecordingAndAClickPlaysIt)
{
    PrivateControlRegistry registry(KORV_UNDULON_PATH);
    ASSERT_EQ(registry.Registered(), 1);
    const std::optional<ControlClassInfo> info = FindControlClass(undulon::kProgId);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->strClsid, undulon::kClsid);
    const TempFolder& ocx = registry.Folder();

    TestSoundServer server;
    ASSERT_TRUE(server.Start()) << server.Error();
    // 1.5 s at 16 kHz in 600 pixels: 40 frames a pixel.
    ASSERT_TRUE(WriteToneWave(ocx.Gbk("Record.wav"), 220, 1500));

    CommandPageWindow page;
    CHtmlCtrl* html = page.ShowPage("Wave.html", QSize(640, 180));
    ASSERT_NE(html, nullptr);
    ASSERT_NE(html->GetControl("Wave"), nullptr);

    Variant result;
    // The pages pass the colour as an unsigned decimal text.
    ASSERT_TRUE(html->ExecFunc("SetBkColor", {"16777215"}, &result));
    ASSERT_TRUE(html->ExecFunc("OpenWaveFile", {ocx.Gbk("Record.wav")}, &result));
    QWidget* control = html->GetControlWindow("Wave");
    ASSERT_NE(control, nullptr);
    auto shown = [&] {
        QImage image(control->size(), QImage::Format_RGB32);
        control->render(&image);
        return image;
    };
    // The tone fills the lane under the hint's line: the stroke of column 300 rises
    // more than 30 rows above the zero line, the row that is green across the width
    // (right of the selection line at the left edge).
    const QImage drawn = shown();
    const QRgb green = qRgb(0, 255, 0);
    int nZero = -1;
    for (int y = drawn.height() - 1; y >= 0 && nZero < 0; --y) {
        bool bLine = true;
        for (int x = 7; x < drawn.width() && bLine; x += 7)
            bLine = drawn.pixel(x, y) == green;
        if (bLine)
            nZero = y;
    }
    ASSERT_GT(nZero, 0);
    int nHighest = nZero;
    for (int y = nZero; y >= 0; --y)
        if (drawn.pixel(300, y) == green)
            nHighest = y;
    EXPECT_GE(nZero - nHighest, 30);

    // A click at x = 150 plays from frame 6000 on: 375 ms.
    ASSERT_TRUE(html->ExecFunc("mouseAt", {"mousedown", "150", "60"}, &result));
    ASSERT_TRUE(html->ExecFunc("mouseAt", {"mouseup", "150", "60"}, &result));
    ASSERT_TRUE(WaitUntil([&] {
        return html->ExecFunc("GetClickTime", {}, &result) && result.ToString() == "375";
    })) << result.ToString();
    ASSERT_TRUE(html->ExecFunc("Stop", {}, &result));
    // Once the white play cursor (drawn by exclusive-or) is gone, the blue line shows.
    EXPECT_TRUE(WaitUntil([&] { return shown().pixel(150, 100) == qRgb(0, 0, 255); }));

    // A drag from 450 back to 300 selects and plays 0.75 s to 1.125 s.
    ASSERT_TRUE(html->ExecFunc("mouseAt", {"mousedown", "450", "60"}, &result));
    ASSERT_TRUE(html->ExecFunc("mouseAt", {"mousemove", "300", "60"}, &result));
    ASSERT_TRUE(html->ExecFunc("mouseAt", {"mouseup", "300", "60"}, &result));
    ASSERT_TRUE(WaitUntil([&] {
        return html->ExecFunc("GetClickTime", {}, &result) && result.ToString() == "750";
    }));
    ASSERT_TRUE(WaitUntil([&] { return shown().pixel(300, 100) == qRgb(0, 0, 255); }));
    EXPECT_EQ(shown().pixel(400, 100), qRgb(0, 0, 0)) << "white background shown inverted";
    EXPECT_EQ(shown().pixel(500, 100), qRgb(255, 255, 255));
}

}  // namespace
