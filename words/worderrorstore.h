#pragma once

// How often the learner got each word wrong, per learn type (0 to 3), test type (10 to
// 13) and review stage (1000 + the stage value), and a letter index of every word that
// ever had an error, which the review page walks for words that failed a review. The
// counts only grow. Nothing is cached: every call loads one file, changes it and saves it.
//
// Files under the store folder: "Word/abc.xml" (root "List", one element per word key
// with "T<kind>" counts); "Index/<first character>.xml" (root "List", one "V" element per
// indexed word with W word, P phonetic, E explanation).

#include "platform/types.h"
#include "common/lessons/knewwordrecord.h"

#include <map>
#include <string>

struct WordErrorRecord {
    std::string strWord;
    std::map<int, int> counts;  // error kind to count
};

class CWordErrorStore {
public:
    CWordErrorStore();

    // The store folder becomes "<application folder>Report/WordError/".
    void SetRootFolder(std::string strAppFolder);

    void AddError(std::string word, std::string phonetic, std::string explain, int nKind);
    void AddToIndex(std::string word, std::string phonetic, std::string explain);
    // Fills the counts of every kind (0 for kinds without errors); the caller sets the
    // record's word.
    BOOL LoadErrorCounts(std::string word, WordErrorRecord& record);
    // Appends the indexed words under A to Z that had a review error, numbered on from the
    // map's size; returns the map's size.
    int GetReviewErrorWords(KnewWordNumberMap& map);

private:
    std::string m_strFolder;
    std::map<int, std::string> m_ErrorKindNames;  // kind to its attribute name "T<kind>"
};

BOOL HasReviewError(WordErrorRecord record);
