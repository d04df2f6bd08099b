#pragma once

// What the learning status page counts for the words of the current lesson: per learn
// type the passes done against the passes needed, per test type the words passed, and
// the words known, with errors and possibly unfamiliar. Plain data in, numbers out.

#include "common/lessons/wordinfo.h"
#include "common/lessons/wordlesson.h"
#include "words/steps/wordsteps.h"

#include <functional>
#include <map>
#include <string>

// One chart: the learnt slice and the rest.
struct LearnChartCounts {
    int nLearnt = 0;
    int nRest = 0;
};

// Learn type nType: a known word counts nNeeded, any other its passes in a row up to
// nNeeded ("K" as its last result counts nNeeded); the total is words × nNeeded.
LearnChartCounts CountLearnChart(const WordInfoMap& words, const WordRoundsMap& results, const KnownWordCheck& isKnown,
                                 int nType, int nNeeded);

// Test type nType over a list of words: passed are the known words and those whose last
// result of the type is "P"; the rest are the others.
LearnChartCounts CountTestChart(const std::vector<std::string>& words, const WordRoundsMap& results,
                                const KnownWordCheck& isKnown, int nType);

// Copies of the words for which the test holds, numbered from 1 in list order.
WordInfoMap SelectWords(const WordInfoMap& words, const std::function<bool(const WordInfo&)>& test);
