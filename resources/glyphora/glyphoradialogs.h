#pragma once

// Dialog templates of the word picture control library.

#include "platform/dialogtemplate.h"

// 201: the picture creation dialog.
inline constexpr int IDD_CREATE_IMAGE = 201;
inline constexpr int IDC_CREATE_IMAGE_HTML = 201;   // replaced by the search page
inline constexpr int IDC_CREATE_IMAGE_BAIDU = 202;
inline constexpr int IDC_CREATE_IMAGE_360 = 203;
inline constexpr int IDC_CREATE_IMAGE_GOOGLE = 204;
inline constexpr int IDC_CREATE_IMAGE_SPARE = 205;  // hidden, unused
inline constexpr int IDC_CREATE_IMAGE_HINT = 206;
inline constexpr int IDC_CREATE_IMAGE_DELETE = 207;
const DlgTemplate& CreateImageDlgTemplate();
