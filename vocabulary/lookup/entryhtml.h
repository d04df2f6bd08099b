#pragma once

// The pieces of markup in which the dictionary window and the word pop-up show an
// entry. Every dictionary text is escaped first; the dictionary's own marks ("#"
// between senses, "|" between the parts of a sense, "~...^" around bold text) become
// markup afterwards, so an entry can never add markup of its own.

#include <string>

// "<b>word</b>" and, when there is a phonetic, the bracketed IPA transcription. The
// dictionary window leaves two blanks after the closing bracket, the pop-up none.
std::u16string WordHeadHtml(const std::string& word, const std::string& phonetic, bool bBlanksAfter);

// The speech button that sends "app:" + strCommand.
std::string SpeechImageHtml(const std::string& strCommand);

// The new-word book button: "remove" while the word is in the book, else "add".
std::string NewWordButtonHtml(bool bInBook);

// The level picture of levels 1 and up; empty below.
std::string WordLevelHtml(int nLevel);

// Senses one per line, as the dictionary window shows them.
std::string DictionaryExplainHtml(const std::string& explain);

// A Chinese-keyed entry: one row per English equivalent, each with its own speech
// button whose command carries the equivalent percent-encoded.
std::string ChineseExplainHtml(const std::string& explain);

// The pop-up's senses: one block each, the sense's first part (its bold marks kept)
// over its second part.
std::string PopupExplainHtml(const std::string& explain);
