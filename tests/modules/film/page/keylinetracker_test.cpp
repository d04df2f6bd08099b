// Key lines played through at the tick's pace: how often playback goes back to a key
// line, and that it always gets past it in the end.

#include "modules/film/practice/keylinetracker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

LyricLine Line(int nNumber, int nStart, int nEnd, int nKey)
{
    LyricLine line;
    line.nNumber = nNumber;
    line.nStart = nStart;
    line.nEnd = nEnd;
    line.strEnglish = "Line " + std::to_string(nNumber);
    line.nData = nKey;
    return line;
}

// The subtitle pane's current line: the last one that has started.
LyricLine CurrentAt(const std::vector<LyricLine>& lines, double dPos)
{
    LyricLine current;
    for (const LyricLine& line : lines)
        if (line.nStart <= dPos * 1000)
            current = line;
    return current;
}

struct PlayResult {
    int nSeeks = 0;
    std::vector<int> backFrom;  // where playback went back to a key line's start, ms
    bool bPassed = false;       // reached the film's end
};

// Ticks every 0.5 s of film time as the page does, seeking where the tracker says; the
// film ends at dFilmEnd, where the page's end test runs when the tick was not a key
// line's.
PlayResult Play(const std::vector<LyricLine>& lines, int nRepeatTimes, double dFilmEnd)
{
    LyricLineMap map;
    for (const LyricLine& line : lines)
        map[line.nStart] = line;
    CKeyLineTracker tracker;
    PlayResult run;
    double dPos = 0;
    for (int nTick = 0; nTick < 400; ++nTick) {
        const LyricLine current = CurrentAt(lines, dPos);
        const CKeyLineTracker::Step step = tracker.Check(dPos, current, CKeyLineTracker::OpenEndOf(current, map, dFilmEnd),
                                                         [&] { return nRepeatTimes; });
        if (step.bSeek) {
            ++run.nSeeks;
            run.backFrom.push_back(static_cast<int>(dPos * 1000));
            dPos = step.dSeekTo;
        } else if (!step.bHandled && dPos >= dFilmEnd) {
            run.bPassed = true;
            break;
        }
        dPos = std::min(dPos + 0.5, dFilmEnd);
    }
    return run;
}

}  // namespace

TEST(LinePractice, KeyLinesRepeatThenPlaybackGoesOn)
{
    struct Row {
        const char* name;
        std::vector<LyricLine> lines;
        int nRepeatTimes;
        int nSeeks;                 // returns to a key line's start
        std::vector<int> backFrom;  // the positions they were made from, ms
    } const rows[] = {
        // A gap of three seconds after the key line: the tracker must not take the
        // line up again while it is still the pane's current line.
        {"three times, long gap", {Line(1, 1000, 3000, 1), Line(2, 6000, 8000, 0)}, 3, 2, {3000, 3000}},
        {"three times, no gap", {Line(1, 1000, 3000, 1), Line(2, 3000, 5000, 0)}, 3, 2, {3000, 3000}},
        {"once plays once", {Line(1, 1000, 3000, 1), Line(2, 6000, 8000, 0)}, 1, 0, {}},
        {"zero plays once", {Line(1, 1000, 3000, 1), Line(2, 6000, 8000, 0)}, 0, 0, {}},
        {"two key lines in a row", {Line(1, 1000, 3000, 1), Line(2, 3000, 5000, 1), Line(3, 9000, 9500, 0)}, 2, 2,
         {3000, 5000}},
        {"no key line", {Line(1, 1000, 3000, 0), Line(2, 6000, 8000, 0)}, 3, 0, {}},
        // A line without an end of its own lasts until the next one starts, the last
        // line of a file until the film ends: whole, never in half-second snippets.
        {"no end, then a line", {Line(1, 1000, 0, 1), Line(2, 6000, 8000, 0)}, 3, 2, {6000, 6000}},
        {"last line without an end", {Line(1, 1000, 3000, 0), Line(2, 6000, 0, 1)}, 2, 1, {10000}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const PlayResult run = Play(row.lines, row.nRepeatTimes, 10.0);
        EXPECT_EQ(run.nSeeks, row.nSeeks);
        EXPECT_EQ(run.backFrom, row.backFrom);
        EXPECT_TRUE(run.bPassed);
    }
}

TEST(LinePractice, DroppedKeyLineIsTakenUpAfresh)
{
    CKeyLineTracker tracker;
    const LyricLine key = Line(1, 1000, 3000, 1);
    const auto three = [] { return 3; };
    EXPECT_TRUE(tracker.Check(1.5, key, 6000, three).bHandled);
    EXPECT_EQ(tracker.GetRepeatsLeft(), 2);
    EXPECT_TRUE(tracker.Check(3.0, key, 6000, three).bSeek);
    EXPECT_TRUE(tracker.Check(3.0, key, 6000, three).bSeek);
    // Repeats used up: the line is let go and, while it stays current, not taken again.
    EXPECT_TRUE(tracker.Check(3.0, key, 6000, three).bHandled);
    EXPECT_FALSE(tracker.IsTracking());
    EXPECT_FALSE(tracker.Check(3.5, key, 6000, three).bHandled);
    // The learner paused (or marked a line): the same line counts as new again.
    tracker.Drop();
    EXPECT_TRUE(tracker.Check(1.5, key, 6000, three).bHandled);
    EXPECT_TRUE(tracker.IsTracking());
    EXPECT_EQ(tracker.GetRepeatTimes(), 3);
}
