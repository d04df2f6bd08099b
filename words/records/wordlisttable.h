#pragma once

// The word tables of the record dialogs, written as wide HTML into the element
// "WordList" of "WordList.html": a header row, then a row per word that speaks the word
// when clicked ("Speech:" and the word, percent-encoded, as its id), with the word, its
// phonetic in IPA, its explanation, optional record cells and the row's buttons. Rows
// alternate between white and an even-row colour and take a highlight colour under the
// mouse. Every outside text is escaped; colours in style attributes stand unquoted.

#include "platform/types.h"

#include <string>
#include <vector>

struct WordTableColors {
    COLORREF crHeader = 0;     // header row background
    COLORREF crHighlight = 0;  // a row under the mouse
    COLORREF crEvenRow = 0;    // rows with an even number; odd rows are white
};

struct WordTableRow {
    std::string strWord;      // GBK
    std::string strPhonetic;  // the dictionary's ASCII phonetic code
    std::string strExplain;   // GBK
    std::u16string cells;     // markup after the explanation cell (record cells)
    std::u16string buttons;   // markup of the buttons cell
};

inline constexpr const char* kWordTableStart = "<table width=100% border=0 cellspacing=1 cellpadding=1>";
inline constexpr const char* kWordTableEnd = "</table>";

// The header row: an empty title cell, "单词", "音标", "解释", then extra title cells
// (markup) and the "选项" cell of the given class.
std::u16string WordTableHeader(COLORREF crBackground, const std::string& strExtraCells,
                               const char* pszCommandClass);
std::u16string WordTableRowHtml(int nRow, const WordTableRow& row, const WordTableColors& colors);
// A 32-pixel button of the page's button classes; a click reports its id and does not
// also speak the row's word.
std::u16string WordTableButton(const std::string& strId, const char* pszCaption, const char* pszTitle);

// The id and the command prefix of a word that travels through an element id.
std::string WordCommandId(const std::string& strPrefix, const std::string& strWord);
std::string WordFromCommand(const std::string& strCommand, int nPrefixLength);
