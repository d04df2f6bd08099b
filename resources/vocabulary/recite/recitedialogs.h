/*
 * Declares the ids and template getters of the word and spoken-phrase recitation settings dialogs.
 */
#pragma once

// Dialog templates of the recitation settings.

#include "platform/dialogtemplate.h"

inline constexpr int IDD_RECITE_WORD_SET = 2012;
inline constexpr int IDD_RECITE_SPOKEN_SET = 2116;

// The word dialog uses every control id below except the three spoken ones, 1034, 1039 and 1040;
// the spoken dialog uses only those three.
inline constexpr int IDC_RECITE_SPELL = 1018;
inline constexpr int IDC_RECITE_SHOW_EXPLAIN = 1019;
inline constexpr int IDC_RECITE_SHOW_EXAMPLE = 1020;
inline constexpr int IDC_RECITE_SHOW_EXAMPLE_EXPLAIN = 1021;
inline constexpr int IDC_RECITE_SHOW_PRONUNCIATION = 1026;
inline constexpr int IDC_RECITE_SPEECH_EXPLAIN = 1030;
inline constexpr int IDC_RECITE_SPEECH_EXAMPLE = 1031;
inline constexpr int IDC_RECITE_SPEECH_EXAMPLE_EXPLAIN = 1032;
inline constexpr int IDC_RECITE_WORD_TIMES = 1033;
// The values 1034, 1039 and 1040 are also used by the spoken module's dialog-set ids. They clash
// only if both sets of controls sit in one dialog.
inline constexpr int IDC_RECITE_SPOKEN_CHINESE = 1034;
inline constexpr int IDC_RECITE_SPELL_TIMES = 1035;
inline constexpr int IDC_RECITE_EXPLAIN_TIMES = 1036;
inline constexpr int IDC_RECITE_EXAMPLE_TIMES = 1037;
inline constexpr int IDC_RECITE_EXAMPLE_EXPLAIN_TIMES = 1038;
inline constexpr int IDC_RECITE_SPOKEN_ENGLISH_TIMES = 1039;
inline constexpr int IDC_RECITE_SPOKEN_CHINESE_TIMES = 1040;
inline constexpr int IDC_RECITE_MALE = 1081;
inline constexpr int IDC_RECITE_FEMALE = 1082;

const DlgTemplate& ReciteWordSetTemplate();
const DlgTemplate& ReciteSpokenSetTemplate();
