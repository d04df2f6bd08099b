#pragma once

// Identity, dispatch ids and messages of the small audio player control, for its
// hosts and tests.

#include "platform/dispatch.h"
#include "platform/types.h"

namespace pocketune {

inline constexpr const char* kClsid = "{F3EF9D41-9864-41CC-B215-C3CD8ABB6F0D}";
inline constexpr const char* kProgId = "POCKETUNE.PocketuneCtrl.1";
// File arguments arrive scrambled under the players' key.
inline constexpr std::uint16_t kFileKey = 7241;

inline constexpr DISPID DISPID_SETMEDIAFILE = 2;
inline constexpr DISPID DISPID_PLAY = 3;
inline constexpr DISPID DISPID_PAUSE = 4;
inline constexpr DISPID DISPID_STOP = 5;
inline constexpr DISPID DISPID_GETDURATION = 7;
inline constexpr DISPID DISPID_GETPOSITION = 8;
inline constexpr DISPID DISPID_SETPOSITION = 9;
inline constexpr DISPID DISPID_SETSTARTSTOPPOSITION = 10;
inline constexpr DISPID DISPID_ISPLAYING = 11;
inline constexpr DISPID DISPID_ISSTOPPED = 12;
inline constexpr DISPID DISPID_ISPAUSED = 13;

}  // namespace pocketune

// Sent to the player's owner: the position in whole seconds on every tick while a
// medium is open, and a notice at every stop.
inline constexpr UINT WM_PLAYER_POSITION = WM_USER + 6011;
inline constexpr UINT WM_PLAYER_STOPPED = WM_USER + 6012;
