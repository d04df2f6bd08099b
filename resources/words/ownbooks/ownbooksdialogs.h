#pragma once

// Dialog templates of the learner's own word books: the name dialog, the lesson
// order dialog and the lesson editor.

#include "platform/dialogtemplate.h"

inline constexpr int IDD_SET_BOOK_NAME = 2099;
inline constexpr int IDC_BOOK_NAME_LABEL = 1031;
inline constexpr int IDC_BOOK_NAME_EDIT = 1067;

inline constexpr int IDD_SORT_WORD_LESSON = 218;

inline constexpr int IDD_MODIFY_WORD_LESSON = 2127;
inline constexpr int IDC_LESSON_TREE = 2063;

const DlgTemplate& SetBookNameTemplate();
const DlgTemplate& SortWordLessonTemplate();
const DlgTemplate& ModifyWordLessonTemplate();
