#pragma once

// The random order of the word module's lists. One generator for the whole process,
// seeded once when first used, so that two lists shuffled within the same second still
// differ; tests seed it to get a fixed order.

#include "common/lessons/knewwordrecord.h"
#include "common/lessons/wordinfo.h"

#include <random>

std::mt19937& WordRandomEngine();
void SeedWordRandom(unsigned nSeed);

// Random order, renumbered from 1: the entry at a random position among those left is
// taken out again and again.
void ShuffleWords(WordInfoMap& words);
void ShuffleBriefWords(WordBriefMap& words);
