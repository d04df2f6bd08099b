/*
 * Shuffles the word module's lists with one process-wide Mersenne Twister; ShuffleWords and
 * ShuffleBriefWords share a template that empties the map and refills it in random order.
 */
#include "words/steps/wordrandom.h"

#include <vector>

namespace {

template <class Map>
void ShuffleMap(Map& words)
{
    std::vector<typename Map::mapped_type> left;
    left.reserve(words.size());
    for (auto& [key, value] : words)
        left.push_back(std::move(value));
    words.clear();
    std::mt19937& engine = WordRandomEngine();
    int nKey = 1;
    // Each pass draws one of the entries left and gives it the next key, so three entries end up
    // keyed 1, 2, 3 whatever their old keys.
    while (!left.empty()) {
        std::uniform_int_distribution<std::size_t> pick(0, left.size() - 1);
        const std::size_t n = pick(engine);
        words.emplace(nKey++, std::move(left[n]));
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(n));
    }
}

}  // namespace

std::mt19937& WordRandomEngine()
{
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

void SeedWordRandom(unsigned nSeed)
{
    WordRandomEngine().seed(nSeed);
}

void ShuffleWords(WordInfoMap& words)
{
    ShuffleMap(words);
}

void ShuffleBriefWords(WordBriefMap& words)
{
    ShuffleMap(words);
}
