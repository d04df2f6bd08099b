#pragma once

// A control library that stands in for the four wrapped controls: it registers
// their class ids and records every call it receives.

#include "platform/dispatch.h"

namespace fakewrapped {

// Log() -> string: one line per call since the last Log, "id flags:TYPE=value,...",
// with TYPE one of I4, UI4, R8, BOOL, STR (GBK text) or BSTR (wide text).
inline constexpr DISPID DISPID_LOG = 1000;
// Fails with E_FAIL.
inline constexpr DISPID DISPID_FAIL = 999;

}  // namespace fakewrapped
