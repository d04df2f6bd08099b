#pragma once

// Word extraction as its worker sees it: the lines of a subtitle, lyric or reading
// lesson file are cut into sentence segments and words, every word and every phrase of
// up to four words is looked up in the worker's own copy of the main dictionary, and
// the entries up to the chosen word level are collected. The worker writes nothing:
// the dialog hands the results to the new-word book on the user-interface thread.

#include "common/lessons/wordinfo.h"
#include "vocabulary/dictionaryindex.h"

#include <atomic>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

class CKnewWordStore;
class CNewWordStore;
class IProgressBar;

// Line number (from 1) -> the line's English text (GBK).
using ExtractLineMap = std::map<int, std::string>;
// The dictionary's word text -> its entry.
using ExtractResultMap = std::map<std::string, WordInfo>;

// The word levels of the level box: index -> highest level accepted (0: every word).
inline constexpr int kWordLevelCount = 6;
extern const char* const kWordLevelNames[kWordLevelCount];

enum class ExtractResult { Finished, Stopped };

struct WordExtractJob {
    ExtractLineMap lines;
    IProgressBar* pProgress = nullptr;
    // Called with 0 for every entry stored (the running count); none: no count.
    std::function<void(int)> notify;
    ExtractResultMap results;
    std::set<std::string> resultKeys;  // the results' words, lower-cased

    std::optional<CDictionaryIndex> mainDict;  // the worker's own copy
    int nLevel = 0;                            // index of the level box
    std::atomic<bool> bAbort{false};

    // Candidate -> its entry, or none when the dictionary has no entry for it. Films
    // repeat their words; the dictionary is read once per distinct candidate.
    std::map<std::string, std::optional<WordInfo>> lookups;
};

// The lines of a file: subtitle and lyric files (bLyric) by their English texts, a
// reading lesson by its sentences' English texts. FALSE for a subtitle file that
// cannot be read; a reading lesson that cannot be read gives no lines.
BOOL LoadExtractLines(int bLyric, const std::string& strPath, ExtractLineMap& lines);

// The words of one sentence segment: runs of ASCII letters, "-" and "'"; every other
// character ends a word. A leading "-" (a dialogue dash) is dropped first.
std::vector<std::string> SplitSegmentWords(std::string strSegment);

void ExtractWordsOfLine(WordExtractJob& job, const std::string& strSegment);
ExtractResult RunWordExtract(WordExtractJob& job);

// The results that are not known words go into the new-word book; the number added.
int AddToNewWordBook(const ExtractResultMap& results, CKnewWordStore* pKnown, CNewWordStore& newWords);
