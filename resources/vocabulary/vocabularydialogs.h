#pragma once

// Dialog templates of the dictionary window, the word pop-up, the new-word book and
// the add-new-word dialog.

#include "platform/dialogtemplate.h"

// 135: the dictionary window: search box and button, the word list, the entry page.
inline constexpr int IDD_DICTIONARY = 135;
inline constexpr int IDC_DICT_SEARCH_EDIT = 1103;
inline constexpr int IDC_DICT_SEARCH_BUTTON = 1006;
inline constexpr int IDC_DICT_WORD_LIST = 1013;
inline constexpr int IDC_DICT_HTML = 1005;
const DlgTemplate& DictionaryDlgTemplate();

// 142: the borderless word pop-up, all page.
inline constexpr int IDD_WORD_POPUP_DIALOG = 142;
inline constexpr int IDC_POPUP_HTML = 1014;
const DlgTemplate& HuaCiDlgTemplate();

// 2117: the new-word book.
inline constexpr int IDD_NEW_WORD_BOOK = 2117;
inline constexpr int IDC_NEWWORD_ADD = 2140;
inline constexpr int IDC_NEWWORD_IMPORT = 1096;
inline constexpr int IDC_NEWWORD_EXPORT_TEXT = 1127;
inline constexpr int IDC_NEWWORD_EXPORT_MP3 = 1019;
inline constexpr int IDC_NEWWORD_CLEAR = 1129;
inline constexpr int IDC_NEWWORD_HTML = 1007;
inline constexpr int IDC_NEWWORD_COUNT = 1084;
const DlgTemplate& NewWordDlgTemplate();

// 151: add or modify one new word.
inline constexpr int IDD_ADD_NEW_WORD = 151;
inline constexpr int IDC_ADDWORD_WORD = 1032;
inline constexpr int IDC_ADDWORD_PHONETIC = 1033;
inline constexpr int IDC_ADDWORD_EXPLAIN = 1034;
const DlgTemplate& AddNewWordDlgTemplate();
