#pragma once

// Dialog templates of the word book chooser: the chooser itself and its three tab
// pages (lessons of the word books, words by topic, words of the new-word book).

#include "platform/dialogtemplate.h"

inline constexpr int IDD_SELECT_BOOK = 2009;
inline constexpr int IDC_BOOK_TABS = 2133;
inline constexpr int IDC_SHOW_KNOWN = 2129;
inline constexpr int IDC_LEARN_ALL = 1085;

inline constexpr int IDD_SELECT_LESSON = 2008;
inline constexpr int IDD_SELECT_WORD_TYPE = 2085;
inline constexpr int IDD_SELECT_NEW_WORD = 2087;
// Controls of the pages.
inline constexpr int IDC_PAGE_HTML = 1007;
inline constexpr int IDC_PART_LABEL = 1008;
inline constexpr int IDC_PART_10 = 2092;
inline constexpr int IDC_PART_20 = 2093;
inline constexpr int IDC_PART_30 = 2094;
inline constexpr int IDC_PART_50 = 2095;
inline constexpr int IDC_PART_SIZE = 2091;
inline constexpr int IDC_BOOK_TREE = 2063;
inline constexpr int IDC_WHOLE_LESSON = 1068;
inline constexpr int IDC_WHOLE_BOOK = 1110;

const DlgTemplate& SelectBookTemplate();
const DlgTemplate& SelectLessonTemplate();
const DlgTemplate& SelectWordTypeTemplate();
const DlgTemplate& SelectNewWordTemplate();
