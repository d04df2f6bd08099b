/*
 * Keeps one key line replaying while the film plays. On each tick, Check compares the position
 * with the tracked line's end: while repeats remain it seeks back to the line's start, and once
 * they are spent it clears the line into the finished slot. OpenEndOf supplies the end of a line
 * that has none. Clear remembers the line it drops as finished; Drop forgets both lines.
 */
#include "modules/film/practice/keylinetracker.h"

#include "modules/film/panes/filmpanehtml.h"

#include <cmath>

int CKeyLineTracker::OpenEndOf(const LyricLine& line, const LyricLineMap& lines, double dFilmSeconds)
{
    // upper_bound finds the first line that starts strictly after this one. With lines at 1000 and
    // 4000, the line at 1000 ends at 4000.
    const auto next = lines.upper_bound(line.nStart);
    if (next != lines.end())
        return next->first;
    // On the last line the end is the film's length in ms, so 95.5 s gives 95500. The result is 0
    // when the length is NaN, infinite or not positive.
    return std::isfinite(dFilmSeconds) && dFilmSeconds > 0 ? static_cast<int>(dFilmSeconds * 1000) : 0;
}

CKeyLineTracker::Step CKeyLineTracker::Check(double dPos, const LyricLine& current, int nOpenEndMs,
                                             const std::function<int()>& readRepeatTimes)
{
    Step step;
    // Suppose RepeatTimes is 3, so two repeats are left. The first two times the position passes
    // the end, playback seeks back; the third time the line is cleared. That makes three plays in
    // all.
    if (m_bTracking && m_nEndMs <= dPos * 1000) {
        if (m_nRepeatsLeft <= 0) {
            Clear();
        } else {
            --m_nRepeatsLeft;
            step.bSeek = TRUE;
            step.dSeekTo = m_line.nStart / 1000.0;
        }
        step.bHandled = TRUE;
        return step;
    }
    // The finished line stays ignored until some other line is current.
    if (m_bHasFinished) {
        if (SameLyricLine(current, m_finished))
            return step;
        m_bHasFinished = FALSE;
    }
    // A line with nData 0 is never taken up.
    if (current.nData == 0)
        return step;
    if (!m_bTracking || !SameLyricLine(current, m_line)) {
        m_line = current;
        m_nEndMs = current.nEnd > 0 ? current.nEnd : nOpenEndMs;
        m_bTracking = TRUE;
        // Without a reader the count is 3. A count of 1 or less leaves no repeats, so the line is
        // cleared at its first end.
        m_nRepeatTimes = readRepeatTimes ? readRepeatTimes() : 3;
        m_nRepeatsLeft = m_nRepeatTimes - 1;
    }
    step.bHandled = TRUE;
    return step;
}

void CKeyLineTracker::Clear()
{
    if (m_bTracking) {
        m_finished = m_line;
        m_bHasFinished = TRUE;
    }
    m_line = LyricLine();
    m_nEndMs = 0;
    m_bTracking = FALSE;
    m_nRepeatTimes = 0;
    m_nRepeatsLeft = 0;
}

void CKeyLineTracker::Drop()
{
    m_line = LyricLine();
    m_nEndMs = 0;
    m_bTracking = FALSE;
    m_nRepeatTimes = 0;
    m_nRepeatsLeft = 0;
    m_bHasFinished = FALSE;
    m_finished = LyricLine();
}
