#pragma once

// Dialog templates of the re-examination and of the word record dialogs.

#include "platform/dialogtemplate.h"

inline constexpr int IDD_WORD_REEXAMINE = 191;
inline constexpr int IDD_WORD_RELEARN = 2105;
inline constexpr int IDD_WORD_DETAIL_RECORD = 186;
inline constexpr int IDD_SHOW_KNEW_WORD = 196;
inline constexpr int IDD_UNKNEW_WORD_SET = 197;
inline constexpr int IDD_WORD_ALL_RECORD_PAGE = 2115;

// "显示词典解释" of the re-examination.
inline constexpr int IDC_SHOW_DICT_EXPLAIN = 1128;
// The threshold edits of the unknown-word settings, one per learn type 0 to 3.
inline constexpr int IDC_UNKNEW_FIRST_LEARN = 1026;
inline constexpr int IDC_UNKNEW_EXPLAIN_LEARN = 1027;
inline constexpr int IDC_UNKNEW_SPELL_LEARN = 1028;
inline constexpr int IDC_UNKNEW_LISTEN_LEARN = 1029;

const DlgTemplate& WordReExamineTemplate();
const DlgTemplate& WordRelearnTemplate();
const DlgTemplate& WordDetailRecordTemplate();
const DlgTemplate& ShowKnewWordTemplate();
const DlgTemplate& UnknewWordSetTemplate();
