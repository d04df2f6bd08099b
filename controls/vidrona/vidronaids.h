/*
 * Fixed values by which hosts and tests name the media player control and call its methods: the
 * class and program ids, the key for scrambled arguments, the id of the background page, and one
 * dispatch id per method. Changing a value changes what any caller using the old number or string
 * refers to, so new methods take new ids.
 */
#pragma once

// Identity and dispatch ids of the media player control, for its hosts and tests.

#include "platform/dispatch.h"

namespace vidrona {

inline constexpr const char* kClsid = "{812E37AC-F58F-43EF-9DCD-589E5E06C9BC}";
inline constexpr const char* kProgId = "VIDRONA.VidronaCtrl.1";
// The key under which the host scrambles the file path and the subtitle lines.
inline constexpr std::uint16_t kArgumentKey = 7241;
// The control id of the background page inside the control.
inline constexpr int kBackgroundViewId = 42;

// The about-box id is negative and stands apart; the others run from 2 to 37 without a gap, each
// distinct, with 1 unused.
inline constexpr DISPID DISPID_ABOUTBOX = -552;
inline constexpr DISPID DISPID_PLAY = 2;
inline constexpr DISPID DISPID_PAUSE = 3;
inline constexpr DISPID DISPID_STOP = 4;
inline constexpr DISPID DISPID_REWIND = 5;
inline constexpr DISPID DISPID_FORWARD = 6;
// A getter and setter of one value take neighbouring ids: volume (7, 8) and balance (9, 10) put
// the setter first, full screen (17, 18) the getter.
inline constexpr DISPID DISPID_SETAUDIOVOLUME = 7;
inline constexpr DISPID DISPID_GETAUDIOVOLUME = 8;
inline constexpr DISPID DISPID_SETAUDIOBALANCE = 9;
inline constexpr DISPID DISPID_GETAUDIOBALANCE = 10;
inline constexpr DISPID DISPID_SETMEDIAFILE = 11;
inline constexpr DISPID DISPID_OPENMEDIAFILE = 12;
inline constexpr DISPID DISPID_GETDURATION = 13;
inline constexpr DISPID DISPID_GETPOSITION = 14;
inline constexpr DISPID DISPID_SETPOSITION = 15;
inline constexpr DISPID DISPID_GETSUPPORTMEDIATYPE = 16;
inline constexpr DISPID DISPID_GETFULLSCREEN = 17;
inline constexpr DISPID DISPID_SETFULLSCREEN = 18;
inline constexpr DISPID DISPID_RESIZEVIDEOWINDOW = 19;
inline constexpr DISPID DISPID_SETSTARTSTOPPOSITION = 20;
inline constexpr DISPID DISPID_ISPLAYING = 21;
inline constexpr DISPID DISPID_ISSTOPPED = 22;
inline constexpr DISPID DISPID_ISPAUSED = 23;
inline constexpr DISPID DISPID_SETSCREENMODE = 24;
inline constexpr DISPID DISPID_GETSCREENMODE = 25;
inline constexpr DISPID DISPID_SETRATE = 26;
inline constexpr DISPID DISPID_REFRESHHTML = 27;
inline constexpr DISPID DISPID_SETSUBTITLE = 28;
inline constexpr DISPID DISPID_SHOWENGLISH = 29;
inline constexpr DISPID DISPID_SHOWCHINESE = 30;
inline constexpr DISPID DISPID_SETSUBTITLEFORMAT = 31;
inline constexpr DISPID DISPID_SETSUBTITLESHOWTYPE = 32;
inline constexpr DISPID DISPID_GETSUBTITLESHOWTYPE = 33;
inline constexpr DISPID DISPID_SETENGLISHSUBTITLEFONT = 34;
inline constexpr DISPID DISPID_SETCHINESESUBTITLEFONT = 35;
inline constexpr DISPID DISPID_SETHTML = 36;
inline constexpr DISPID DISPID_SETAPPNAME = 37;

}  // namespace vidrona
