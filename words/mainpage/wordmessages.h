#pragma once

// Messages between the word main page, its sub-pages and the controls they host (the
// speech control's WM_SPEECH_EVENT and the bar chart's WM_CHART_CLICK come with them).

#include "common/wrappers/voxtrelctrl.h"
#include "controls/stackora/stackoraids.h"
#include "platform/types.h"

// The word main page to its shown sub-page: wParam the part being spoken (3 example
// sentence, 4 its Chinese, 5 English explanation, -1 nothing), lParam its index.
inline constexpr UINT WM_SPEAK_TARGET = WM_USER + 5062;
// A sub-page to the word main page: show the learning status again.
inline constexpr UINT WM_SHOW_FIRST_SUBPAGE = WM_USER + 5101;
// The relearning dialog to its owner: the learner knows the word after all; wParam the
// address of its WordBrief.
inline constexpr UINT WM_WORD_RELEARNED = WM_USER + 1000;
