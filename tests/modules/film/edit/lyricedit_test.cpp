/*
 * Unit tests for the helpers that turn the time-shift fields into milliseconds, shift lines from a
 * given line number on, and find a line's neighbour. FiveLines supplies the same starting map each
 * time. Times flattens a result to start and end pairs while checking that each key equals its
 * line's new start. Each test is a table with SCOPED_TRACE per row.
 */
#include "modules/film/edit/lyricedit.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// Five lines numbered 1 to 5: starts 1, 3, 5, 7, 9 s, each two seconds long.
LyricLineMap FiveLines()
{
    LyricLineMap lines;
    for (int n = 1; n <= 5; ++n) {
        LyricLine line;
        line.nNumber = n;
        // For n = 3: start (2·3 − 1) × 1000 = 5000, end 7000.
        line.nStart = (2 * n - 1) * 1000;
        line.nEnd = line.nStart + 2000;
        line.strEnglish = "Line " + std::to_string(n);
        lines[line.nStart] = line;
    }
    return lines;
}

std::vector<std::pair<int, int>> Times(const LyricLineMap& lines)
{
    std::vector<std::pair<int, int>> times;
    for (const auto& [nStart, line] : lines) {
        EXPECT_EQ(nStart, line.nStart);  // keyed by the new start
        times.emplace_back(line.nStart, line.nEnd);
    }
    return times;
}

TEST(LyricEditShift, FieldsGiveTheShift)
{
    const struct {
        // Fields are long long. 1 h 2 min 3 s 4 ms gives 3600000 + 120000 + 3000 + 4 = 3723004. A
        // billion hours saturates at INT_MAX, and at -INT_MAX when earlier, rather than INT_MIN.
        long long h, m, s, ms;
        bool bEarlier;
        int nExpected;
    } rows[] = {
        {1, 2, 3, 4, true, -3723004},
        {1, 2, 3, 4, false, 3723004},
        {0, 0, 0, 0, true, 0},
        {0, 0, 1, 500, false, 1500},
        // Huge fields stay huge instead of wrapping round to a small shift.
        {1000000000, 0, 0, 0, false, INT_MAX},
        {1000000000, 0, 0, 0, true, -INT_MAX},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.nExpected);
        EXPECT_EQ(LyricShiftMs(row.h, row.m, row.s, row.ms, row.bEarlier), row.nExpected);
    }
}

TEST(LyricEditShift, ShiftsFromTheLineNumberOnOrRefuses)
{
    using Times_ = std::vector<std::pair<int, int>>;
    const struct {
        const char* pszName;
        int nFirst;
        int nDelta;
        bool bRefused;
        Times_ expected;
    } rows[] = {
        {"later from 1", 1, 500, false, {{1500, 3500}, {3500, 5500}, {5500, 7500}, {7500, 9500}, {9500, 11500}}},
        {"earlier from 3 keeps 1 and 2", 3, -1500,
         false, {{1000, 3000}, {3000, 5000}, {3500, 5500}, {5500, 7500}, {7500, 9500}}},
        {"earlier to exactly 0", 1, -1000, false, {{0, 2000}, {2000, 4000}, {4000, 6000}, {6000, 8000}, {8000, 10000}}},
        // Lines would start before 0: clamping them all to 0 would merge them into one.
        {"below 0", 1, -1001, true, {}},
        // Line 3 would start with line 2 (merged) or before it (reordered).
        {"onto the line before", 3, -2000, true, {}},
        {"before the line before", 3, -3000, true, {}},
        {"past the end of time", 1, INT_MAX, true, {}},
        {"from a number past the last", 9, -60000, false,
         {{1000, 3000}, {3000, 5000}, {5000, 7000}, {7000, 9000}, {9000, 11000}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszName);
        // The placeholder entry at key 42 shows whether a refusal left the output untouched. After
        // a success, Times must see only the five shifted lines.
        LyricLineMap shifted = {{42, LyricLine{}}};
        const std::string strError = ShiftLyricLines(FiveLines(), row.nFirst, row.nDelta, shifted);
        if (row.bRefused) {
            EXPECT_FALSE(strError.empty());
            EXPECT_EQ(shifted.size(), 1u);  // left alone
        } else {
            EXPECT_EQ(strError, "");
            EXPECT_EQ(Times(shifted), row.expected);
        }
    }
}

TEST(LyricEditShift, LineWithoutEndKeepsNoEnd)
{
    LyricLineMap lines = FiveLines();
    lines[5000].nEnd = 0;
    LyricLineMap shifted;
    ASSERT_EQ(ShiftLyricLines(lines, 1, -900, shifted), "");
    EXPECT_EQ(shifted.at(4100).nEnd, 0);
    EXPECT_EQ(shifted.at(4100).strEnglish, "Line 3");
}

TEST(LyricEditNeighbours, StopAtTheFirstAndLastLine)
{
    const LyricLineMap lines = FiveLines();
    const struct {
        // A start of 4000 matches no line, and a step off either end finds nothing. Both give 0.
        int nStart, nStep, nExpectedNumber;  // 0: none
    } rows[] = {{1000, -1, 0}, {1000, 1, 2}, {5000, -1, 2}, {5000, 1, 4}, {9000, 1, 0}, {4000, 1, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.nStart * 10 + row.nStep);
        const LyricLine* pLine = NeighbourLyricLine(lines, row.nStart, row.nStep);
        EXPECT_EQ(pLine ? pLine->nNumber : 0, row.nExpectedNumber);
    }
}

}  // namespace
