#pragma once

// Window timers on a virtual clock, for logic that lets time pass only through its
// owner's timers (IPageTimers): a test runs the clock and the due timers fire in time
// order, without waiting.

#include "modules/common/pagespeech.h"

#include <map>

class VirtualClock : public IPageTimers {
public:
    void StartTimer(unsigned nID, unsigned nElapse) override { m_timers[nID] = {m_nNow + nElapse, nElapse}; }
    void StopTimer(unsigned nID) override { m_timers.erase(nID); }
    bool IsRunning(unsigned nID) const { return m_timers.count(nID) != 0; }
    unsigned Period(unsigned nID) const { return m_timers.at(nID).nPeriod; }

    // Runs the clock to nUntil, firing every timer that falls due in time order on
    // `target.OnTimer(id)`; a timer that is not killed by its handler runs again a
    // period later.
    template <class Target>
    void RunUntil(long nUntil, Target& target)
    {
        for (;;) {
            auto next = m_timers.end();
            for (auto it = m_timers.begin(); it != m_timers.end(); ++it)
                if (next == m_timers.end() || it->second.nDue < next->second.nDue)
                    next = it;
            if (next == m_timers.end() || next->second.nDue > nUntil)
                break;
            const unsigned nID = next->first;
            m_nNow = next->second.nDue;
            next->second.nDue += next->second.nPeriod;
            target.OnTimer(nID);
        }
        m_nNow = nUntil;
    }
    template <class Target>
    void Run(long nFor, Target& target)
    {
        RunUntil(m_nNow + nFor, target);
    }

    long m_nNow = 0;

private:
    struct Timer {
        long nDue;
        unsigned nPeriod;
    };
    std::map<unsigned, Timer> m_timers;
};
