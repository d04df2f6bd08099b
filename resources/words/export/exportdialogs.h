#pragma once

// Dialog templates of the word export, extraction and printing: the MP3 export dialog,
// the extraction dialog and the two sub-pages of the word page.

#include "platform/dialogtemplate.h"

inline constexpr int IDD_WORD_EXPORT_MP3 = 161;
inline constexpr int IDC_EXPORT_STATUS = 1008;
inline constexpr int IDC_EXPORT_PROGRESS = 1023;
inline constexpr int IDC_EXPORT_SPELL = 2085;
inline constexpr int IDC_EXPORT_EXAMPLE = 1025;
inline constexpr int IDC_EXPORT_CHINESE = 1026;
inline constexpr int IDC_EXPORT_MALE = 1081;
inline constexpr int IDC_EXPORT_FEMALE = 1082;
inline constexpr int IDC_EXPORT_REPEAT = 1028;

inline constexpr int IDD_EXTRACT_WORD = 165;
inline constexpr int IDC_EXTRACT_HTML = 1007;
inline constexpr int IDC_EXTRACT_PROGRESS = 1023;
inline constexpr int IDC_EXTRACT_LEVEL = 1082;

inline constexpr int IDD_WORD_EXPORT_PAGE = 2092;
inline constexpr int IDD_WORD_PRINT_PAGE = 2093;
inline constexpr int IDC_PRINT_VIEW = 2084;

const DlgTemplate& WordExportMp3Template();
const DlgTemplate& ExtractWordTemplate();
// The print page: the list view over the whole page and the hidden print view.
const DlgTemplate& WordPrintPageTemplate();
