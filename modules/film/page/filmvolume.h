#pragma once

// The system volume as the film page's volume slider and mute button see it: a left
// and a right value in the mixer's range. The main window hands the page one made on
// the system's mixer; without one the slider and the mute button change nothing.

#include "platform/types.h"

class Window;

class IFilmVolume {
public:
    // Posted to the owner given to Open when anyone changes the volume: wParam 0,
    // lParam the id of the volume control.
    static constexpr UINT kControlChange = 0x3D1;

    virtual ~IFilmVolume() = default;
    // False when there is no mixer.
    virtual bool Open(Window* pOwner) = 0;
    virtual bool GetVolume(int& nLeft, int& nRight) = 0;
    virtual void SetVolume(int nLeft, int nRight) = 0;
    virtual int GetMin() const = 0;
    virtual int GetMax() const = 0;
    virtual DWORD GetControlID() const = 0;
};
