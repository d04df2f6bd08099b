#pragma once

// The clean-up applied to a word record before it is written or learnt.

#include "common/lessons/wordinfo.h"

// Trims leading and trailing white space from all ten texts; an examples text that is
// then exactly "|#" (the dictionary's "no examples") becomes empty.
void TrimWordItem(WordInfo& word);
