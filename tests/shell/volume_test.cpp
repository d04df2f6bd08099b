/*
 * Drives CVolumeControl and CVolumeState through a FakeMixerState. Each case sets the fake's
 * values, range, device and failure flags before opening, and the fake's writes list records every
 * SetVolume the code makes. The control tests check how channel counts map onto a left and right
 * pair, and how a missing device, a missing control and failing reads or writes are reported. The
 * state tests check how the slider position, the mute flag and the saved pair follow button
 * presses, slider moves and change notifications. A last test opens the machine's own mixer and
 * accepts either outcome.
 */
#include "shell/volumecontrol.h"
#include "shell/volumestate.h"
#include "shell/fakevolumemixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Values = std::vector<DWORD>;

// One mixer layout: the channel count and stored values fed in, and the pair and written vector
// expected back.
struct ChannelCase {
    const char* name;
    int nChannels;
    Values stored;
    int nLeft, nRight;  // what GetVolume reports
    Values written;     // what SetVolume(7, 9) writes
};

TEST(VolumeControl, ReadsAndWritesTwoValuesWhateverTheChannelCount)
{
    // With more than two channels only the first stored value is reported, for both sides, and the
    // left value goes to every channel: {10..50} reads as 10 and 10, and SetVolume(7, 9) writes
    // five 7s.
    const std::vector<ChannelCase> cases = {
        {"mono", 1, {300}, 300, 300, {7}},
        {"stereo", 2, {100, 200}, 100, 200, {7, 9}},
        {"surround kept uniform", 5, {10, 20, 30, 40, 50}, 10, 10, {7, 7, 7, 7, 7}},
    };
    for (const ChannelCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds its own mixer and control, so writes from one case never count in the
        // next.
        FakeMixerState mixer;
        mixer.nChannels = c.nChannels;
        mixer.values = c.stored;
        CVolumeControl volume(FakeMixerOpener(mixer));
        volume.Open(nullptr);
        ASSERT_TRUE(volume.m_hMixer);
        EXPECT_EQ(volume.m_nChannels, c.nChannels);
        // 7 and "Master" come from the fake mixer; OnControlChange below matches notifications
        // against this ID.
        EXPECT_EQ(volume.m_dwControlID, 7u);
        EXPECT_EQ(volume.m_strName, "Master");
        int nLeft = 0;
        int nRight = 0;
        // GetVolume returns 1 on a successful read and -1 otherwise.
        EXPECT_EQ(volume.GetVolume(nLeft, nRight), 1);
        EXPECT_EQ(nLeft, c.nLeft);
        EXPECT_EQ(nRight, c.nRight);
        EXPECT_EQ(volume.SetVolume(7, 9), MMSYSERR_NOERROR);
        ASSERT_EQ(mixer.writes.size(), 1u);
        EXPECT_EQ(mixer.writes[0], c.written);
    }
}

TEST(VolumeControl, FailuresLeaveTheRangeEmptyAndReportThemselves)
{
    {
        SCOPED_TRACE("no mixer device");
        FakeMixerState mixer;
        // Without a device, Open leaves no handle and an empty range of 0 to 0.
        mixer.bDevice = false;
        CVolumeControl volume(FakeMixerOpener(mixer));
        volume.Open(nullptr);
        EXPECT_FALSE(volume.m_hMixer);
        EXPECT_EQ(volume.m_nMin, 0);
        EXPECT_EQ(volume.m_nMax, 0);
        int nLeft = 42;
        int nRight = 43;
        EXPECT_EQ(volume.GetVolume(nLeft, nRight), -1);
        EXPECT_EQ(nLeft, 42);  // untouched without a mixer
        EXPECT_EQ(nRight, 43);
        EXPECT_NE(volume.SetVolume(5, 5), MMSYSERR_NOERROR);
    }
    {
        SCOPED_TRACE("mixer without a volume control");
        FakeMixerState mixer;
        // The device opens but has no volume control, so a read reports -1 for both sides and
        // SetVolume fails without writing.
        mixer.bHasVolume = false;
        CVolumeControl volume(FakeMixerOpener(mixer));
        volume.Open(nullptr);
        int nLeft = 42;
        int nRight = 43;
        EXPECT_EQ(volume.GetVolume(nLeft, nRight), -1);
        EXPECT_EQ(nLeft, -1);
        EXPECT_EQ(nRight, -1);
        EXPECT_NE(volume.SetVolume(5, 5), MMSYSERR_NOERROR);
        EXPECT_TRUE(mixer.writes.empty());
    }
    {
        SCOPED_TRACE("read and write failing");
        FakeMixerState mixer;
        mixer.bReadFails = true;
        mixer.nWriteResult = MMSYSERR_ERROR;
        CVolumeControl volume(FakeMixerOpener(mixer));
        volume.Open(nullptr);
        int nLeft = 42;
        int nRight = 43;
        EXPECT_EQ(volume.GetVolume(nLeft, nRight), -1);
        EXPECT_EQ(nLeft, -1);
        EXPECT_EQ(nRight, -1);
        // With a handle and a control, SetVolume passes the mixer's own error result through.
        EXPECT_EQ(volume.SetVolume(5, 5), MMSYSERR_ERROR);
    }
}

