#pragma once

// The rules behind the subtitle edit and time-shift dialogs, on lines in memory: moving
// between lines while editing, the shift the time dialog's fields give, and shifting
// the lines from a line number on without losing or reordering any.

#include "common/subtitles/medialyricfile.h"

#include <string>

// The line before (nStep -1) or after (+1) the line starting at nStart; nullptr when
// there is none.
const LyricLine* NeighbourLyricLine(const LyricLineMap& lines, int nStart, int nStep);

// Milliseconds of the time dialog's fields, negative for a shift to earlier times;
// clamped to what an int holds.
int LyricShiftMs(long long nHours, long long nMinutes, long long nSeconds, long long nMilliseconds, bool bEarlier);

// The lines numbered nFirst and above moved by nDeltaMs, keyed by their new starts, into
// `shifted`. A shift that would move a time below 0, or a start onto or before the
// start of the line before it (which would merge the two lines or change their order),
// is refused: the result is then a GBK message for the learner and `shifted` is left
// alone; "" when the lines were shifted. An end of 0 means "no end" and stays 0.
std::string ShiftLyricLines(const LyricLineMap& lines, int nFirst, int nDeltaMs, LyricLineMap& shifted);
