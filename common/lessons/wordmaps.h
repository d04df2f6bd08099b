#pragma once

// Helpers on the word maps that the word book readers fill.

#include "common/lessons/wordinfo.h"
#include "common/lessons/knewwordrecord.h"

// True when both maps have the same size and every key of the first holds a record
// equal to the second's under that key (a missing key stands for a cleared record):
// the first number and the first five texts are compared, byte by byte.
bool WordMapsEqual(WordInfoMap first, WordInfoMap second);

// Replaces the target by word, phonetic and explanation of every source entry,
// numbered from 1; returns the source's entry count.
int WordMapToBrief(WordInfoMap source, KnewWordNumberMap& target);

// Puts the records in random order, numbered 1 to n. The C library's generator is
// seeded with the current second at every call, so two shuffles within the same
// second give the same order for maps of the same size.
void ShuffleWordMap(WordInfoMap& words);
// The same, keeping only the first 20 records drawn.
void ShuffleBriefWordMap(KnewWordNumberMap& words);
