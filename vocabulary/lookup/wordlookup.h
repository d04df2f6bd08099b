#pragma once

// Look-ups built around the main dictionary index: a word or its base form, the
// roots of a word coloured for display, record clean-ups, and the HTML of an
// entry's extra parts that the dictionary window and the learning steps show.

#include "common/lessons/wordinfo.h"
#include "platform/types.h"

#include <string>
#include <vector>

class CDictionaryIndex;

// TRUE when the word or one of its base forms ("runnin'" -> "running", "cats" ->
// "cat", "studies" -> "study", "making" -> "make", ...) is in the dictionary; the
// record then holds that entry. With bShortExplanation the explanation is cut to its
// first sense, "|" turned into ";". When FALSE the record must not be used.
BOOL LookupInflectedWord(CDictionaryIndex& dict, std::string word, WordInfo& record, BOOL bShortExplanation);
// The stems LookupInflectedWord tries, in its order, for a word that is no headword:
// one for each ending rule that fits ("cats" -> "cat"; "making" -> "mak", "make").
std::vector<std::string> InflectionStems(const std::string& word);

// The word as HTML with the roots its entry names wrapped in coloured font tags,
// alternately yellow and cyan; the escaped word when it has no roots.
std::string HighlightWordInText(CDictionaryIndex& dict, const std::string& word);

// Trims word and explanation in place; TRUE when either is then empty.
BOOL IsEmptyEntry(WordInfo& record);

// The entry's roots, synonyms, antonyms, forms, examples (at most five) and English
// explanations (at most five) as HTML. Dictionary text is escaped; its own "~...^"
// bold marks become <B>...</B> afterwards.
std::string BuildWordDetailHtml(const WordInfo& record);

// Dictionary text for markup: escaped, then "~" and "^" as the bold marks they are.
std::string DictTextToHtml(const std::string& text);
