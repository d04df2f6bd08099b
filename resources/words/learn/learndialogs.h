#pragma once

// Dialog ids of the learning pages of the word module (the learning status page, the
// first learning and explanation pages) and the forgetting-time dialog of the learning
// status page.

#include "platform/dialogtemplate.h"

inline constexpr int IDD_LEARN_STATUS_PAGE = 2100;
inline constexpr int IDD_FIRST_LEARN_PAGE = 2101;
inline constexpr int IDD_EXPLAIN_LEARN_PAGE = 2081;

inline constexpr int IDD_FORGET_TIME_SET = 236;
// Forgetting times of first, explanation, spelling and listening learning.
inline constexpr int IDC_FORGET_TIME_FIRST = 1118;

const DlgTemplate& ForgetTimeSetTemplate();
