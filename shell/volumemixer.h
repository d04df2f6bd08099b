#pragma once

// One opened audio mixer device, as the volume control sees it: the speakers'
// volume control with its range and channels, read and written as unsigned values
// per channel. Backends report changes made by anyone as MM_MIXM_CONTROL_CHANGE
// posted to the owner window given when they were opened.

#include "platform/types.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The mixer's control-change notification: wParam 0, lParam the control id.
inline constexpr UINT MM_MIXM_CONTROL_CHANGE = 0x3D1;

// Mixer result codes.
inline constexpr int MMSYSERR_NOERROR = 0;
inline constexpr int MMSYSERR_ERROR = 1;
inline constexpr int MMSYSERR_INVALHANDLE = 5;

struct MixerVolumeInfo {
    std::string strName;
    int nChannels = 0;
    DWORD dwControlID = 0;
    int nMin = 0;
    int nMax = 0;
};

class IVolumeMixer {
public:
    virtual ~IVolumeMixer() = default;

    // The volume control of the speakers' line; false when the mixer has none.
    virtual bool FindSpeakerVolume(MixerVolumeInfo& info) = 0;
    // One value per entry of `values` (sized by the caller); false on failure.
    virtual bool ReadVolume(DWORD dwControlID, std::vector<DWORD>& values) = 0;
    // One value per channel; a mixer result code.
    virtual int WriteVolume(DWORD dwControlID, const std::vector<DWORD>& values) = 0;
};

// Opens the mixer whose notifications go to hOwner; null when there is no mixer.
using MixerOpener = std::function<std::unique_ptr<IVolumeMixer>(HWND hOwner)>;
