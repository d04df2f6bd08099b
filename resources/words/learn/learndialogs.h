#pragma once

// Dialog templates of the learning pages of the word module: the learning status page,
// the first learning and explanation pages (a main view and the last-word bar below
// it), and the forgetting-time dialog of the learning status page.

#include "platform/dialogtemplate.h"

inline constexpr int IDD_LEARN_STATUS_PAGE = 2100;
inline constexpr int IDD_FIRST_LEARN_PAGE = 2101;
inline constexpr int IDD_EXPLAIN_LEARN_PAGE = 2081;
// The last-word bar of a learning page.
inline constexpr int IDC_LAST_WORD_HTML = 1050;

inline constexpr int IDD_FORGET_TIME_SET = 236;
// Forgetting times of first, explanation, spelling and listening learning.
inline constexpr int IDC_FORGET_TIME_FIRST = 1118;

// A learning page: the main view (1007) above the last-word bar (1050).
DlgTemplate LearnPageTemplate(int nID);
const DlgTemplate& ForgetTimeSetTemplate();
