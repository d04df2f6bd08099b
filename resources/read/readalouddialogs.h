#pragma once

// Dialog templates of the reading module's read-aloud dialog and its MP3 export.

#include "platform/dialogtemplate.h"

inline constexpr int IDD_READ_ENGLISH = 2096;
inline constexpr int IDC_READ_ALOUD_TEXT = 1034;
inline constexpr int IDC_READ_ALOUD_HINT = 1008;
inline constexpr int IDC_READ_ALOUD_MALE = 2165;
inline constexpr int IDC_READ_ALOUD_FEMALE = 2166;

inline constexpr int IDD_READ_EXPORT_MP3 = 2097;
inline constexpr int IDC_READ_EXPORT_STATUS = 1008;
inline constexpr int IDC_READ_EXPORT_PROGRESS = 1023;

const DlgTemplate& ReadEnglishTemplate();
const DlgTemplate& ReadExportMp3Template();
