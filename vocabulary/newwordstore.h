#pragma once

// The new-word book: the learner's own list of words and phrases to learn, shared by
// every module. Nothing is kept in memory: every call loads the files it needs, changes
// them and saves them, so a change made by one page is seen by the next call of any other.
//
// Files under the store folder: "Word/abc.xml" answers quickly whether a word is in the
// book (root "List", V the entry count, one element per key with D the day it was
// added); "Date/yyyymm.xml" holds each word with its phonetic and explanation by the day
// it was added (root "All" > "D<day>" > "W" with V word, P, E and an optional T).

#include "common/text/texthelpers.h"
#include "common/lessons/wordinfo.h"
#include "platform/types.h"
#include "common/lessons/knewwordrecord.h"
#include "common/stores/storeclock.h"

#include <functional>
#include <map>
#include <string>
#include <utility>

// Word text to its entry, in byte order of the word.
using NewWordEntryMap = std::map<std::string, WordBrief>;

class CNewWordStore {
public:
    // Called with the word on every addition: a word put into the book is learnt again,
    // so the application takes it out of the known words and resets its learning rounds.
    using RelearnHandler = std::function<void(const std::string& word)>;

    // The store folder becomes "<application folder>Report/NewWord/".
    void SetRootFolder(std::string strAppFolder);
    void SetRelearnHandler(RelearnHandler handler) { m_relearn = std::move(handler); }
    void SetClock(StoreClock clock) { m_clock = std::move(clock); }

    // Adds the word with today's date. The form in which the learner met it (`source`,
    // empty for the word itself) is listed as well, so that it reads as a book word too.
    void AddWord(std::string word, std::string phonetic, std::string explain, std::string source);
    BOOL Contains(std::string word);
    void RemoveWord(std::string word);
    // Reads every month file into the map (not emptied first); returns its size.
    int LoadEntries(NewWordEntryMap& map);
    // The whole book in word order, numbered from 1.
    WordInfoMap LoadAllWords();
    // The book words and phrases (up to four words, the shortest first) in the text, once
    // per occurrence, in text order.
    StringList FindWordsInText(std::string text);
    // Deletes every file of the book; the folders stay.
    void Clear();
    // Adds (nAdd 1) or removes (nAdd 0) the word's entry of the day `date` in its month.
    void UpdateMonthFile(std::string word, std::string date, int nAdd, std::string phonetic, std::string explain);

private:
    std::string m_strFolder;
    RelearnHandler m_relearn;
    StoreClock m_clock = CurrentLocalTime;
};

// The text as HTML with every book word of it turned into an "app:NewWord:" link in the
// colour (an HTML colour text), bold when asked. The rest of the text is escaped, so
// the result can be put into a page as it is.
std::string MarkNewWordsInHtml(CNewWordStore& store, std::string text, std::string colour, BOOL bBold);
