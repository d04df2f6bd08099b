/*
 * Holds the ids of the reading page and one function that builds its template. IDD_READ_MAIN has
 * the same value as IDD_READ_MAIN_PAGE in the Korvane dialogs, and the HTML placeholder uses 1007,
 * the value the other page placeholders use too.
 */
#pragma once

// Dialog templates of the reading module: the reading page and its dialogs.

#include "platform/dialogtemplate.h"

// Has to stay equal to IDD_READ_MAIN_PAGE, so that both names refer to one template id.
inline constexpr int IDD_READ_MAIN = 140;
inline constexpr int IDC_READ_TREE = 2157;
inline constexpr int IDC_READ_HTML = 1007;
inline constexpr int IDC_READ_ENGLISH = 2162;
inline constexpr int IDC_READ_BOTH = 2164;
// The voice ids are shared with the read-aloud dialog's IDC_READ_ALOUD_MALE and
// IDC_READ_ALOUD_FEMALE.
inline constexpr int IDC_READ_MALE = 2165;
inline constexpr int IDC_READ_FEMALE = 2166;
inline constexpr int IDC_READ_NEWEST = 1093;
inline constexpr int IDC_READ_BY_NAME = 1094;
inline constexpr int IDC_READ_DOWNLOAD = 1082;
inline constexpr int IDC_READ_CREATE = 1097;
inline constexpr int IDC_READ_MODIFY = 1098;
inline constexpr int IDC_READ_EXTRACT = 1083;
inline constexpr int IDC_READ_PRINT = 2120;
inline constexpr int IDC_READ_FOLDER = 2121;

const DlgTemplate& ReadMainPageTemplate();
