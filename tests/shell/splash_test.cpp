/*
 * Tests the splash window and the status-bar volume slider. CSplashWnd works through static calls
 * and the single pointer s_pSplash: EnableSplash permits it, ShowSplash opens the picture chosen
 * by the program title, FilterAppMessage ends it on the first key or button press and tells the
 * owner with the after-init message, and HideSplash or the owner's end closes it without that
 * message. The volume tests build a small dialog around CVolumeSlider and a fake mixer, forwarding
 * slider and mixer messages to it and recording each mute-button image it sets.
 */
#include "shell/splashwnd.h"
#include "shell/volumeslider.h"
#include "shell/fakevolumemixer.h"

#include "platform/dialog.h"
#include "platform/fileio.h"
#include "platform/gbk.h"
#include "support/tempfolder.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The message the owner counts; the splash sends it only when a press ends it.
constexpr UINT kAfterInit = WM_USER + 999;
// The Win32 values of WM_NCRBUTTONDOWN and WM_NCMBUTTONDOWN, given here as constants.
constexpr UINT kNcRButtonDown = 0x00A4;
constexpr UINT kNcMButtonDown = 0x00A7;

std::string SkinCommonFolder()
{
    // The real common skin folder of the built application, so the splash pictures are the shipped
    // ones.
    return std::string(KORV_APP_DIR) + "/Skin/Common/";
}

// The hidden main window the splash belongs to; counts WM_AFTER_INIT.
class OwnerWindow : public Window {
public:
    OwnerWindow()
    {
        OnMessage(kAfterInit, [this](WPARAM, LPARAM) -> LRESULT {
            ++nAfterInit;
            return 0;
        });
    }
    int nAfterInit = 0;
};

class SplashTest : public ::testing::Test {
protected:
    // The splash is enabled before each test; NoPictureMeansNoSplash turns it off again for its
    // own case.
    void SetUp() override { CSplashWnd::EnableSplash(TRUE); }
    void TearDown() override
    {
        CSplashWnd::HideSplash();
        CSplashWnd::EnableSplash(FALSE);
        // Deleting the closed splash now keeps it from carrying over into the next test.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    OwnerWindow owner;
};

TEST(SplashPicture, EachProgramTitleHasItsOwnPicture)
{
    // Titles are matched in full but regardless of case: "KORVANE" gets the same picture as
    // "Korvane", while near names such as "Korvane2" or "Korvan", the empty title and the test
    // program's own title get none.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Korvane", "Splash.bmp"},   {"KORVANE", "Splash.bmp"},    {"sonvault", "Splash2.bmp"},
        {"Pagevault", "Splash3.bmp"}, {"Ingestra", "Splash4.bmp"},  {"Korvane2", ""},
        {"Korvan", ""},               {"", ""},                     {"shell_splash_tests", ""},
    };
    for (const auto& [title, picture] : cases) {
        SCOPED_TRACE(title);
        EXPECT_EQ(CSplashWnd::PictureForTitle(title), picture);
    }
}

TEST_F(SplashTest, ShowsThePictureCentredOnTheScreenUntilAPress)
{
    CSplashWnd::ShowSplash(&owner, SkinCommonFolder(), "Korvane");
    CSplashWnd* pSplash = CSplashWnd::s_pSplash;
    ASSERT_NE(pSplash, nullptr);
    const QImage picture(QString::fromStdString(SkinCommonFolder() + "Splash.bmp"));
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(pSplash->isVisible());
    EXPECT_TRUE(pSplash->isWindow());
    EXPECT_EQ(pSplash->size(), picture.size());
    const QRect screen = pSplash->screen()->availableGeometry();
    // A Manhattan distance of at most 2 allows for rounding when an odd size is centred.
    EXPECT_LE((pSplash->geometry().center() - screen.center()).manhattanLength(), 2);
    // Both sides are converted to one format so the comparison is of pixels alone.
    EXPECT_EQ(pSplash->grab().toImage().convertToFormat(QImage::Format_RGB32),
              picture.convertToFormat(QImage::Format_RGB32));

    // A second request while it is up changes nothing.
    CSplashWnd::ShowSplash(&owner, SkinCommonFolder(), "Sonvault");
    EXPECT_EQ(CSplashWnd::s_pSplash, pSplash);

    MSG move{0, WM_MOUSEMOVE, 0, 0};
    // Mouse moves pass through: the filter returns false and the splash stays.
    EXPECT_FALSE(CSplashWnd::FilterAppMessage(&move));
    EXPECT_EQ(CSplashWnd::s_pSplash, pSplash);
    EXPECT_EQ(owner.nAfterInit, 0);

    MSG key{0, WM_KEYDOWN, 'A', 0};
    // A key press is swallowed (true), clears s_pSplash and sends the owner one after-init
    // message.
    EXPECT_TRUE(CSplashWnd::FilterAppMessage(&key));
    EXPECT_EQ(CSplashWnd::s_pSplash, nullptr);
    EXPECT_EQ(owner.nAfterInit, 1);
    EXPECT_FALSE(CSplashWnd::FilterAppMessage(&key));  // nothing left to end
    EXPECT_EQ(owner.nAfterInit, 1);
}

