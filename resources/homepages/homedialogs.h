#pragma once

// Dialog templates of the home page and the skin chooser.

#include "platform/dialogtemplate.h"

// 180: the home page, a child page without controls of its own.
inline constexpr int IDD_HOME_PAGE = 180;
const DlgTemplate& MainPageTemplate();

// 164: the skin chooser: the page's placeholder and the background-picture check box.
inline constexpr int IDD_SELECT_SKIN = 164;
inline constexpr int IDC_SKIN_NO_BK_IMAGE = 1048;
inline constexpr int IDC_SKIN_HTML = 1007;
const DlgTemplate& SelectSkinTemplate();
