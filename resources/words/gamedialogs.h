#pragma once

// Dialog templates of the listening and spelling pages and of the word picture settings.

#include "platform/dialogtemplate.h"

// The previous word's panel below the listening and spelling pages.
inline constexpr int IDC_LAST_WORD_HTML = 1050;

inline constexpr int IDD_GLYPHORA_SET = 2126;
inline constexpr int IDC_GLYPHORA_FOLDER = 1065;

// A dictation page (2079 spelling, 2102 listening): the page's HTML view and the
// previous-word view below it.
DlgTemplate DictationPageTemplate(int nID);
const DlgTemplate& GlyphoraSetDlgTemplate();
