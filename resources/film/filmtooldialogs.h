#pragma once

// Dialog templates of the film page's tools: the subtitle edit and time-shift dialogs
// and the dictation test.

#include "platform/dialogtemplate.h"

inline constexpr int IDD_MODIFY_LYRIC = 170;
inline constexpr int IDC_LYRIC_ENGLISH = 1034;
inline constexpr int IDC_LYRIC_CHINESE = 1035;

inline constexpr int IDD_MODIFY_LYRIC_TIME = 176;
inline constexpr int IDC_SHIFT_START = 1076;
inline constexpr int IDC_SHIFT_HOURS = 1070;
inline constexpr int IDC_SHIFT_MINUTES = 1071;
inline constexpr int IDC_SHIFT_SECONDS = 1072;
inline constexpr int IDC_SHIFT_MILLISECONDS = 1073;
inline constexpr int IDC_SHIFT_EARLIER = 1074;
inline constexpr int IDC_SHIFT_LATER = 1075;

inline constexpr int IDD_MEDIA_EXAMINE = 280;
inline constexpr int IDC_EXAMINE_HTML = 1007;

const DlgTemplate& ModifyLyricTemplate();
const DlgTemplate& ModifyLyricTimeTemplate();
const DlgTemplate& MediaExamineTemplate();
