#pragma once

// Free functions on GBK texts shared by every module: record fields, play times,
// English and Chinese text, punctuation and explanation clean-up, word keys, masks
// for the typing exercises, character counting, sentences and code pages. They keep
// no state and may be called from any thread.
//
// Splitting, searching and case changes walk whole characters, so a trail byte that
// equals '|', '\\', a letter or a punctuation sign is never taken for that character.

#include "platform/types.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

using StringMap = std::map<int, std::string>;
using StringList = std::vector<std::string>;

// Fields and records. Unless the separator is a tab, it is first turned into tabs;
// line feeds are dropped; tabs already in the record separate fields too.
int CountSeparators(std::string_view separator, std::string_view record);
std::string GetSubString(std::string_view separator, std::string_view record, int n);

// Play times. A leading "00:" is dropped, so times under an hour read minutes:seconds.
// Negative times read as zero.
std::string FormatPlayTime(int nSeconds);
std::string FormatPlayTimeFraction(double dSeconds);
std::string FormatPlayTimeMs(int nMilliseconds);
// Milliseconds of "h:m:s.f" and its shorter forms; the last field is always the
// fraction ("01:02" is 1.02 s). 0 for a text that is not a time stamp.
int ParseTimeStamp(std::string_view text);
bool IsNumberText(std::string_view text, bool bIgnoreSigns);

// Character classes. The Chinese tests work on bytes above 160, as the files expect.
bool IsEnglishWord(std::string_view text);
bool ContainsChinese(std::string_view text);
int FindChineseStart(std::string_view text);
bool BeginsWith01(std::string_view text);
bool MapContainsNoCase(std::string_view text, const StringMap& map);

// Normalising.
std::string NormalizePunctuation(std::string text);
std::string NormalizeExplanation(std::string text);
std::string NormalizeWordKey(std::string word);
std::string TitleToFileName(std::string title);
std::string ConvertPartOfSpeech(std::string explanation, bool bToChinese);

// Masks and letters.
std::string MaskNonSpaces(std::string_view text);
std::string MaskLetters(std::string_view text);
std::string SeparateLetters(std::string_view text);
bool SameLetters(std::string_view answer, std::string_view expected);

// Character counting: a GBK lead byte and its trail are one character.
std::string MbcsLeft(std::string_view text, int n);
void MbcsSplit(std::string_view text, int n, std::string& head, std::string& rest);
std::string HighlightText(std::string_view text, int nStart, int nEnd);

// Sentences, numbers, colours.
StringMap SplitSentences(std::string_view text);
std::string IntToString(int n);
std::string ColorToHtml(COLORREF color);

// Code pages. The counting forms return the length including a terminating zero and
// fill `out` (without the zero) when it is given.
std::u16string AnsiToUnicode(std::string_view text);
std::string UnicodeToAnsi(std::u16string_view text);
int GbkToUtf8(std::string_view gbk, std::string* out);
int Utf8ToGbk(std::string_view utf8, std::string* out);
std::u16string PhoneticToUnicode(std::string_view phonetic);