TEST_F(SplashTest, EveryKeyOrButtonPressEndsIt)
{
    // Key downs and left, right and middle button downs, in the client area or not, end the
    // splash; ups, characters, wheel and timer messages must all pass through first.
    const std::vector<UINT> presses = {WM_KEYDOWN,       WM_SYSKEYDOWN,    WM_LBUTTONDOWN, WM_RBUTTONDOWN,
                                       WM_MBUTTONDOWN,   WM_NCLBUTTONDOWN, kNcRButtonDown, kNcMButtonDown};
    const std::vector<UINT> others = {WM_KEYUP, WM_CHAR, WM_LBUTTONUP, WM_MOUSEWHEEL, WM_TIMER};
    for (UINT press : presses) {
        SCOPED_TRACE(press);
        CSplashWnd::ShowSplash(&owner, SkinCommonFolder(), "Ingestra");
        ASSERT_NE(CSplashWnd::s_pSplash, nullptr);
        for (UINT other : others) {
            MSG msg{0, other, 0, 0};
            EXPECT_FALSE(CSplashWnd::FilterAppMessage(&msg)) << other;
        }
        MSG msg{0, press, 0, 0};
        EXPECT_TRUE(CSplashWnd::FilterAppMessage(&msg));
        EXPECT_EQ(CSplashWnd::s_pSplash, nullptr);
    }
    // One after-init message for each press, since the splash is shown anew for each.
    EXPECT_EQ(owner.nAfterInit, static_cast<int>(presses.size()));
}

