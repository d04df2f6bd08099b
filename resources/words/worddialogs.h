#pragma once

// Dialog templates of the word module: its main page, the sub-pages shown beside the
// navigation bar, and the dialogs of the review schedule.

#include "platform/dialogtemplate.h"

inline constexpr int IDD_WORD_MAIN = 2114;
inline constexpr int IDD_WORD_REVIEW_PAGE = 2106;
inline constexpr int IDD_WORD_TIME_RECORD = 2123;
// The place of the HTML view on every page and dialog that shows one.
inline constexpr int IDC_WORD_HTML = 1007;
// The last-word bar below the learning, listening and spelling pages.
inline constexpr int IDC_LAST_WORD_HTML = 1050;

const DlgTemplate& WordMainPageTemplate();
// A sub-page of that id: a child page whose HTML view fills it.
DlgTemplate WordSubPageTemplate(int nID);
// A sub-page whose HTML view (1007) stands above the last-word bar (1050).
DlgTemplate WordLastWordPageTemplate(int nID);
const DlgTemplate& WordTimeRecordTemplate();
