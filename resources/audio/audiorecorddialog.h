#pragma once

// Dialog template of the listening module's follow-reading dialog.

#include "platform/dialogtemplate.h"

inline constexpr int IDD_AUDIO_RECORD = 2134;
inline constexpr int IDC_AUDIO_RECORD_TEXT = 1046;
inline constexpr int IDC_AUDIO_RECORD_WAVE = 1047;

const DlgTemplate& AudioRecordDlgTemplate();
