#include "modules/audio/panel/lyriclookup.h"

#include <cmath>
#include <limits>

const LyricLine* FindLyricLineAt(const LyricLineMap& mapLines, int nPositionMs)
{
    auto it = mapLines.upper_bound(nPositionMs);
    if (it == mapLines.begin())
        return nullptr;
    return &std::prev(it)->second;
}

const LyricLine* FindLyricLineAtSeconds(const LyricLineMap& mapLines, double dPositionSeconds)
{
    // A position from a broken stream (NaN, or beyond what an int holds) must not wrap
    // into some unrelated line.
    if (!std::isfinite(dPositionSeconds))
        return nullptr;
    double dMs = std::trunc(dPositionSeconds * 1000.0);
    if (dMs >= static_cast<double>(std::numeric_limits<int>::max()))
        return mapLines.empty() ? nullptr : &mapLines.rbegin()->second;
    if (dMs < static_cast<double>(std::numeric_limits<int>::min()))
        return nullptr;
    return FindLyricLineAt(mapLines, static_cast<int>(dMs));
}
