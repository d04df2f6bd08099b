/*
 * Drives one skinned volume slider and its mute button: Create lays the slider over the
 * placeholder, opens the mixer through the shared CVolumeState and shows its position. Later
 * slider moves, mixer notifications and mute clicks all go to the state first; ShowState then
 * repaints the slider and, when the muted state changed, passes the new image path to the
 * callback.
 */
#include "shell/volumeslider.h"

#include "platform/dialog.h"

#include <utility>

CVolumeSlider::CVolumeSlider() = default;

CVolumeSlider::CVolumeSlider(MixerOpener opener) : m_volume(std::move(opener)) {}

BOOL CVolumeSlider::Create(Dialog* pParent, const std::string& strCommonFolder, int nPlaceholderID, int nOwnID,
                           MuteImageSink showMuteImage)
{
    m_strCommonFolder = strCommonFolder;
    m_nPlaceholderID = nPlaceholderID;
    m_showMuteImage = std::move(showMuteImage);
    m_volumeSlider.m_strTrackImage = strCommonFolder + "VolumeBK.png";
    m_volumeSlider.m_strThumbImage = strCommonFolder + "VolumeThumb.png";
    const BOOL bCreated = m_volumeSlider.CreateFromControl(nPlaceholderID, pParent, nOwnID);
    m_state.Open(pParent);
    // The range is set only after Open, because SliderMin and SliderMax read the range Open found;
    // on a first open without a mixer both are 0.
    m_volumeSlider.SetRange(m_state.SliderMin(), m_state.SliderMax());
    // Passing IsMuted shows the sound-off image only when Open found the system silent.
    ShowState(m_state.IsMuted());
    return bCreated;
}

void CVolumeSlider::ShowState(BOOL bImageChanged)
{
    m_volumeSlider.SetPos(m_state.SliderPos());
    m_volumeSlider.RedrawInParent();
    if (bImageChanged && m_showMuteImage)
        m_showMuteImage(MuteImagePath());
}

void CVolumeSlider::OnSliderChanged(WPARAM wParam)
{
    if (static_cast<int>(wParam) != m_nPlaceholderID)
        return;
    m_state.OnSliderMoved(m_volumeSlider.GetPos());
    m_volumeSlider.RedrawInParent();
}

void CVolumeSlider::OnMixerChange(LPARAM lParam)
{
    const BOOL bWasMuted = m_state.IsMuted();
    if (!m_state.OnControlChange(static_cast<DWORD>(lParam)))
        return;
    ShowState(bWasMuted != m_state.IsMuted());
}

void CVolumeSlider::OnMuteButton()
{
    m_state.ToggleMute();
    ShowState(TRUE);
}
