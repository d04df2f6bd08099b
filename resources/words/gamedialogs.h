#pragma once

// Dialog template of the word picture settings.

#include "platform/dialogtemplate.h"

inline constexpr int IDD_GLYPHORA_SET = 2126;
inline constexpr int IDC_GLYPHORA_FOLDER = 1065;

const DlgTemplate& GlyphoraSetDlgTemplate();
