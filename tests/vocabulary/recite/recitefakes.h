/*
 * Fakes for running CReciteSteps without real time, speech or drawing. FakeClockTimers keeps each
 * pending timer's firing time in virtual milliseconds. FireNext advances nNow to the earliest
 * firing time and hands that id to CReciteSteps::OnTimer. FakeSpeech holds a reference to that
 * same clock, so each Speak or Speak2 it records carries the time of the timer that caused it and
 * the voice last set. It also hands out queued events one at a time, and FakeDisplay keeps the
 * last texts and every spoken range.
 */
#pragma once

// A fake clock that fires one-shot timers in time order, and a speech control that
// records each call at the clock's time with fixed durations.

#include "vocabulary/recite/recitesteps.h"

#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct FakeClockTimers : IReciteTimers {
    long nNow = 0;  // ms
    std::map<unsigned, long> due;  // timer id -> firing time

    // Restarting an id overwrites its firing time, so each id is pending at most once.
    void StartTimer(unsigned nID, unsigned nElapse) override { due[nID] = nNow + nElapse; }
    void KillTimer(unsigned nID) override { due.erase(nID); }

    // Fires the earliest pending timer; false when none is pending.
    bool FireNext(CReciteSteps& steps)
    {
        if (due.empty())
            return false;
        auto earliest = due.begin();
        // The map is ordered by id, not by time, so the earliest is found by a scan; on equal
        // times the lowest id wins, because only a strictly earlier time replaces it.
        for (auto it = due.begin(); it != due.end(); ++it)
            if (it->second < earliest->second)
                earliest = it;
        const unsigned nID = earliest->first;
        // The clock moves before OnTimer, so timers started and speech recorded inside the handler
        // are stamped with the firing time; the entry is erased first so the handler can restart
        // the same id.
        nNow = earliest->second;
        due.erase(earliest);
        steps.OnTimer(nID);
        return true;
    }
};

struct SpokenCall {
    long nTime;
    std::string strCall;  // "Speak" or "Speak2"
    std::string strText;
    std::string strVoice;  // "E0", "C1" ...
};

struct FakeSpeech : IReciteSpeech {
    FakeClockTimers& clock;
    // Durations are keyed by the exact text; any text not listed gets dDefaultDuration, 0.2 s.
    std::map<std::string, double> durations;
    double dDefaultDuration = 0.2;
    bool bEnglish = true;
    bool bChinese = true;
    std::string strVoice;
    std::vector<SpokenCall> spoken;
    int nStops = 0;
    // Queued events: kind, start, end.
    std::deque<std::tuple<int, int, int>> events;
    // The event last taken by GetEvent; the three getters below read its kind, start and end.
    std::tuple<int, int, int> current{0, 0, 0};

    explicit FakeSpeech(FakeClockTimers& c) : clock(c) {}

    void SetEnglishVoice(int n) override { strVoice = "E" + std::to_string(n); }
    void SetChineseVoice(int n) override { strVoice = "C" + std::to_string(n); }
    double GetDuration(const std::string& s) override
    {
        auto it = durations.find(s);
        return it == durations.end() ? dDefaultDuration : it->second;
    }
    void Speak(const std::string& s) override { spoken.push_back({clock.nNow, "Speak", s, strVoice}); }
    void Speak2(const std::string& s) override { spoken.push_back({clock.nNow, "Speak2", s, strVoice}); }
    void Stop() override { ++nStops; }
    bool HasEnglishVoice() override { return bEnglish; }
    bool HasChineseVoice() override { return bChinese; }
    bool GetEvent() override
    {
        if (events.empty())
            return false;
        current = events.front();
        events.pop_front();
        return true;
    }
    int GetEventValue() override { return std::get<0>(current); }
    bool GetStatus() override { return true; }
    int GetStatusStartValue() override { return std::get<1>(current); }
    int GetStatusEndValue() override { return std::get<2>(current); }
    // Type 1 only after SetChineseVoice; an English voice, or no voice set yet, gives 0.
    int GetVoiceType() override { return strVoice.starts_with("C") ? 1 : 0; }
    unsigned long hNotify = 0;
    void SetNotifyWindow(unsigned long h) override { hNotify = h; }
};

struct FakeDisplay : IReciteDisplay {
    std::string strEnglish, strChinese;
    std::vector<std::tuple<int, int, int>> ranges;
    // The middle text is ignored.
    void SetTexts(const std::string& e, const std::string&, const std::string& c) override
    {
        strEnglish = e;
        strChinese = c;
    }
    void SetSpokenRange(int s, int e, int k) override { ranges.emplace_back(s, e, k); }
};
