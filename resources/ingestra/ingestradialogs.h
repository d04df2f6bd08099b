#pragma once

// The dialog template of the import tool.

#include "platform/dialogtemplate.h"

inline constexpr int IDD_INGESTRA = 102;
inline constexpr int IDC_INGESTRA_STATUS = 1000;
inline constexpr int IDC_INGESTRA_PROGRESS = 1014;

const DlgTemplate& IngestraTemplate();
