#pragma once

// Identity and dispatch ids of the test control library korv_testcontrol, shared
// by every test that hosts a control.

#include "platform/dispatch.h"

namespace testcontrol {

inline constexpr const char* kClsid = "{6B1E0C2A-5D3F-4E8B-9A71-2C4D5E6F7A80}";
inline constexpr const char* kProgId = "Korvane.TestControl.1";

// Add(long a, long b) -> long: a + b.
inline constexpr DISPID DISPID_ADD = 1;
// Greet(string name) -> string: "你好, " followed by the name (GBK).
inline constexpr DISPID DISPID_GREET = 2;
// Value: read-write long property, 0 at creation; the control shows it.
inline constexpr DISPID DISPID_VALUE = 3;
// ClickCount: read-only long property, left and right presses received so far.
inline constexpr DISPID DISPID_CLICKCOUNT = 4;

// PostToWindow(long hWnd, long msg, long wParam) -> bool: posts msg to the window with
// that handle from inside the control library, as controls tell their hosts of events.
inline constexpr DISPID DISPID_POSTTOWINDOW = 5;

// The colour the control fills itself with (RGB 0x20, 0x60, 0xC0).
inline constexpr unsigned kFillRgb = 0x2060C0;

}  // namespace testcontrol
