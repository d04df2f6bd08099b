#pragma once

// Messages between the main window, its module pages and the programs that notify it.
// They live below the pages so that every module can include them.

#include "platform/types.h"

// The main window to itself at the end of its initialisation, and the splash window
// when it hides.
inline constexpr UINT WM_AFTER_INIT = WM_USER + 999;
// The main window to the page it shows, and to every page it does not show.
inline constexpr UINT WM_PAGE_ACTIVATE = WM_USER + 5041;
inline constexpr UINT WM_PAGE_DEACTIVATE = WM_USER + 5042;
// A subtitle panel to its page: play from a line, or repeat it (the audio page: wParam
// start ms, lParam end ms, 0, or -1 for the end of the audio), and play a range once.
inline constexpr UINT WM_SKIP_TO_LINE = WM_USER + 5051;
inline constexpr UINT WM_PLAY_RANGE = WM_USER + 5052;
// The skin chooser to the main window once a new skin is written; passed on to pages.
inline constexpr UINT WM_SKIN_CHANGED = WM_USER + 5071;
// wParam 1 shows the badge of the word button, any other value hides it.
inline constexpr UINT WM_WORD_BADGE = WM_USER + 5072;
// The lesson download programs to the main window; passed on to every page.
inline constexpr UINT WM_PAGES_NOTIFY = WM_USER + 5091;
// wParam TRUE for the compact layout of the film page, FALSE for the normal one.
inline constexpr UINT WM_COMPACT_MODE = WM_USER + 5111;
