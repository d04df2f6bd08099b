#pragma once

// Identity, dispatch ids and the click message of the bar chart control, for its
// hosts and tests.

#include "platform/dispatch.h"
#include "platform/types.h"

namespace stackora {

inline constexpr const char* kClsid = "{8F0E8591-74EA-46E8-8C8F-041EE0A4CFE1}";
inline constexpr const char* kProgId = "STACKORA.StackoraCtrl.1";

inline constexpr DISPID DISPID_ABOUTBOX = -552;
inline constexpr DISPID DISPID_SETGRAPHTYPE = 1;
inline constexpr DISPID DISPID_SETBKCOLOR = 2;
inline constexpr DISPID DISPID_SETGRAPHBKCOLOR = 3;
inline constexpr DISPID DISPID_SETVALUEFORMAT = 4;
inline constexpr DISPID DISPID_SETMARGIN = 5;
inline constexpr DISPID DISPID_SETITEMTITLE = 6;
inline constexpr DISPID DISPID_SETSUBITEMINFO = 7;

}  // namespace stackora

// Sent by the chart to the window that owns the page (or dialog) it sits in when a
// bar or point is clicked: wParam the item index, lParam the sub-item index.
inline constexpr UINT WM_CHART_CLICK = WM_USER + 6001;
