#pragma once

// Which subtitle line is being spoken at a playing position. Positions arrive on every
// player tick, and a long recording holds thousands of lines, so the look-up searches
// the time-ordered map instead of walking it.

#include "common/subtitles/medialyricfile.h"

// The line with the greatest start time not above nPositionMs; null when there are no
// lines or the position lies before the first line.
const LyricLine* FindLyricLineAt(const LyricLineMap& mapLines, int nPositionMs);

// The same for a position in seconds, as the player reports it (truncated to whole
// milliseconds).
const LyricLine* FindLyricLineAtSeconds(const LyricLineMap& mapLines, double dPositionSeconds);
