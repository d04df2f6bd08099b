#pragma once

// Dialog templates of the spoken-dialogue module: its main page, the two child pages
// beside the navigation bar (each an HTML view over placeholder 1007) and its dialogs.

#include "platform/dialogtemplate.h"

inline constexpr int IDD_SPOKEN_MAIN = 139;
inline constexpr int IDD_DIALOG_PAGE = 2084;
inline constexpr int IDD_SENTENCE_PAGE = 2091;
inline constexpr int IDC_SPOKEN_HTML = 1007;

inline constexpr int IDD_DIALOG_SET = 157;
inline constexpr int IDC_DIALOG_SET_CHINESE = 1034;
inline constexpr int IDC_DIALOG_SET_ENGLISH_TIMES = 1039;
inline constexpr int IDC_DIALOG_SET_CHINESE_TIMES = 1040;

inline constexpr int IDD_MODIFY_SPOKEN_LESSON = 2124;
inline constexpr int IDD_MODIFY_SPOKEN_TEXT = 2125;
inline constexpr int IDC_SPOKEN_TEXT_ENGLISH = 1034;
inline constexpr int IDC_SPOKEN_TEXT_CHINESE = 1035;

inline constexpr int IDD_SPOKEN_EXPORT_MP3 = 2094;

const DlgTemplate& SpokenMainPageTemplate();
const DlgTemplate& DialogPageTemplate();
const DlgTemplate& SentencePageTemplate();
// The playback settings of the dialogue player, the lesson editor with its text
// editor, and the MP3 export of a dialogue or a phrase book.
const DlgTemplate& DialogSetTemplate();
const DlgTemplate& ModifySpokenLessonTemplate();
const DlgTemplate& ModifySpokenTextTemplate();
const DlgTemplate& SpokenExportMp3Template();
