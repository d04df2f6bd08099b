/*
 * Tests a skinned dialog built from a dialog template. They cover edge and corner hit testing by
 * border width, title and bottom buttons placed relative to the right and bottom edges, a minimum
 * size, and button and key handling. They also cover Traditional Chinese conversion, plain colours
 * when the art is missing, a frame that is translucent only while not maximised, and a screenshot.
 * TestSkinDialog records the WM_SKIN_BUTTON and slider messages it receives, and ScopedSkin swaps
 * the process-wide skin settings for the length of a test. Each dialog is created, shown and
 * waited on until exposed before its geometry is checked or it is clicked.
 */
#include "uikit/skin/skindialog.h"

#include "common/text/traditional.h"
#include "platform/fileio.h"
#include "support/tempfolder.h"
#include "uikit/controls/imageslider.h"
#include "uikit/skin/skinsettings.h"

#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace {

// IDC_LABEL and IDC_SLIDER_PLACE match the template's two controls; IDC_SLIDER is the id the
// slider takes when it replaces the placeholder.
constexpr int IDC_LABEL = 1001;
constexpr int IDC_SLIDER_PLACE = 1004;
constexpr int IDC_SLIDER = 998;

DlgTemplate TestTemplate()
{
    DlgTemplate t;
    t.strCaption = "选择音量";
    t.cx = 220;
    t.cy = 110;
    t.strFontName = "宋体";
    t.nFontSize = 9;
    t.controls = {
        {DlgCtrlKind::Static, IDC_LABEL, {14, 30, 60, 10}, "调节音量", 0, ""},
        {DlgCtrlKind::Placeholder, IDC_SLIDER_PLACE, {60, 30, 100, 7}, "", 0, ""},
    };
    return t;
}

// A skinned dialog that records the buttons it is told about.
class TestSkinDialog : public CSkinDialog {
public:
    // The handlers are registered in the constructor, so they are in place before Create; Help is
    // always shown.
    explicit TestSkinDialog(bool bShowOK = true, bool bOKEnds = true) : CSkinDialog(TestTemplate())
    {
        m_bShowOK = bShowOK;
        m_bShowHelp = true;
        m_bOKEndsDialog = bOKEnds;
        OnMessage(WM_SKIN_BUTTON, [this](WPARAM w, LPARAM) -> LRESULT {
            skinButtons.push_back(static_cast<int>(w));
            return 0;
        });
        OnMessage(WM_SLIDER_CHANGED, [this](WPARAM w, LPARAM) -> LRESULT {
            // Records the sender id from wParam together with the slider position at the time the
            // message arrives.
            sliderReports.push_back({static_cast<int>(w), slider.GetPos()});
            return 0;
        });
    }
    // The slider's images come from the common folder of the current skin settings, so a
    // ScopedSkin must already be loaded when Create runs. The slider is then built over the
    // placeholder's rectangle with range 0..100, starting at 40.
    BOOL OnInitDialog() override
    {
        CSkinDialog::OnInitDialog();
        const std::string common = GetSkinSettings().strCommonFolder;
        slider.m_strLeftImage = common + "PrograssLeft.png";
        slider.m_strRightImage = common + "PrograssRight.png";
        slider.m_strTrackImage = common + "PrograssBK.png";
        slider.m_strThumbImage = common + "PrograssThumb.png";
        slider.CreateFromControl(IDC_SLIDER_PLACE, this, IDC_SLIDER);
        slider.SetRange(0, 100);
        slider.SetPos(40);
        return TRUE;
    }
    using CSkinDialog::FindControl;
    // Exposes the host's hot control so the screenshot test can confirm the hover took effect.
    CControlBase* HotForTest() const { return m_host.m_pHotControl; }

    CCustomScroll slider;
    std::vector<int> skinButtons;
    std::vector<std::pair<int, int>> sliderReports;
};

// Points the process-wide skin at a folder for one test.
class ScopedSkin {
public:
    // Copies the current settings before Load overwrites them, and the destructor writes the whole
    // copy back. Declared before the dialog in each test, it is destroyed after the dialog.
    explicit ScopedSkin(const std::string& strAppFolder) : m_saved(GetSkinSettings())
    {
        GetSkinSettings().Load(strAppFolder, strAppFolder + "Skin.ini", "Korvane");
    }
    ~ScopedSkin() { GetSkinSettings() = m_saved; }

private:
    SkinSettings m_saved;
};

std::string BuiltAppFolder()
{
    // The trailing slash matters because the settings append names such as "Skin.ini" straight
    // onto the folder.
    return std::string(KORV_APP_DIR) + "/";
}

QPoint Center(const CControlBase* p)
{
    return p->m_rect.ToQRect().center();
}

// Moves the pointer before pressing, so it is over the control when the press arrives.
void Click(QWidget* w, QPoint pt)
{
    QTest::mouseMove(w, pt);
    QTest::mousePress(w, Qt::LeftButton, {}, pt);
    QTest::mouseRelease(w, Qt::LeftButton, {}, pt);
}

}  // namespace

