#pragma once

// The main window's system volume: slider position, muted state and the values
// saved while muted, kept in step with the mixer. No widgets: the window shows
// what this holds (SliderPos, MuteImageName) after each call.

#include "platform/types.h"

class CVolumeControl;
class Window;

class CVolumeState {
public:
    explicit CVolumeState(CVolumeControl& volume);

    // Opens the mixer with pOwner receiving its notifications and takes over the
    // current volume; a silent system counts as muted.
    void Open(Window* pOwner);
    // A mixer control change: mirrors a change made anywhere, saved values kept.
    // FALSE when the change is not about our volume control.
    BOOL OnControlChange(DWORD dwControlID);
    // The user moved the slider: both channels take its position.
    void OnSliderMoved(int nPos);
    // The mute button: mutes, or restores the values saved when it last muted.
    void ToggleMute();

    int SliderMin() const;
    int SliderMax() const;
    int SliderPos() const { return m_nSliderPos; }
    BOOL IsMuted() const { return m_bMuted; }
    // The mute button's two-frame image in the common skin folder.
    const char* MuteImageName() const { return m_bMuted ? "VolumeDisable.png" : "Volume.png"; }

    BOOL m_bMuted = FALSE;
    int m_nSavedLeft = 0;
    int m_nSavedRight = 0;
    int m_nSavedVolumePos = 0;

private:
    // The slider clamps its position to its range; the state does the same.
    void PlaceSlider(long long nPos);

    CVolumeControl& m_volume;
    int m_nSliderPos = 0;
};
