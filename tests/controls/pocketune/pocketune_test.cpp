#include "controls/pocketune/pocketuneids.h"
#include "controls/pocketune/pocketuneocxctrl.h"

#include "common/text/scrambler.h"
#include "common/wrappers/pocketunectrl.h"
#include "support/screenshot.h"
#include "support/soundserver.h"
#include "support/tempfolder.h"
#include "support/tone.h"
#include "support/wait.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr QRgb kBackground = qRgb(255, 255, 222);
constexpr QRgb kBar = qRgb(222, 222, 222);
constexpr QRgb kProgress = qRgb(160, 210, 100);

// A window that keeps the player's messages.
class OwnerWindow : public Window {
public:
    explicit OwnerWindow(QWidget* pParent = nullptr) : Window(pParent)
    {
        OnMessage(WM_PLAYER_POSITION, [this](WPARAM w, LPARAM l) -> LRESULT {
            EXPECT_EQ(l, 0);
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

// The player in a window six levels below its owner, as the audio page nests it,
// 240 pixels wide, playing through a sound server of the test's own.
class PocketuneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.Start()) << server.Error();
        owner = std::make_unique<OwnerWindow>();
        owner->setAttribute(Qt::WA_DontShowOnScreen);
        Window* pParent = owner.get();
        for (int i = 0; i < 5; ++i)
            pParent = new Window(pParent);
        player = new CPocketuneOcxCtrl(KORV_APP_DIR "/", pParent);
        player->resize(240, 18);
        owner->resize(260, 40);
        owner->show();
    }

    std::string Tone(const char* name, int nMilliseconds)
    {
        const std::string path = folder.Gbk(name);
        EXPECT_TRUE(WriteToneWave(path, 330, nMilliseconds, 8000, 6000));
        return path;
    }
    void Open(const std::string& path) { player->SetMediaFile(ScrambleText(path, pocketune::kFileKey)); }

    QImage Shown()
    {
        QImage image(player->size(), QImage::Format_RGB32);
        player->render(&image);
        return image;
    }

    void Click(int x)
    {
        const QPointF pt(x, 8);
        QMouseEvent press(QEvent::MouseButtonPress, pt, player->mapToGlobal(pt), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(player, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, pt, player->mapToGlobal(pt), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(player, &release);
    }

    TestSoundServer server;
    TempFolder folder;
    std::unique_ptr<OwnerWindow> owner;
    CPocketuneOcxCtrl* player = nullptr;
};

TEST_F(PocketuneTest, MembersAnswerByIdAndByName)
{
    using namespace pocketune;
    const std::vector<std::pair<const char*, DISPID>> members = {
        {"SetMediaFile", DISPID_SETMEDIAFILE}, {"Play", DISPID_PLAY},
        {"Pause", DISPID_PAUSE},               {"Stop", DISPID_STOP},
        {"GetDuration", DISPID_GETDURATION},   {"GetPosition", DISPID_GETPOSITION},
        {"SetPosition", DISPID_SETPOSITION},   {"SetStartStopPosition", DISPID_SETSTARTSTOPPOSITION},
        {"IsPlaying", DISPID_ISPLAYING},       {"IsStopped", DISPID_ISSTOPPED},
        {"IsPaused", DISPID_ISPAUSED},
    };
    for (const auto& [name, id] : members)
        EXPECT_EQ(player->GetIDsOfNames(name), id) << name;
    EXPECT_EQ(player->GetMembers().size(), members.size());

    // Idle: no medium.
    Variant result;
    ASSERT_EQ(player->Invoke(DISPID_ISSTOPPED, DISPATCH_METHOD, {}, &result), S_OK);
    EXPECT_TRUE(result.ToBool());
    ASSERT_EQ(player->Invoke(DISPID_ISPAUSED, DISPATCH_METHOD, {}, &result), S_OK);
    EXPECT_FALSE(result.ToBool());
    ASSERT_EQ(player->Invoke(DISPID_GETDURATION, DISPATCH_METHOD, {}, &result), S_OK);
    EXPECT_EQ(result.ToDouble(), 0.0);
    // No file: Play and Pause fail, and SetStartStopPosition has no playback to set.
    ASSERT_EQ(player->Invoke(DISPID_PLAY, DISPATCH_METHOD, {}, &result), S_OK);
    EXPECT_FALSE(result.ToBool());
    EXPECT_FALSE(player->Pause());
    EXPECT_FALSE(player->SetStartStopPosition(2000, 5000));
    EXPECT_FALSE(player->HasMedium());
}

// The audio page's wrapper reaches the same members by id.
TEST_F(PocketuneTest, WrapperDrivesThePlayer)
{
    const std::string path = Tone("lesson.wav", 3000);
    player->SetDlgCtrlID(1087);
    SetHostedDispatch(player, player);
    CPocketuneCtrl wrapper;
    ASSERT_TRUE(wrapper.BindDlgItem(1087, player->parentWidget()));
    wrapper.SetMediaFile(path);
    EXPECT_EQ(player->GetMediaPath(), path);
    EXPECT_TRUE(wrapper.Pause()) << "starts playing from idle";
    EXPECT_TRUE(player->IsPlaying());
    wrapper.SetPosition(2000);
    EXPECT_GE(wrapper.GetPosition(), 1.9);
    EXPECT_TRUE(wrapper.Pause());
    EXPECT_TRUE(player->IsPaused());
    BOOL bStopped = FALSE;
    ASSERT_EQ(wrapper.InvokeHelper(pocketune::DISPID_STOP, DISPATCH_METHOD, VT_BOOL, &bStopped, {}), S_OK);
    EXPECT_TRUE(bStopped);
    EXPECT_TRUE(player->IsStopped());
    EXPECT_EQ(owner->nStopped, 1);
}

struct LengthCase {
    const char* name;
    int nMilliseconds;
    double dShownDuration;
};
void PrintTo(const LengthCase& row, std::ostream* os)
{
    *os << row.name;
}

class PocketuneLengthTest : public PocketuneTest, public ::testing::WithParamInterface<LengthCase> {};

// The bar's length is rounded to whole seconds, halves up; playback stops by itself
// after the end, with the stop notice, also when the length was rounded up.
TEST_P(PocketuneLengthTest, RoundsTheLengthAndStopsAtTheEnd)
{
    const LengthCase& row = GetParam();
    Open(Tone("lesson.wav", row.nMilliseconds));
    ASSERT_TRUE(player->Play());
    EXPECT_EQ(player->GetShownDuration(), row.dShownDuration);
    EXPECT_NEAR(player->GetDuration(), row.nMilliseconds / 1000.0, 0.05);
    ASSERT_TRUE(WaitUntil([&] { return owner->nStopped == 1; }));
    EXPECT_FALSE(player->HasMedium());
    EXPECT_EQ(player->GetShownPosition(), 0.0);
    // Positions in whole seconds, truncated, never going back.
    ASSERT_FALSE(owner->positions.empty());
    for (std::size_t i = 1; i < owner->positions.size(); ++i)
        EXPECT_GE(owner->positions[i], owner->positions[i - 1]);
    EXPECT_LE(owner->positions.back(), row.nMilliseconds / 1000);
    // The path stays: Play opens the same file again.
    EXPECT_TRUE(player->Play());
    EXPECT_TRUE(player->IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(Lengths, PocketuneLengthTest,
                         ::testing::Values(LengthCase{"RoundedDown", 1400, 1.0}, LengthCase{"RoundedUp", 1500, 2.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PocketuneTest, PauseTogglesAndSetPositionStartsPlaying)
{
    Open(Tone("lesson.wav", 4000));
    EXPECT_TRUE(player->Pause());
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_TRUE(player->Pause());
    EXPECT_TRUE(player->IsPaused());
    EXPECT_TRUE(player->Pause());
    EXPECT_TRUE(player->IsPlaying());
    ASSERT_TRUE(player->Stop());
    // Stopped: SetPosition plays from there.
    player->SetPosition(3000);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_GE(player->GetPosition(), 2.95);
    // Paused: the same.
    EXPECT_TRUE(player->Pause());
    player->SetPosition(1000);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_LT(player->GetPosition(), 2.0);
}

// A range plays from its start and ends at the first tick after its stop; Stop,
// closing and a whole-file Play end the range, so a later playback is not cut there.
TEST_F(PocketuneTest, RangeEndsPlaybackAndIsForgottenAfterwards)
{
    Open(Tone("lesson.wav", 4000));
    ASSERT_TRUE(player->SetStartStopPosition(1000, 2000));
    EXPECT_TRUE(player->HasRange());
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_GE(player->GetPosition(), 0.95);
    ASSERT_TRUE(WaitUntil([&] { return owner->nStopped == 1; }));
    EXPECT_FALSE(player->HasRange());
    EXPECT_FALSE(player->HasMedium());

    ASSERT_TRUE(player->SetStartStopPosition(0, 500));
    ASSERT_TRUE(player->Play());
    EXPECT_FALSE(player->HasRange());
    ASSERT_TRUE(WaitUntil([&] { return player->GetShownPosition() > 1.0; }));
    EXPECT_EQ(owner->nStopped, 1);
    EXPECT_TRUE(player->IsPlaying());
}

// A click halfway along the bar (x 40 to 240) seeks to half the length.
TEST_F(PocketuneTest, ClickOnTheBarSeeks)
{
    Open(Tone("lesson.wav", 4000));
    Click(140);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_NEAR(player->GetPosition(), 2.0, 0.2);
    // The play button pauses, the stop button stops.
    Click(8);
    EXPECT_TRUE(player->IsPaused());
    Click(28);
    EXPECT_TRUE(player->IsStopped());
    EXPECT_FALSE(player->HasMedium());
}

TEST_F(PocketuneTest, FewerThanSixAncestorsGetNoMessages)
{
    auto near = std::make_unique<OwnerWindow>();
    auto* pMiddle = new Window(near.get());
    auto* pShallow = new CPocketuneOcxCtrl(KORV_APP_DIR "/", pMiddle);
    pShallow->SetMediaFile(ScrambleText(Tone("lesson.wav", 1000), pocketune::kFileKey));
    ASSERT_TRUE(pShallow->Play());
    EXPECT_EQ(pShallow->FindOwnerWindow(), nullptr);
    ASSERT_TRUE(WaitUntil([&] { return !pShallow->HasMedium(); }));
    EXPECT_TRUE(near->positions.empty());
    EXPECT_EQ(near->nStopped, 0);
    EXPECT_EQ(player->FindOwnerWindow(), owner.get());
}

// The bar: idle shows the hint and the greyed stop button; while a medium is open
// the played part is filled, the pause button shows, and position/length centred.
TEST_F(PocketuneTest, BarShowsTheButtonsAndThePlayedPart)
{
    QImage skin(KORV_APP_DIR "/Skin/Common/Pocketune.png");
    ASSERT_FALSE(skin.isNull());
    QImage shown = Shown();
    EXPECT_EQ(shown.pixel(100, 17), kBackground) << "below the bar";
    EXPECT_EQ(shown.pixel(45, 15), kBar);
    EXPECT_EQ(shown.pixel(38, 8), kBackground) << "left of the bar";
    EXPECT_EQ(shown.pixel(28, 8), skin.pixel(144 + 8, 8)) << "stop, greyed";
    EXPECT_EQ(shown.pixel(8, 8), skin.pixel(0 + 8, 8)) << "play";

    Open(Tone("lesson.wav", 4000));
    ASSERT_TRUE(player->Play());
    shown = Shown();
    EXPECT_EQ(shown.pixel(8, 8), skin.pixel(48 + 8, 8)) << "pause while playing";
    EXPECT_EQ(shown.pixel(28, 8), skin.pixel(96 + 8, 8)) << "stop";
    ASSERT_TRUE(WaitUntil([&] { return player->GetShownPosition() >= 1.0; }));
    ASSERT_TRUE(player->Pause());
    shown = Shown();
    const int w = static_cast<int>(200 * player->GetShownPosition() / player->GetShownDuration());
    EXPECT_EQ(shown.pixel(40 + w / 2, 15), kProgress);
    EXPECT_EQ(shown.pixel(40 + w + 8, 15), kBar);
    EXPECT_EQ(shown.pixel(8, 8), skin.pixel(0 + 8, 8)) << "play while paused";

    owner->setAttribute(Qt::WA_DontShowOnScreen, false);
    SaveScreen(*player, "pocketune.png");
}

}  // namespace
