#pragma once

// A word as the record stores hand it over: a known word with its learn time and review
// state, an error word, or a word of the new-word book (then only word, phonetic,
// explanation and the time it was added are filled).

#include <map>
#include <string>

struct KnewWordRecord {
    std::string strWord;         // as the learner met it, any case
    std::string strPhonetic;
    std::string strExplain;
    std::string strLearnTime;    // "%Y-%m-%d %H:%M:%S"
    int nReviewStage = 0;        // a stage value of the review schedule, -1 outside it
    std::string strReviewState;  // "P" passed, "F" failed, or empty
    std::string strReviewTime;   // "%Y-%m-%d %H:%M:%S", or empty

    bool operator==(const KnewWordRecord&) const = default;
};

// Keyed by the lower-cased word.
using KnewWordRecordMap = std::map<std::string, KnewWordRecord>;
// Numbered from 1.
using KnewWordNumberMap = std::map<int, KnewWordRecord>;
// A date "yyyy-mm-dd" to a count.
using DateCountMap = std::map<std::string, int>;

// The same record under the name the word pages and the new-word book use.
using WordBrief = KnewWordRecord;
using WordBriefMap = KnewWordNumberMap;
