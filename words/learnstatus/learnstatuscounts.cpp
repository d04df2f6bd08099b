/*
 * Turns word lists and their recorded results into the two slices of a chart, and filters word
 * maps. It works on plain data only and touches no page or file.
 */
#include "words/learnstatus/learnstatuscounts.h"

#include <algorithm>

LearnChartCounts CountLearnChart(const WordInfoMap& words, const WordRoundsMap& results, const KnownWordCheck& isKnown,
                                 int nType, int nNeeded)
{
    int nLearnt = 0;
    for (const auto& [key, info] : words) {
        // A known word counts as fully learnt without looking at its results.
        if (isKnown && isKnown(info.strWord)) {
            nLearnt += nNeeded;
            continue;
        }
        const ResultCounter counter = FindWordRounds(results, info.strWord).GetCounter(nType);
        // R is capped at nNeeded and a negative R counts 0. With nNeeded 3: R 1 adds 1, R 5 adds
        // 3, and an S of "K" adds 3 whatever R is.
        nLearnt += (counter.R >= nNeeded || counter.S == "K") ? nNeeded : std::max(counter.R, 0);
    }
    // Every word adds nNeeded to the total, so 4 words needing 3 passes give 12. nRest is whatever
    // of that is not yet learnt.
    const int nTotal = static_cast<int>(words.size()) * nNeeded;
    return {nLearnt, nTotal - nLearnt};
}

LearnChartCounts CountTestChart(const std::vector<std::string>& words, const WordRoundsMap& results,
                                const KnownWordCheck& isKnown, int nType)
{
    int nPassed = 0;
    for (const std::string& word : words)
        if ((isKnown && isKnown(word)) || FindWordRounds(results, word).GetCounter(nType).S == "P")
            ++nPassed;
    return {nPassed, static_cast<int>(words.size()) - nPassed};
}

WordInfoMap SelectWords(const WordInfoMap& words, const std::function<bool(const WordInfo&)>& test)
{
    WordInfoMap selected;
    for (const auto& [key, info] : words)
        if (test(info))
            selected.emplace(static_cast<int>(selected.size()) + 1, info);
    return selected;
}
