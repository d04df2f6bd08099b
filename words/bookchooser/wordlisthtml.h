#pragma once

// The word table shared by the chooser's pages: one row per word with its number,
// the word, its phonetic, its explanation and a link that marks the word as known
// or sends it back to learning; the part links above it; the marks of the stores.
// Outside text is escaped before it becomes markup, and a word that goes into an id
// is percent-encoded (decoded again by the page that gets the click).

#include "common/lessons/wordinfo.h"
#include "platform/types.h"

#include <functional>
#include <string>

class CKnewWordStore;
class CWordRecordStore;

// Row ids "Speech:" + word and cell ids "LearnType" + number, written and looked up
// through these spellings only.
inline constexpr const char* kSpeechIdPrefix = "Speech:";
inline constexpr const char* kLearnTypeIdPrefix = "LearnType";

// The part links: empty when the size is not positive or covers the total; else one
// "first-last " entry per part, the current one plain, the others "app:Part%d" links.
std::string BuildPartLinks(int nPartSize, int nTotal, int nCurPart);

// The part a list shows: 0 when the part is negative, when one part holds the whole
// list or when the part starts beyond the list.
int ClampPart(int nPart, int nPartSize, int nCount);

// Whether a word is known: the known-word store's answer.
using KnownWordTest = std::function<bool(const std::string& strWord)>;

// The cell with the link for word number nIndex: "重学" for a known word, "已会" else.
std::string BuildLearnTypeCell(int nIndex, const WordInfo& word, const KnownWordTest& isKnown);

// Known: the word joins the known words without a review stage. Not known: its
// learning rounds start afresh and it leaves the known words.
void SetWordKnown(int bKnown, WordInfo word, CKnewWordStore& knew, CWordRecordStore* pRecords);

// What stands before the word: nothing when phrases are spelled too, else "*&nbsp;"
// for a phrase and "&nbsp;&nbsp;" for a single word.
std::string PhraseMarker(WordInfo word, int bLearnAll);

// The colours of the rows: the rows at odd positions and the hover colour come from
// the skin; "#FFF" at even positions.
struct WordRowColors {
    std::string strOdd;
    std::string strHover;
};
WordRowColors SkinRowColors();

// One table row (wide text) for the word at position nPosition of its list.
std::u16string BuildWordRow(const WordInfo& word, int nPosition, const WordRowColors& colors,
                            const std::string& strMarker, const std::string& strLearnTypeCell);

// The whole table of part nPart of the source list (positions nPart × size + 1 to
// (nPart + 1) × size; a size of 0 or less takes the whole list): its words are stored
// in `shown`, numbered from 1, and their links address them by that number.
std::u16string BuildPartTable(const WordInfoMap& source, int nPart, int nPartSize, int bLearnAll,
                              const KnownWordTest& isKnown, WordInfoMap& shown);

inline constexpr char16_t kWordTableStart[] = u"<table width=100% border=0 cellspacing=1 cellpadding=1>";
inline constexpr char16_t kWordTableEnd[] = u"</table>";
