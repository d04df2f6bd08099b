#pragma once

// Dialog templates of the word-list control library.

#include "platform/dialogtemplate.h"

// 1: the about box.
inline constexpr int IDD_LEXIDRUM_ABOUT = 1;
const DlgTemplate& LexidrumAboutTemplate();
