#pragma once

// The known words: when each word became known, with its phonetic and explanation, and
// its state in the ten-stage review schedule. Nothing is cached: every call loads the
// file it needs, changes it and saves it, so every page and the sharing worker see the
// files as they are.
//
// Files under the store folder: "Word/abc.xml" holds the words whose key starts with
// "abc" (root "List", V the entry count, one element per key with D the day it became
// known and the review fields RT, RS, DT); "Date/yyyymm.xml" lists them by the day they
// became known (root "All" > "D<day>" > "W" with V word, P, E and T the time of day).

#include "platform/types.h"
#include "common/lessons/knewwordrecord.h"
#include "common/stores/storeclock.h"

#include <string>
#include <utility>

class CWordRecordStore;

class CKnewWordStore {
public:
    // The store folder becomes "<application folder>Report/KnewWord/".
    void SetRootFolder(std::string strAppFolder);
    // Review results are also recorded in this store (none: they are not).
    void SetWordRecordStore(CWordRecordStore* pWordRecordStore) { m_pWordRecordStore = pWordRecordStore; }
    void SetClock(StoreClock clock) { m_clock = std::move(clock); }

    // Makes a word known on `date` ("%Y-%m-%d", empty for today). A word already known
    // keeps its date and its month entry; a word without explanation is not taken.
    void AddWord(std::string word, std::string phonetic, std::string explain, std::string date);
    void RemoveWord(std::string word);
    // Removes a word as a loaded record lists it: from the month of its learn time.
    void RemoveWordRecord(KnewWordRecord record);
    BOOL IsKnown(std::string word);

    // Stage -1 takes the word out of the review schedule. An empty time is now.
    void SetReviewResult(std::string word, int nStage, std::string state, std::string time);
    // Outputs are left unchanged when the word has no entry.
    void GetReviewState(std::string word, int& nStage, std::string& state, std::string& time);

    // Every known word of every month, keyed by the lower-cased word; a word listed more
    // than once keeps its last listing in path and day order.
    KnewWordRecordMap LoadAllWords();
    void LoadDayWords(std::string date, KnewWordNumberMap& map, bool bAppend);
    void CountWordsPerDay(DateCountMap& map);

    // Adds (nAdd 1) or removes (nAdd 0) the word's entry of the day `date` in its month.
    void UpdateMonthFile(std::string word, std::string date, int nAdd, std::string phonetic, std::string explain);

private:
    std::string Now(const char* pFormat) const { return FormatStoreTime(m_clock(), pFormat); }

    std::string m_strFolder;
    CWordRecordStore* m_pWordRecordStore = nullptr;
    StoreClock m_clock = CurrentLocalTime;
};
