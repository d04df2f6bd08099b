#include "shell/volumestate.h"

#include "shell/volumecontrol.h"

#include <algorithm>

namespace {

// The mixer's values are unsigned: a failed read (-1, -1) sums to a large number.
unsigned long long UnsignedSum(int nLeft, int nRight)
{
    return static_cast<unsigned long long>(static_cast<DWORD>(nLeft)) + static_cast<DWORD>(nRight);
}

}  // namespace

CVolumeState::CVolumeState(CVolumeControl& volume) : m_volume(volume) {}

int CVolumeState::SliderMin() const
{
    return m_volume.m_nMin;
}

int CVolumeState::SliderMax() const
{
    return std::max(m_volume.m_nMin, m_volume.m_nMax);
}

void CVolumeState::PlaceSlider(long long nPos)
{
    m_nSliderPos = static_cast<int>(std::clamp<long long>(nPos, SliderMin(), SliderMax()));
}

void CVolumeState::Open(Window* pOwner)
{
    m_volume.Open(pOwner);
    // Without a mixer both stay -1: the slider rests at its start and the sum is
    // not silent, so the button keeps its sound-on image.
    int nLeft = -1;
    int nRight = -1;
    m_volume.GetVolume(nLeft, nRight);
    PlaceSlider((static_cast<long long>(nLeft) + nRight) / 2);
    if (UnsignedSum(nLeft, nRight) < 2)
        m_bMuted = TRUE;
}

BOOL CVolumeState::OnControlChange(DWORD dwControlID)
{
    if (!m_volume.m_hMixer || dwControlID != m_volume.m_dwControlID)
        return FALSE;
    int nLeft = -1;
    int nRight = -1;
    // A volume that cannot be read says nothing about the change.
    if (m_volume.GetVolume(nLeft, nRight) != 1)
        return TRUE;
    const unsigned long long nSum = UnsignedSum(nLeft, nRight);
    if (nSum > 1 && m_bMuted)
        m_bMuted = FALSE;
    else if (nSum <= 1 && !m_bMuted)
        m_bMuted = TRUE;
    PlaceSlider(static_cast<long long>(nSum / 2));
    return TRUE;
}

void CVolumeState::OnSliderMoved(int nPos)
{
    PlaceSlider(nPos);
    m_volume.SetVolume(m_nSliderPos, m_nSliderPos);
}

void CVolumeState::ToggleMute()
{
    if (m_bMuted) {
        m_bMuted = FALSE;
        m_volume.SetVolume(m_nSavedLeft, m_nSavedRight);
        PlaceSlider(m_nSavedVolumePos);
        return;
    }
    m_bMuted = TRUE;
    // Only values that were read are worth restoring later.
    int nLeft = -1;
    int nRight = -1;
    if (m_volume.GetVolume(nLeft, nRight) == 1) {
        m_nSavedLeft = nLeft;
        m_nSavedRight = nRight;
    }
    m_nSavedVolumePos = m_nSliderPos;
    m_volume.SetVolume(0, 0);
    PlaceSlider(0);
}
