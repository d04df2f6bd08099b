#pragma once

// Identity and dispatch ids of the pie chart control, for its hosts and tests.

#include "platform/dispatch.h"

namespace rondagram {

inline constexpr const char* kClsid = "{2B52F346-258C-4D55-BE1C-C8BB6991C157}";
inline constexpr const char* kProgId = "RONDAGRAM.RondagramCtrl.1";

inline constexpr DISPID DISPID_ABOUTBOX = -552;
inline constexpr DISPID DISPID_SETBKCOLOR = 1;
inline constexpr DISPID DISPID_ADDITEM = 2;
inline constexpr DISPID DISPID_SETITEMVAULE = 3;
inline constexpr DISPID DISPID_SETITEMCOLOR = 4;
inline constexpr DISPID DISPID_SETITEMTITLE = 5;
inline constexpr DISPID DISPID_REMOVEALLITEM = 6;
inline constexpr DISPID DISPID_REMOVEITEM = 7;
inline constexpr DISPID DISPID_SETGRAPHTYPE = 8;

}  // namespace rondagram