TEST(VolumeControl, ReopeningWithoutAControlKeepsTheEarlierControl)
{
    FakeMixerState mixer;
    mixer.nMin = 10;
    mixer.nMax = 90;
    CVolumeControl volume(FakeMixerOpener(mixer));
    volume.Open(nullptr);
    // The second Open finds no volume control and must not overwrite the handle, range or ID kept
    // from the first.
    mixer.bHasVolume = false;
    volume.Open(nullptr);
    EXPECT_TRUE(volume.m_hMixer);
    EXPECT_EQ(volume.m_nMin, 10);
    EXPECT_EQ(volume.m_nMax, 90);
    EXPECT_EQ(volume.m_dwControlID, 7u);
}

// The main window's volume over a fake mixer of range 0 to 1000.
class VolumeStateTest : public ::testing::Test {
protected:
    // Sets the values before opening, since the state reads the volume at Open.
    void Open(Values values)
    {
        mixer.values = std::move(values);
        state.Open(nullptr);
    }
    // Declared in this order so the mixer exists before the control that opens it, and the control
    // before the state that holds it.
    FakeMixerState mixer;
    CVolumeControl volume{FakeMixerOpener(mixer)};
    CVolumeState state{volume};
};

struct OpenCase {
    const char* name;
    bool bDevice;
    Values values;
    int nPos;
    BOOL bMuted;
};

TEST(VolumeStateOpen, SliderAndMuteFollowTheSystemVolume)
{
    // The slider takes the integer mean of the two channels, and a position of 0 counts as muted:
    // {1, 0} gives (1 + 0) / 2 = 0, silent, while {1, 1} gives 1. Without a device nothing is
    // read, so the mute flag stays off.
    const std::vector<OpenCase> cases = {
        {"both channels heard", true, {200, 400}, 300, FALSE},
        {"silent", true, {0, 0}, 0, TRUE},
        {"one step above silence is still silent", true, {1, 0}, 0, TRUE},
        {"two steps are heard", true, {1, 1}, 1, FALSE},
        {"no device: slider at its start, sound-on image", false, {0, 0}, 0, FALSE},
    };
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeMixerState mixer;
        mixer.bDevice = c.bDevice;
        mixer.values = c.values;
        CVolumeControl volume(FakeMixerOpener(mixer));
        CVolumeState state(volume);
        state.Open(nullptr);
        EXPECT_EQ(state.SliderPos(), c.nPos);
        EXPECT_EQ(state.IsMuted(), c.bMuted);
        EXPECT_STREQ(state.MuteImageName(), c.bMuted ? "VolumeDisable.png" : "Volume.png");
    }
}

TEST_F(VolumeStateTest, MuteButtonSavesAndRestoresTheVolume)
{
    // Muting saves the pair and the slider position, (300 + 500) / 2 = 400, then writes 0 to both
    // channels; unmuting writes the saved pair back and returns the slider to 400.
    Open({300, 500});
    state.ToggleMute();
    EXPECT_TRUE(state.IsMuted());
    EXPECT_EQ(state.SliderPos(), 0);
    EXPECT_EQ(mixer.values, (Values{0, 0}));
    EXPECT_EQ(state.m_nSavedLeft, 300);
    EXPECT_EQ(state.m_nSavedRight, 500);
    EXPECT_EQ(state.m_nSavedVolumePos, 400);

    state.ToggleMute();
    EXPECT_FALSE(state.IsMuted());
    EXPECT_EQ(state.SliderPos(), 400);
    EXPECT_EQ(mixer.values, (Values{300, 500}));
}

