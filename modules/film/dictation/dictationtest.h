#pragma once

// The dictation test of a film as plain functions: which lines it asks (the key lines
// with every word blanked, the other lines with their new-word book words blanked), the
// HTML of those lines, how a typed answer is graded, and how the keyboard moves between
// blanks. Texts are GBK; subtitle text is escaped before it enters the page.

#include "common/subtitles/medialyricfile.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// Blank number -> the right word.
using DictationAnswers = std::map<int, std::string>;
using DictationWordTest = std::function<bool(const std::string& strWord)>;

struct DictationStyle {
    bool bShowChinese = true;
    std::string strBlankColor = "#FFFFFF";  // the blanks' background, an HTML colour
};

// A run of ASCII letters and '-' is one token; every other character is a token of
// its own (a double-byte character stays whole).
std::vector<std::string> SplitDictationTokens(std::string_view text);

// "<br>" as a blank, trimmed.
std::string CleanDictationText(std::string strText);

// The HTML of a key line with every word blanked; the blanks are numbered on from the
// answers' size and added to them.
std::string BuildKeyLineHtml(const LyricLine& line, const DictationStyle& style, DictationAnswers& answers);
// The HTML of another line with its book words blanked; "" when it holds none.
std::string BuildNewWordLineHtml(const LyricLine& line, const DictationStyle& style, const DictationWordTest& isNewWord,
                                 DictationAnswers& answers);
// The escaped text with each book word as a blank numbered from nFirst; the words go
// to `words` in blank order.
std::string MarkNewWordBlanks(const std::string& strText, int nFirst, const DictationStyle& style,
                              const DictationWordTest& isNewWord, std::vector<std::string>& words);
// The whole test table in time order, answers from 0; "" when no line is asked.
std::string BuildDictationTest(const LyricLineMap& lines, const DictationStyle& style,
                               const DictationWordTest& isNewWord, DictationAnswers& answers);

// One comparison serves the mark beside a blank, the score and the passed words: the
// trimmed text equals the right word, letter case ignored.
enum class DictationGrade { Empty, Right, Wrong };
DictationGrade GradeDictationAnswer(std::string_view typed, std::string_view right);

struct DictationScore {
    int nRight = 0;
    int nWrong = 0;
    int nEmpty = 0;
};

// The blank the keyboard moves to from nCurrent among nBlanks (numbered 0 to
// nBlanks-1); nCurrent itself when there is nowhere to go. Moving on from the last blank
// sets bCheck: the test is then checked instead.
int PreviousDictationBlank(int nCurrent, int nBlanks);
int NextDictationBlank(int nCurrent, int nBlanks, bool& bCheck);
// After checking, the next move forward lands on the first blank.
inline constexpr int kBeforeFirstBlank = -1;
