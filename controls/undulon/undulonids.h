#pragma once

// Identity and dispatch ids of the waveform control, for its hosts and tests.

#include "platform/dispatch.h"

namespace undulon {

inline constexpr const char* kClsid = "{E119C497-EF0B-4FC1-8753-5467AB28E4C5}";
inline constexpr const char* kProgId = "UNDULON.UndulonCtrl.1";

inline constexpr DISPID DISPID_ABOUTBOX = -552;
inline constexpr DISPID DISPID_SETBKCOLOR = 2;
inline constexpr DISPID DISPID_OPENWAVEFILE = 3;
inline constexpr DISPID DISPID_SETWAVELINECOLOR = 4;
inline constexpr DISPID DISPID_PLAY = 5;
inline constexpr DISPID DISPID_CLEAR = 6;
inline constexpr DISPID DISPID_STOP = 7;
inline constexpr DISPID DISPID_GETCLICKTIME = 8;

}  // namespace undulon