TEST_F(SplashTest, NoPictureMeansNoSplash)
{
    TempFolder tmp;
    // A file that exists under the right name but cannot be read as a picture.
    ASSERT_TRUE(WriteFileAtomic(tmp.Gbk("Splash.bmp"), "not a bitmap"));
    struct Case {
        const char* name;
        BOOL bEnabled;
        std::string folder;
        std::string title;
    };
    const std::vector<Case> cases = {
        {"disabled", FALSE, SkinCommonFolder(), "Korvane"},
        {"unknown program", TRUE, SkinCommonFolder(), "Korvane2"},
        {"missing file", TRUE, tmp.Gbk(), "Sonvault"},
        {"file that is no picture", TRUE, tmp.Gbk(), "Korvane"},
        {"folder that does not exist", TRUE, tmp.Gbk("none/"), "Korvane"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSplashWnd::EnableSplash(c.bEnabled);
        CSplashWnd::ShowSplash(&owner, c.folder, c.title);
        EXPECT_EQ(CSplashWnd::s_pSplash, nullptr);
        MSG key{0, WM_KEYDOWN, 0, 0};
        // With no splash up, a key is not swallowed and no after-init message goes out.
        EXPECT_FALSE(CSplashWnd::FilterAppMessage(&key));
    }
    EXPECT_EQ(owner.nAfterInit, 0);
}

TEST_F(SplashTest, EndsWithItsOwnerAndWhenTheOwnerDestroysIt)
{
    {
        OwnerWindow shortLived;
        CSplashWnd::ShowSplash(&shortLived, SkinCommonFolder(), "Pagevault");
        ASSERT_NE(CSplashWnd::s_pSplash, nullptr);
    }
    // The owner left scope and was destroyed, which must also end the splash.
    EXPECT_EQ(CSplashWnd::s_pSplash, nullptr);

    // The main window's own end of the splash: no WM_AFTER_INIT from the splash.
    CSplashWnd::ShowSplash(&owner, SkinCommonFolder(), "Korvane");
    ASSERT_NE(CSplashWnd::s_pSplash, nullptr);
    QPointer<CSplashWnd> pSplash = CSplashWnd::s_pSplash;
    // Destroying it directly clears the pointer and hides it at once, but the object only goes
    // when deferred deletes run, as the QPointer check shows.
    CSplashWnd::s_pSplash->DestroyWindow();
    EXPECT_EQ(CSplashWnd::s_pSplash, nullptr);
    EXPECT_FALSE(pSplash->isVisible());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(pSplash.isNull());
    EXPECT_EQ(owner.nAfterInit, 0);

    // Without an owner it still shows and ends; there is nobody to tell.
    CSplashWnd::ShowSplash(nullptr, SkinCommonFolder(), "Korvane");
    ASSERT_NE(CSplashWnd::s_pSplash, nullptr);
    CSplashWnd::HideSplash();
    EXPECT_EQ(CSplashWnd::s_pSplash, nullptr);
}

// A status-bar strip: the label, the slider placeholder 1004 and the mute button's
// image, which the volume slider sets through its callback.
class VolumeHost : public Dialog {
public:
    explicit VolumeHost(FakeMixerState& mixer) : Dialog(Template()), volume(FakeMixerOpener(mixer))
    {
        OnMessage(WM_SLIDER_CHANGED, [this](WPARAM w, LPARAM) -> LRESULT {
            volume.OnSliderChanged(w);
            return 0;
        });
        OnMessage(MM_MIXM_CONTROL_CHANGE, [this](WPARAM, LPARAM l) -> LRESULT {
            volume.OnMixerChange(l);
            return 0;
        });
        Create();
        setFixedSize(220, 36);
        setStyleSheet("background: #419EFF");
        auto* pLabel = FindChildControl<QLabel>(1013);
        pLabel->setGeometry(8, 11, 36, 14);
        pLabel->setStyleSheet("color: white");
        // The placeholder is given the place the slider is to take; Create replaces it with slider
        // ID 998 and hides it.
        FindDlgItem(this, 1004)->setGeometry(48, 6, 100, 24);
        muteButton = new QLabel(this);
        muteButton->setGeometry(156, 12, 13, 12);
        // The callback gets the path of a two-image strip and shows its left half as the mute
        // button.
        bCreated = volume.Create(this, SkinCommonFolder(), 1004, 998, [this](const std::string& strPath) {
            images.push_back(strPath);
            const QImage strip(QString::fromStdString(ToDiskPath(strPath).string()));
            muteButton->setPixmap(QPixmap::fromImage(strip.copy(0, 0, strip.width() / 2, strip.height())));
        });
        // An empty list means no image was set at creation, so the button starts from the default
        // mute image, cut to 13 by 12.
        if (images.empty())
            muteButton->setPixmap(QPixmap(QString::fromStdString(volume.MuteImagePath())).copy(0, 0, 13, 12));
    }
    static DlgTemplate Template()
    {
        DlgTemplate t;
        t.cx = 150;
        t.cy = 20;
        t.controls = {{DlgCtrlKind::Static, 1013, {2, 2, 20, 8}, "音量", 0, ""},
                      {DlgCtrlKind::Placeholder, 1004, {30, 2, 60, 6}, "", 0, ""}};
        return t;
    }

    CVolumeSlider volume;
    QLabel* muteButton = nullptr;
    BOOL bCreated = FALSE;
    std::vector<std::string> images;
};

LPARAM At(int x, int y)
{
    // Packs x into the low and y into the high word of an LPARAM, as mouse messages carry them.
    return MAKELPARAM(static_cast<unsigned>(x), static_cast<unsigned>(y));
}

TEST(VolumeSlider, SliderMovesTheSystemVolumeAndTheButtonMutesIt)
{
    FakeMixerState mixer;
    // Two channels, both at 500, the slider's starting position.
    mixer.values = {500, 500};
    VolumeHost host(mixer);
    ASSERT_TRUE(host.bCreated);
    CCustomScroll& slider = host.volume.Slider();
    EXPECT_EQ(slider.GetDlgCtrlID(), 998);
    EXPECT_FALSE(FindDlgItem(&host, 1004)->isVisible());
    EXPECT_EQ(slider.GetPos(), 500);
    EXPECT_EQ(mixer.hOwner, host.GetSafeHwnd());
    // The image is only set when the mute state changes, and the volume starts above zero.
    EXPECT_TRUE(host.images.empty());  // sound on from the start

    // A click near the right end of the track turns the volume up.
    slider.SendMessage(WM_LBUTTONDOWN, 0, At(slider.width() - 3, 12));
    slider.SendMessage(WM_LBUTTONUP, 0, At(slider.width() - 3, 12));
    ASSERT_FALSE(mixer.writes.empty());
    EXPECT_GT(mixer.values[0], 500u);
    // Both channels get the same value, equal to the slider's new position.
    EXPECT_EQ(mixer.values[0], mixer.values[1]);
    EXPECT_EQ(static_cast<int>(mixer.values[0]), slider.GetPos());

    // Muting puts the slider and both channels at zero and sets the disabled image.
    host.volume.OnMuteButton();
    EXPECT_EQ(slider.GetPos(), 0);
    EXPECT_EQ(mixer.values, (std::vector<DWORD>{0, 0}));
    ASSERT_EQ(host.images.size(), 1u);
    EXPECT_EQ(host.images.back(), SkinCommonFolder() + "VolumeDisable.png");

    // Turned up by another program: mirrored through the mixer's notification.
    mixer.values = {200, 200};
    // The notification makes the slider read the mixer again: it takes 200 and, being above zero,
    // puts back the sound-on image.
    host.SendMessage(MM_MIXM_CONTROL_CHANGE, 0, 7);
    EXPECT_EQ(slider.GetPos(), 200);
    ASSERT_EQ(host.images.size(), 2u);
    EXPECT_EQ(host.images.back(), SkinCommonFolder() + "Volume.png");

    // Reports of another slider are not ours.
    const std::size_t nWrites = mixer.writes.size();
    // A wParam other than the slider's ID 998 must not lead to a mixer write.
    host.SendMessage(WM_SLIDER_CHANGED, 1005, 0);
    EXPECT_EQ(mixer.writes.size(), nWrites);
}

TEST(VolumeSlider, WithoutAMixerTheSliderRestsAtZero)
{
    FakeMixerState mixer;
    // No device: moves and mute presses leave the slider at 0 and the mixer untouched.
    mixer.bDevice = false;
    VolumeHost host(mixer);
    CCustomScroll& slider = host.volume.Slider();
    slider.SendMessage(WM_LBUTTONDOWN, 0, At(slider.width() - 3, 12));
    slider.SendMessage(WM_MOUSEMOVE, 0, At(2, 12));
    slider.SendMessage(WM_LBUTTONUP, 0, At(2, 12));
    EXPECT_EQ(slider.GetPos(), 0);
    host.volume.OnMuteButton();
    host.volume.OnMuteButton();
    EXPECT_EQ(slider.GetPos(), 0);
    EXPECT_TRUE(mixer.writes.empty());
}

TEST_F(SplashTest, ScreenshotOfTheSplashAndTheVolumeControl)
{
    CSplashWnd::ShowSplash(&owner, SkinCommonFolder(), "Korvane");
    ASSERT_NE(CSplashWnd::s_pSplash, nullptr);
    FakeMixerState mixer;
    mixer.values = {650, 650};
    VolumeHost host(mixer);
    host.show();
    QApplication::processEvents();

    const QImage splash = CSplashWnd::s_pSplash->grab().toImage();
    const QImage strip = host.grab().toImage();
    // Stacks the splash above the volume strip with a 10-pixel gap, on white, as wide as the wider
    // of the two.
    QImage shot(std::max(splash.width(), strip.width()), splash.height() + 10 + strip.height(),
                QImage::Format_RGB32);
    shot.fill(Qt::white);
    QPainter painter(&shot);
    painter.drawImage(0, 0, splash);
    painter.drawImage(0, splash.height() + 10, strip);
    painter.end();
    const QString folder = QString(KORV_BUILD_DIR) + "/screens";
    QDir().mkpath(folder);
    EXPECT_TRUE(shot.save(folder + "/splash.png"));
}

}  // namespace
