#pragma once

// How each kind of practice of a word went: per learn type (0 to 3) the passes in a row,
// errors, last result and the seconds needed, per test type (10 to 13) the results,
// errors and last result, the stage of the last review, and the history of every single
// result. A second family of files lists day by day which words were practised.
// Nothing is cached: every call loads the file it needs, changes it and saves it.
//
// Files under the store folder: "Word/abc.xml" (root "List", one element per word key
// with the counters LR0..LT3, TR10..TS13, RT and one "T" child per result: V time,
// T type, S result); "Date/yyyymmdd.xml" (root "All" with V the word count, one element
// per key with V the word, T the type and S the result of its latest practice that day).

#include "platform/types.h"
#include "common/stores/storeclock.h"

#include <map>
#include <string>
#include <utility>

// R passes (learn) or results (test), E errors, T seconds (learn only), S last result.
struct ResultCounter {
    int R = 0;
    int E = 0;
    int T = 0;
    std::string S;
};
using ResultCounterMap = std::map<int, ResultCounter>;

// V time "%Y-%m-%d %H:%M:%S", T type, S result.
struct ResultHistoryItem {
    std::string V;
    int T = 0;
    std::string S;
};
// Numbered from 0 in file order.
using ResultHistoryMap = std::map<int, ResultHistoryItem>;

struct WordResultRecord {
    std::string strWord;  // empty when the word has no record
    ResultCounterMap counters;
    ResultHistoryMap history;

    // The counter of a type; zeros and an empty text for a type without one.
    ResultCounter GetCounter(int nType) const
    {
        const auto it = counters.find(nType);
        return it == counters.end() ? ResultCounter{} : it->second;
    }
};

class CWordRecordStore {
public:
    // The store folder becomes "<application folder>Report/WordRecord/".
    void SetRootFolder(std::string strAppFolder);
    void SetClock(StoreClock clock) { m_clock = std::move(clock); }

    // Results: "P" right, "K" declared known, anything else an error.
    void SetLearnResult(std::string word, int nLearnType, std::string result, int nSeconds);
    void SetTestResult(std::string word, int nTestType, std::string result);
    // Stage -1 (made known outside the schedule) is recorded as type 999.
    void AddReviewResult(std::string word, int nStage, std::string state);
    // `time` is "%Y-%m-%d %H:%M:%S"; its date names the day file.
    void UpdateDayFile(std::string word, std::string time, int nType, std::string result);

    BOOL GetWordResults(std::string word, WordResultRecord& record);
    // Appends the word's history to the map, numbered on from its size.
    void GetWordHistory(std::string word, ResultHistoryMap& map);
    // Clears the counters of the learn and test types; the history and RT stay.
    void ResetWordResults(std::string word);
    // How many words were learnt or tested on each day that has a day file: date
    // ("%Y-%m-%d") -> count.
    void CountWordsPerDay(std::map<std::string, int>& map);

private:
    void SetResult(const std::string& word, int nType, const std::string& result, const int* pSeconds);
    std::string Now() const { return FormatStoreTime(m_clock(), "%Y-%m-%d %H:%M:%S"); }

    std::string m_strFolder;
    StoreClock m_clock = CurrentLocalTime;
};

// The tests answer FALSE for a record without word.
BOOL IsLearnTypeDone(WordResultRecord record, int nLearnType, int nCount);
BOOL IsLastResultPassed(WordResultRecord record, int nType);
BOOL HasLearnErrors(WordResultRecord record);
// TRUE when the seconds of a learn type exceed its threshold of section "UnknewWord" in
// the main settings file.
BOOL IsUnfamiliarWord(WordResultRecord record);
