#pragma once

// Dialog template of the reading module's follow-reading dialog.

#include "platform/dialogtemplate.h"

inline constexpr int IDD_READ_RECORD = 159;
inline constexpr int IDC_READ_RECORD_TEXT = 1046;
inline constexpr int IDC_READ_RECORD_WAVE = 1047;

const DlgTemplate& ReadRecordDlgTemplate();
