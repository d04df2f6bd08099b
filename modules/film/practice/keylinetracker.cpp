#include "modules/film/practice/keylinetracker.h"

#include "modules/film/panes/filmpanehtml.h"

CKeyLineTracker::Step CKeyLineTracker::Check(double dPos, const LyricLine& current,
                                             const std::function<int()>& readRepeatTimes)
{
    Step step;
    if (m_bTracking && m_line.nEnd <= dPos * 1000) {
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
    if (m_bHasFinished) {
        if (SameLyricLine(current, m_finished))
            return step;
        m_bHasFinished = FALSE;
    }
    if (current.nData == 0)
        return step;
    if (!m_bTracking || !SameLyricLine(current, m_line)) {
        m_line = current;
        m_bTracking = TRUE;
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
    m_bTracking = FALSE;
    m_nRepeatTimes = 0;
    m_nRepeatsLeft = 0;
}

void CKeyLineTracker::Drop()
{
    m_line = LyricLine();
    m_bTracking = FALSE;
    m_nRepeatTimes = 0;
    m_nRepeatsLeft = 0;
    m_bHasFinished = FALSE;
    m_finished = LyricLine();
}
