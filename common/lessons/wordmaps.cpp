/*
 * Compares, recasts and shuffles the numbered word maps. Both shuffles share one template, which
 * swaps the records out into a pool, draws them at random and numbers them from 1.
 */
#include "common/lessons/wordmaps.h"

#include <cstdlib>
#include <ctime>
#include <iterator>
#include <limits>
#include <utility>

namespace {

bool SameWord(const WordInfo& a, const WordInfo& b)
{
    return a.nNumber == b.nNumber && a.strWord == b.strWord && a.strPhonetic == b.strPhonetic &&
           a.strThird == b.strThird && a.strExplain == b.strExplain && a.strExamples == b.strExamples;
}

template <typename Map>
void Shuffle(Map& map, std::size_t nKeep)
{
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    Map pool;
    pool.swap(map);
    int nKey = 1;
    // Each draw takes a random position in what is left; with nKeep 20 and a pool of 30, ten
    // records are dropped.
    while (!pool.empty() && map.size() < nKeep) {
        auto it = std::next(pool.begin(), std::rand() % static_cast<int>(pool.size()));
        map.emplace(nKey++, std::move(it->second));
        pool.erase(it);
    }
}

} // namespace

bool WordMapsEqual(WordInfoMap first, WordInfoMap second)
{
    if (first.size() != second.size())
        return false;
    // A key the second map lacks is compared with a default record, so first {5: empty record} and
    // second {6: empty record} count as equal.
    const WordInfo cleared;
    for (const auto& [nKey, word] : first) {
        const auto it = second.find(nKey);
        if (!SameWord(word, it == second.end() ? cleared : it->second))
            return false;
    }
    return true;
}

int WordMapToBrief(WordInfoMap source, KnewWordNumberMap& target)
{
    target.clear();
    for (auto& [nKey, word] : source) {
        KnewWordRecord record;
        record.strWord = std::move(word.strWord);
        record.strPhonetic = std::move(word.strPhonetic);
        record.strExplain = std::move(word.strExplain);
        target.emplace(static_cast<int>(target.size()) + 1, std::move(record));
    }
    // The source is a copy, so the moves leave the caller's map intact; moving the texts out does
    // not change its size.
    return static_cast<int>(source.size());
}

void ShuffleWordMap(WordInfoMap& words)
{
    Shuffle(words, std::numeric_limits<std::size_t>::max());
}

void ShuffleBriefWordMap(KnewWordNumberMap& words)
{
    Shuffle(words, 20);
}
