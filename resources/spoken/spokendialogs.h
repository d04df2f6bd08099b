#pragma once

// Dialog templates of the spoken-dialogue module: its main page and the two child
// pages beside the navigation bar, each an HTML view over placeholder 1007.

#include "platform/dialogtemplate.h"

inline constexpr int IDD_SPOKEN_MAIN = 139;
inline constexpr int IDD_DIALOG_PAGE = 2084;
inline constexpr int IDD_SENTENCE_PAGE = 2091;
inline constexpr int IDC_SPOKEN_HTML = 1007;

const DlgTemplate& SpokenMainPageTemplate();
const DlgTemplate& DialogPageTemplate();
const DlgTemplate& SentencePageTemplate();