// With size 100x80 and borders of 3, the rows fix exact boundaries. x 97 is on the right edge, but
// y 77 on its own is client, and (97,77) is bottom-right. Likewise x 3 at mid height is client,
// yet (3,79) is bottom-left. So the corner zones reach past the edge bands.
TEST(SkinDialog, HitTestEdgesAndCorners)
{
    const QSize size(100, 80);
    struct Row {
        int x, y, hit;
    };
    const Row rows[] = {
        {0, 0, HTTOPLEFT}, {3, 79, HTBOTTOMLEFT}, {98, 1, HTTOPRIGHT}, {97, 77, HTBOTTOMRIGHT},
        {1, 40, HTLEFT}, {97, 40, HTRIGHT}, {50, 2, HTTOP}, {50, 78, HTBOTTOM},
        {50, 77, HTCLIENT}, {3, 40, HTCLIENT}, {50, 40, HTCLIENT},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.x << "," << row.y);
        EXPECT_EQ(CSkinDialog::HitTest(QPoint(row.x, row.y), size, 3, 3), row.hit);
    }
}

TEST(SkinDialog, ButtonsAtTheirPlacesBeforeAndAfterASizeChange)
{
    ScopedSkin skin(BuiltAppFolder());
    TestSkinDialog dlg;
    dlg.Create();
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    // R and B are the dialog's real size after showing, and every expected rectangle is measured
    // from them: Close is 27 wide ending 8 from the right, and Cancel is 64x22 ending 4 from the
    // bottom.
    const int R = dlg.width();
    const int B = dlg.height();
    EXPECT_EQ(dlg.FindControl(CSkinDialog::ID_CLOSE)->m_rect, (CRect{R - 35, 0, R - 8, 20}));
    EXPECT_EQ(dlg.FindControl(CSkinDialog::ID_HELP)->m_rect, (CRect{R - 73, 2, R - 37, 18}));
    EXPECT_EQ(dlg.FindControl(CSkinDialog::ID_CANCEL)->m_rect, (CRect{R - 76, B - 26, R - 12, B - 4}));
    EXPECT_EQ(dlg.FindControl(CSkinDialog::ID_OK)->m_rect.left, R - 146);

    dlg.resize(R + 40, B + 20);
    QCoreApplication::processEvents();
    // After widening by 40, Cancel keeps its offsets from the edges, and OK is expected at 144
    // from the right edge rather than 146.
    EXPECT_EQ(dlg.FindControl(CSkinDialog::ID_OK)->m_rect.left, R + 40 - 144);
    EXPECT_EQ(dlg.FindControl(CSkinDialog::ID_CANCEL)->m_rect, (CRect{R + 40 - 76, B + 20 - 26, R + 40 - 12, B + 20 - 4}));

    dlg.resize(100, 50);
    QCoreApplication::processEvents();
    // Asking for 100x50 is clamped to 240x120.
    EXPECT_EQ(dlg.size(), QSize(240, 120)) << "never smaller than the minimum";
}

