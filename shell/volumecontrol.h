#pragma once

// CVolumeControl: the speakers' volume of the system mixer, read and set as a left
// and a right value, for the volume sliders of the main window and the film page.

#include "shell/volumemixer.h"

#include <memory>
#include <string>

class Window;

class CVolumeControl {
public:
    // The system's mixer unless a test or another backend is given.
    CVolumeControl();
    explicit CVolumeControl(MixerOpener opener);
    virtual ~CVolumeControl();

    CVolumeControl(const CVolumeControl&) = delete;
    CVolumeControl& operator=(const CVolumeControl&) = delete;

    // Opens the mixer and finds the speakers' volume control. After a failure
    // m_hMixer is none, or the control fields keep their previous values.
    void Open(Window* pOwner);
    // 1 on success, -1 on failure (outputs untouched when there is no mixer).
    int GetVolume(int& nLeft, int& nRight);
    // The mixer's result code, 0 on success.
    int SetVolume(int nLeft, int nRight);

    std::string m_strName;
    int m_nChannels = 0;
    DWORD m_dwControlID = 0;
    Window* m_pOwner = nullptr;
    int m_nMin = 0;
    int m_nMax = 0;
    // Nothing here closes the mixer; an owner that wants it closed resets it.
    std::unique_ptr<IVolumeMixer> m_hMixer;

private:
    MixerOpener m_opener;
};
