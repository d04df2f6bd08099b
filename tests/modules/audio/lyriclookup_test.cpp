/*
 * Tests the lookups that find which subtitle line is lit at a playing position, given in
 * milliseconds or in seconds. Both return a pointer into the map, or null when no line has
 * started.
 */
#include "modules/audio/panel/lyriclookup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Three lines keyed by their start, at 1000, 4000 and 9000 ms, each 2500 ms long.
LyricLineMap ThreeLines()
{
    LyricLineMap lines;
    int nNumber = 1;
    for (int nStart : {1000, 4000, 9000}) {
        LyricLine line;
        line.nNumber = nNumber++;
        line.nStart = nStart;
        line.nEnd = nStart + 2500;
        lines[nStart] = line;
    }
    return lines;
}

}  // namespace

TEST(AudioPanelLyricLookup, FindsTheLineWithTheGreatestStartNotAboveThePosition)
{
    const LyricLineMap lines = ThreeLines();
    struct Case {
        int nPosition;
        int nExpectedNumber;  // 0: none
    } cases[] = {
        {-5, 0}, {0, 0}, {999, 0}, {1000, 1}, {3999, 1},
        // Between the end of line 1 and the start of line 2, line 1 stays lit.
        {3600, 1}, {4000, 2}, {8999, 2}, {9000, 3}, {999999, 3},
    };
    for (const Case& c : cases) {
        const LyricLine* pLine = FindLyricLineAt(lines, c.nPosition);
        EXPECT_EQ(pLine ? pLine->nNumber : 0, c.nExpectedNumber) << "at " << c.nPosition;
    }
}

TEST(AudioPanelLyricLookup, SecondsAreTruncatedToMillisecondsAndBadPositionsFindNothingWrong)
{
    const LyricLineMap lines = ThreeLines();
    struct Case {
        double dSeconds;
        int nExpectedNumber;
    } cases[] = {
        {0.9999, 0}, {1.0, 1}, {3.9999, 1}, {4.0004, 2},
        {std::nan(""), 0}, {-1e12, 0}, {1e12, 3}, {std::numeric_limits<double>::infinity(), 0},
    };
    for (const Case& c : cases) {
        const LyricLine* pLine = FindLyricLineAtSeconds(lines, c.dSeconds);
        EXPECT_EQ(pLine ? pLine->nNumber : 0, c.nExpectedNumber) << "at " << c.dSeconds;
    }
    // An empty map gives null for any position.
    EXPECT_EQ(FindLyricLineAtSeconds(LyricLineMap(), 5.0), nullptr);
}
