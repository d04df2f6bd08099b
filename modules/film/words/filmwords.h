#pragma once

// The words of one subtitle line as the film page's word pane lists them: the line
// cut into sentences and words, every word and every phrase of up to four words looked
// up in the dictionary, each entry kept once; and the pane's HTML of those entries.
// Plain functions on GBK texts; the extraction runs on the pane's worker thread.

#include "common/lessons/wordinfo.h"

#include <atomic>
#include <functional>
#include <string>
#include <vector>

// Fills the record and returns true when the dictionary holds the phrase or one of its
// base forms.
using FilmWordLookup = std::function<bool(const std::string& strPhrase, WordInfo& record)>;
using FilmWordTest = std::function<bool(const std::string& strWord)>;

// The line text as the pane compares and extracts it: "<br>" as a blank, trimmed.
std::string CleanFilmLine(std::string strText);

// The words of one sentence: runs of A-Z, a-z, "-" and "'"; a leading dialogue dash
// is dropped first.
std::vector<std::string> SplitFilmSentenceWords(std::string strSentence);

// The entries of the text in the order found, keyed 0, 1, 2, ... A phrase is looked up
// only when no entry found earlier carries it as its dictionary word. Stops early (with
// what it has) once *pAbort is set.
WordInfoMap ExtractFilmWords(const std::string& strText, const FilmWordLookup& lookup,
                             const std::atomic<bool>* pAbort = nullptr);

// The pane's body: one block per entry that is not a known word, new-word book words
// in the "NewWord" class. Dictionary text is escaped; links carry the entry's key and
// the percent-encoded word.
std::u16string FilmWordsHtml(const WordInfoMap& words, const FilmWordTest& isKnown, const FilmWordTest& isNewWord);
