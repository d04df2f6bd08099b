#pragma once

// Taking a word back into learning. The relearning dialog, the detail record dialog and
// the known-words list all do it through RelearnWord, so that the word leaves the
// known-word list and the day it became known together, and every record page and
// chart that counts known words agrees afterwards.

#include "common/lessons/knewwordrecord.h"

struct WordModuleContext;
class CWordMainPage;

// Clears the word's learning and test rounds, takes it out of the known words (the list
// and the month file of the day the list records) and, when a word main page is given,
// appends it to the current words unless they hold it already (case ignored).
void RelearnWord(const WordModuleContext& context, CWordMainPage* pWordMainPage, const WordBrief& word);
