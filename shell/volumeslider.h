#pragma once

// The system-volume slider of a skinned window with its mute button: a CCustomScroll
// over a placeholder, the mixer behind it and the muted state. The window forwards
// WM_SLIDER_CHANGED, the mixer's MM_MIXM_CONTROL_CHANGE and clicks of its mute
// button; the button's image is set through the callback given to Create.

#include "platform/types.h"
#include "shell/volumecontrol.h"
#include "shell/volumestate.h"
#include "uikit/controls/imageslider.h"

#include <functional>
#include <string>

class Dialog;

class CVolumeSlider {
public:
    // Shows the mute button's image: the full path of a two-frame strip.
    using MuteImageSink = std::function<void(const std::string& strImagePath)>;

    CVolumeSlider();
    explicit CVolumeSlider(MixerOpener opener);

    // Puts the slider (own id nOwnID) over the placeholder nPlaceholderID of pParent
    // with its images from strCommonFolder, opens the mixer with pParent as owner
    // and takes the current volume. FALSE when the placeholder is missing; the
    // mixer is opened either way.
    BOOL Create(Dialog* pParent, const std::string& strCommonFolder, int nPlaceholderID, int nOwnID,
                MuteImageSink showMuteImage);

    // WM_SLIDER_CHANGED: only reports of our slider (wParam the placeholder id).
    void OnSliderChanged(WPARAM wParam);
    // MM_MIXM_CONTROL_CHANGE (lParam the control id).
    void OnMixerChange(LPARAM lParam);
    // A click of the mute button.
    void OnMuteButton();
    void ShowSlider(BOOL bShow) { m_volumeSlider.ShowSlider(bShow); }

    std::string MuteImagePath() const { return m_strCommonFolder + m_state.MuteImageName(); }
    CCustomScroll& Slider() { return m_volumeSlider; }
    CVolumeControl& Volume() { return m_volume; }
    const CVolumeState& State() const { return m_state; }

private:
    void ShowState(BOOL bImageChanged);

    CVolumeControl m_volume;
    CVolumeState m_state{m_volume};
    CCustomScroll m_volumeSlider;
    std::string m_strCommonFolder;
    int m_nPlaceholderID = 0;
    MuteImageSink m_showMuteImage;
};