TEST(SkinDialog, ClickingOkAndCancel)
{
    ScopedSkin skin(BuiltAppFolder());
    struct Row {
        const char* name;
        int button;
        bool okEnds;
        bool open;  // still open afterwards
        int result;
    };
    // Every click reports exactly one WM_SKIN_BUTTON with the button's id. OK ends with IDOK
    // unless m_bOKEndsDialog is false, in which case the result stays 0. Cancel and Close both end
    // with IDCANCEL, and Help only reports.
    const Row rows[] = {
        {"OK ends the dialog", CSkinDialog::ID_OK, true, false, IDOK},
        {"OK with its default cleared only reports", CSkinDialog::ID_OK, false, true, 0},
        {"Cancel cancels", CSkinDialog::ID_CANCEL, true, false, IDCANCEL},
        {"Close cancels", CSkinDialog::ID_CLOSE, true, false, IDCANCEL},
        {"Help only reports", CSkinDialog::ID_HELP, true, true, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TestSkinDialog dlg(true, row.okEnds);
        dlg.Create();
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        Click(&dlg, Center(dlg.FindControl(row.button)));
        EXPECT_EQ(dlg.skinButtons, std::vector<int>{row.button});
        EXPECT_EQ(dlg.isVisible(), row.open);
        EXPECT_EQ(dlg.GetResult(), row.result);
    }
}

TEST(SkinDialog, EnterIsSwallowedAndF1AsksTheMainWindowForHelp)
{
    ScopedSkin skin(BuiltAppFolder());
    std::vector<int> mainButtons;
    // Stands in for the main window; its handler writes into mainButtons by reference, and
    // mainButtons outlives it.
    struct Recorder : Window {
        explicit Recorder(std::vector<int>& out)
        {
            OnMessage(WM_SKIN_BUTTON, [&out](WPARAM w, LPARAM) -> LRESULT {
                out.push_back(static_cast<int>(w));
                return 0;
            });
        }
    } recorder(mainButtons);
    // Changed while the ScopedSkin is alive, so the whole settings copy, hMainWnd included, is
    // restored when the test ends.
    GetSkinSettings().hMainWnd = recorder.GetSafeHwnd();

    TestSkinDialog dlg;
    dlg.Create();
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    // Return neither closes the dialog nor reports a button. F1 sends ID_HELP to the main window
    // and not to the dialog's own handler.
    QTest::keyClick(&dlg, Qt::Key_Return);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(dlg.skinButtons.empty());
    QTest::keyClick(&dlg, Qt::Key_F1);
    EXPECT_EQ(mainButtons, std::vector<int>{CSkinDialog::ID_HELP});
    EXPECT_TRUE(dlg.skinButtons.empty());
}

TEST(SkinDialog, TraditionalUsersGetConvertedCaptionsAndChildTexts)
{
    ScopedSkin skin(BuiltAppFolder());
    // The global flag is restored only after the inner block has destroyed the dialog, so the
    // dialog lives its whole life with conversion on.
    const BOOL saved = GetTraditionalChinese();
    SetTraditionalChinese(TRUE);
    {
        TestSkinDialog dlg;
        dlg.SetCancelButtonText("关闭");
        dlg.Create();
        dlg.ScaleForDpi();
        EXPECT_EQ(dlg.GetDlgItem(IDC_LABEL)->GetWindowText(), "調節音量");
        // The custom Cancel text set before Create is converted too, not only the template's label
        // and the default Help caption.
        EXPECT_EQ(dlg.FindControl(CSkinDialog::ID_CANCEL)->m_strText, "關閉");
        EXPECT_EQ(dlg.FindControl(CSkinDialog::ID_HELP)->m_strText, "幫助");
    }
    SetTraditionalChinese(saved);
}

TEST(SkinDialog, MissingAndBrokenArtStillDrawsTheColours)
{
    TempFolder app;
    ASSERT_TRUE(CreateFolders(app.Gbk("Skin/Common")));
    ASSERT_TRUE(WriteFileAtomic(app.Gbk("Skin/Common/Button.png"), ""));
    ASSERT_TRUE(WriteFileAtomic(app.Gbk("Skin/Common/Close.png"), "not a png"));
    // COLORREF values are 0x00BBGGRR, so TitleBK 255 is pure red and PageBK 65280 is pure green,
    // matching the colours checked below.
    ASSERT_TRUE(WriteFileAtomic(app.Gbk("Skin.ini"), "[Korvane]\r\nTitleBK=255\r\nPageBK=65280\r\n"));
    ScopedSkin skin(app.Gbk());
    TestSkinDialog dlg;
    dlg.Create();
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    const QImage shot = dlg.grab().toImage();
    // y 12 lies in the title band, and x 4 at mid height lies in the page area, inside the frame.
    EXPECT_EQ(QColor(shot.pixel(shot.width() / 2, 12)), QColor(255, 0, 0)) << "title band";
    EXPECT_EQ(QColor(shot.pixel(4, shot.height() / 2)), QColor(0, 255, 0)) << "page area";
    Click(&dlg, Center(dlg.FindControl(CSkinDialog::ID_CANCEL)));
    EXPECT_FALSE(dlg.isVisible()) << "a button without art still reacts";
}

TEST(SkinDialog, TranslucentFrameOnlyWhileNotMaximised)
{
    TempFolder app;
    // PageBK 16777215 is 0xFFFFFF, the white page the half-opacity grey frame is blended over.
    ASSERT_TRUE(WriteFileAtomic(app.Gbk("Skin.ini"), "[Korvane]\r\nPageBK=16777215\r\n"));
    ScopedSkin skin(app.Gbk());
    TestSkinDialog dlg;
    dlg.Create();
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    auto leftEdge = [&] {
        const QImage shot = dlg.grab().toImage();
        return QColor(shot.pixel(0, shot.height() / 2));
    };
    // Grey 0x808080 at half opacity over the white page.
    EXPECT_EQ(leftEdge(), QColor(0xBF, 0xBF, 0xBF));
    // Maximised, the dialog draws no translucent frame, so pixel 0 at mid height shows the white
    // page itself.
    dlg.showMaximized();
    QCoreApplication::processEvents();
    EXPECT_EQ(leftEdge(), QColor(Qt::white));
}

TEST(SkinDialog, ScreenshotWithTitleButtonsAndSlider)
{
    ScopedSkin skin(BuiltAppFolder());
    TestSkinDialog dlg;
    dlg.Create();
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    // Hover over OK so that the picture shows a hot button too.
    const QPoint ok = Center(dlg.FindControl(CSkinDialog::ID_OK));
    // MAKELPARAM packs x into the low word and y into the high word, as WM_MOUSEMOVE expects. The
    // dialog handles the message directly, without going through the window system.
    dlg.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(static_cast<unsigned>(ok.x()), static_cast<unsigned>(ok.y())));
    ASSERT_EQ(dlg.HotForTest(), dlg.FindControl(CSkinDialog::ID_OK));
    // Saves into a screens folder under the build directory; mkpath creates it when absent.
    const QString folder = QString(KORV_BUILD_DIR) + "/screens";
    QDir().mkpath(folder);
    EXPECT_TRUE(dlg.grab().save(folder + "/skin-dialog.png"));
}
