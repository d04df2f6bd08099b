#pragma once

// Dialog templates of Korvane's main window, its module pages (the home page keeps
// its own), the dictionary window and the word pop-up.

#include "platform/dialogtemplate.h"

inline constexpr int IDD_KORVANE_DIALOG = 102;
inline constexpr int IDC_SEARCH_EDIT = 1001;
inline constexpr int IDC_VOLUME_PLACE = 1004;
inline constexpr int IDC_RATE_LABEL = 1012;
inline constexpr int IDC_VOLUME_LABEL = 1013;
inline constexpr int IDC_SPEECH = 1080;

inline constexpr int IDD_WORD_MAIN_PAGE = 2114;
inline constexpr int IDD_SPOKEN_MAIN_PAGE = 139;
inline constexpr int IDD_READ_MAIN_PAGE = 140;
inline constexpr int IDD_AUDIO_MAIN_PAGE = 184;
inline constexpr int IDD_MEDIA_MAIN_PAGE = 130;
inline constexpr int IDD_DICTIONARY_DIALOG = 135;
inline constexpr int IDD_WORD_POPUP = 142;

const DlgTemplate& KorvaneDialogTemplate();
// Registers every template above, so that windows find them by id.
void RegisterKorvaneDialogs();
