#pragma once

// Dialog templates of the word module: its main page, the sub-pages shown beside the
// navigation bar, and the dialogs of the review schedule.

#include "platform/dialogtemplate.h"

inline constexpr int IDD_WORD_MAIN = 2114;
inline constexpr int IDD_WORD_REVIEW_PAGE = 2106;
inline constexpr int IDD_WORD_TIME_RECORD = 2123;
// The place of the HTML view on every page and dialog that shows one.
inline constexpr int IDC_WORD_HTML = 1007;

const DlgTemplate& WordMainPageTemplate();
// A sub-page of that id: a child page whose HTML view fills it.
DlgTemplate WordSubPageTemplate(int nID);
const DlgTemplate& WordTimeRecordTemplate();
