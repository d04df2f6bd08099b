#include "shell/volumecontrol.h"

#include "platform/window.h"
#include "shell/volumealsamixer.h"

#include <utility>
#include <vector>

CVolumeControl::CVolumeControl() : CVolumeControl(&CAlsaVolumeMixer::Open) {}

CVolumeControl::CVolumeControl(MixerOpener opener) : m_opener(std::move(opener)) {}

CVolumeControl::~CVolumeControl() = default;

void CVolumeControl::Open(Window* pOwner)
{
    m_pOwner = pOwner;
    m_hMixer.reset();
    if (m_opener)
        m_hMixer = m_opener(pOwner ? pOwner->GetSafeHwnd() : 0);
    if (!m_hMixer)
        return;
    MixerVolumeInfo info;
    if (!m_hMixer->FindSpeakerVolume(info))
        return;
    m_nChannels = info.nChannels;
    m_strName = info.strName;
    m_dwControlID = info.dwControlID;
    m_nMin = info.nMin;
    m_nMax = info.nMax;
}

int CVolumeControl::GetVolume(int& nLeft, int& nRight)
{
    if (!m_hMixer)
        return -1;
    nLeft = -1;
    nRight = -1;
    // A line without channels has nothing to read.
    if (m_nChannels < 1)
        return -1;
    std::vector<DWORD> values(static_cast<std::size_t>(m_nChannels));
    if (!m_hMixer->ReadVolume(m_dwControlID, values))
        return -1;
    nLeft = nRight = static_cast<int>(values[0]);
    if (m_nChannels == 2)
        nRight = static_cast<int>(values[1]);
    return 1;
}

int CVolumeControl::SetVolume(int nLeft, int nRight)
{
    if (!m_hMixer)
        return MMSYSERR_INVALHANDLE;
    if (m_nChannels < 1)
        return MMSYSERR_ERROR;
    // Only a stereo line has a right value of its own; a mono line takes the first
    // value, and a line of more channels is kept uniform at the first value, as
    // GetVolume reads it.
    std::vector<DWORD> values(static_cast<std::size_t>(m_nChannels), static_cast<DWORD>(nLeft));
    if (m_nChannels == 2)
        values[1] = static_cast<DWORD>(nRight);
    return m_hMixer->WriteVolume(m_dwControlID, values);
}
