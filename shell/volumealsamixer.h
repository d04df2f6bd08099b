#pragma once

// The system mixer through ALSA's simple mixer interface on the "default" device.
// Changes of the volume (ours and other programs') are watched on the user-interface
// thread and posted to the owner as MM_MIXM_CONTROL_CHANGE.

#include "shell/volumemixer.h"

#include <QSocketNotifier>
#include <QtGlobal>

#include <memory>
#include <vector>

typedef struct _snd_mixer snd_mixer_t;
typedef struct _snd_mixer_elem snd_mixer_elem_t;

class CAlsaVolumeMixer : public IVolumeMixer {
    Q_DISABLE_COPY_MOVE(CAlsaVolumeMixer)

public:
    // Null when the machine has no mixer device.
    static std::unique_ptr<IVolumeMixer> Open(HWND hOwner);
    ~CAlsaVolumeMixer() override;

    bool FindSpeakerVolume(MixerVolumeInfo& info) override;
    bool ReadVolume(DWORD dwControlID, std::vector<DWORD>& values) override;
    int WriteVolume(DWORD dwControlID, const std::vector<DWORD>& values) override;

private:
    CAlsaVolumeMixer(snd_mixer_t* pMixer, HWND hOwner);
    void WatchChanges();
    static int OnElementEvent(snd_mixer_elem_t* pElem, unsigned int nMask);

    // The control found has id 1; there is only one.
    static constexpr DWORD kVolumeControlID = 1;

    snd_mixer_t* m_pMixer = nullptr;
    HWND m_hOwner = 0;
    snd_mixer_elem_t* m_pVolume = nullptr;
    std::vector<int> m_channels;  // ALSA channel ids of the speakers' line, in order
    std::vector<std::unique_ptr<QSocketNotifier>> m_notifiers;
};