TEST_F(VolumeStateTest, OutsideChangeToSilenceIsMirroredAndTheButtonRestoresSavedValues)
{
    Open({600, 600});
    state.OnSliderMoved(800);
    EXPECT_EQ(mixer.values, (Values{800, 800}));

    mixer.values = {0, 0};  // another program silences the system
    // Returns true for the opened control's ID. The read then replaces the slider, the mute flag
    // and the saved values, so a later unmute restores the silence just read.
    EXPECT_TRUE(state.OnControlChange(7));
    EXPECT_TRUE(state.IsMuted());
    EXPECT_EQ(state.SliderPos(), 0);
    EXPECT_EQ(state.m_nSavedLeft, 0);
    EXPECT_EQ(state.m_nSavedVolumePos, 0);

    // Never muted by the button: pressing it restores 0 and 0.
    state.ToggleMute();
    EXPECT_FALSE(state.IsMuted());
    EXPECT_EQ(mixer.writes.back(), (Values{0, 0}));

    // (250 + 350) / 2 = 300 on the slider, and a nonzero position clears the mute flag.
    mixer.values = {250, 350};  // the volume comes back from outside
    EXPECT_TRUE(state.OnControlChange(7));
    EXPECT_FALSE(state.IsMuted());
    EXPECT_EQ(state.SliderPos(), 300);
}

TEST_F(VolumeStateTest, NotificationsOfOtherControlsOrUnreadableVolumesChangeNothing)
{
    Open({400, 400});
    mixer.values = {0, 0};
    // A notification for any other ID returns false and changes nothing.
    EXPECT_FALSE(state.OnControlChange(8));
    EXPECT_FALSE(state.IsMuted());
    EXPECT_EQ(state.SliderPos(), 400);

    // A failed read of the opened control also leaves the slider and the mute flag as they were.
    mixer.bReadFails = true;
    state.OnControlChange(7);
    EXPECT_FALSE(state.IsMuted());
    EXPECT_EQ(state.SliderPos(), 400);
}

TEST_F(VolumeStateTest, MutingWhenTheVolumeCannotBeReadKeepsTheLastSavedValues)
{
    Open({300, 300});
    state.ToggleMute();
    state.ToggleMute();
    mixer.bReadFails = true;
    // This mute cannot read the volume, so the pair saved by the first mute stays, and the next
    // unmute writes it back.
    state.ToggleMute();
    EXPECT_EQ(state.m_nSavedLeft, 300);
    EXPECT_EQ(state.m_nSavedRight, 300);
    state.ToggleMute();
    EXPECT_EQ(mixer.writes.back(), (Values{300, 300}));
}

TEST(VolumeStateNoDevice, SliderAndButtonStayHarmless)
{
    FakeMixerState mixer;
    mixer.bDevice = false;
    CVolumeControl volume(FakeMixerOpener(mixer));
    CVolumeState state(volume);
    state.Open(nullptr);
    // Without a device the slider's range is 0 to 0, moves are ignored, and even ID 0 is not taken
    // as the control's.
    EXPECT_EQ(state.SliderMin(), 0);
    EXPECT_EQ(state.SliderMax(), 0);
    state.OnSliderMoved(50);
    EXPECT_EQ(state.SliderPos(), 0);
    EXPECT_FALSE(state.OnControlChange(0));
    // The button still toggles the mute flag but writes nothing.
    state.ToggleMute();
    EXPECT_TRUE(state.IsMuted());
    state.ToggleMute();
    EXPECT_FALSE(state.IsMuted());
    EXPECT_EQ(state.SliderPos(), 0);
    EXPECT_TRUE(mixer.writes.empty());
}

TEST(VolumeStateRange, PositionsStayInsideAnInvertedOrOffsetRange)
{
    FakeMixerState mixer;
    mixer.nMin = 100;
    mixer.nMax = 50;  // a broken range reads as the single value 100
    mixer.values = {70, 70};
    CVolumeControl volume(FakeMixerOpener(mixer));
    CVolumeState state(volume);
    state.Open(nullptr);
    // The range collapses to its minimum, and the read value 70 is raised into it.
    EXPECT_EQ(state.SliderMin(), 100);
    EXPECT_EQ(state.SliderMax(), 100);
    EXPECT_EQ(state.SliderPos(), 100);
}

}  // namespace

namespace {

// The real mixer of this machine: either it opens with a usable range, or (as on a
// machine without a sound card) it is missing and everything fails cleanly.
TEST(VolumeSystemMixer, OpensOrLeavesTheControlEmpty)
{
    // Opens the machine's real mixer, so which branch runs depends on the hardware.
    CVolumeControl volume;
    volume.Open(nullptr);
    int nLeft = 42;
    int nRight = 42;
    const int nRead = volume.GetVolume(nLeft, nRight);
    if (!volume.m_hMixer) {
        EXPECT_EQ(nRead, -1);
        EXPECT_EQ(volume.m_nMax, 0);
        EXPECT_NE(volume.SetVolume(0, 0), MMSYSERR_NOERROR);
    } else if (nRead == 1) {
        EXPECT_GE(volume.m_nChannels, 1);
        EXPECT_LE(volume.m_nMin, nLeft);
        EXPECT_LE(nLeft, volume.m_nMax);
    }
}

}  // namespace
