/*
 * Holds the dialog id and control ids of the listening page and declares the function that returns
 * its template; the template built in audiodialogs.cpp places its radios, buttons, placeholders
 * and time labels under these ids.
 */
#pragma once

// Dialog template of the listening page.

#include "platform/dialogtemplate.h"

inline constexpr int IDD_AUDIO_MAIN = 184;
inline constexpr int IDC_AUDIO_DOWNLOAD = 1082;
inline constexpr int IDC_AUDIO_MODIFY = 1098;
inline constexpr int IDC_AUDIO_EXPORT = 1019;
inline constexpr int IDC_AUDIO_EXTRACT = 1083;
inline constexpr int IDC_AUDIO_PRINT = 2120;
inline constexpr int IDC_AUDIO_FOLDER = 2121;
inline constexpr int IDC_AUDIO_ENGLISH = 2162;
inline constexpr int IDC_AUDIO_BOTH = 2164;
inline constexpr int IDC_AUDIO_TREE = 2157;
inline constexpr int IDC_AUDIO_PANEL = 1007;
inline constexpr int IDC_AUDIO_SLIDER = 1003;
inline constexpr int IDC_AUDIO_POSITION = 1005;
inline constexpr int IDC_AUDIO_DURATION = 1006;
inline constexpr int IDC_AUDIO_PLAYER = 1087;

const DlgTemplate& AudioMainPageTemplate();
