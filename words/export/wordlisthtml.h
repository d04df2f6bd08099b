#pragma once

// The word tables of the export and print pages: one row per word with its number,
// word, phonetic and explanation and a check box, in alternating row colours with a
// hover colour, each row naming its word in an id "Speech:<word>" that comes back as
// the command "Click_Speech:<word>". Outside text is escaped; the word in the id is
// percent-encoded, so no word can end the attribute.

#include "common/lessons/wordinfo.h"
#include "platform/types.h"

#include <string>

struct WordListColumns {
    bool bWord = true;
    bool bPhonetic = true;
    bool bExplain = true;
};

struct WordListStyle {
    std::string strPageColor;       // odd rows, "#rrggbb"
    std::string strHighlightColor;  // the row under the mouse
    const char* pszBoxCellClass = "td_ExportType";
    const char* pszBoxIdPrefix = "chk_ExportType";  // followed by the row number
    const char* pszBoxLabel = "导出";
    // The export page keeps an empty phonetic cell where the print page drops a
    // hidden column.
    bool bAlwaysPhoneticCell = true;
};

std::u16string BuildWordListHtml(const WordInfoMap& words, const WordListColumns& columns,
                                 const WordListStyle& style);
// "[<span class="Pronunciation">IPA</span>]", or empty for an empty phonetic.
std::u16string PhoneticHtml(const std::string& strPhonetic);
// Row colour of row n (from 1): white for even rows, the page colour for odd ones.
std::string RowColor(int n, const std::string& strPageColor);
// The word of a "Click_Speech:" command; empty for any other command.
std::string WordOfSpeechCommand(const std::string& strCommand);
