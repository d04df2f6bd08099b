#pragma once

// The learning steps that every learning, game and test page of the word module runs in
// the same way over the current words of the word main page: the words still to do,
// the word to ask next (a word shown a while ago comes back first), the answer recorded
// in the learning records, the progress in the title, and the speech and highlight of
// the word's examples. The functions keep no state: the running step lives in the word
// main page (PendingWordTimes, m_nCurKey) and in the calling page (its pending words,
// its progress map and pass target).
//
// A page runs a step thus: on activation LoadStepWords fills its pending words and
// progress map, ShowLessonTitle or ShowLearnProgress (with CountLearnPasses) writes the
// title; it asks pending word 1 or PickForgottenWord; after an answer it calls
// RecordLearnResult (or RecordTestResult) and then AdvancePendingWord, requeueing the
// word while its passes in a row are below the target; the step ends when the pending
// words are empty.
//
// Learn types: 0 first learning, 1 explanation, 2 spelling, 3 listening, 10 to 13 the
// examination kinds 0 to 3, 1000 + a stage value for a review test, -1 every word.
// Result letters: "P" passed, "E" error, "F" forgotten, "K" known.

#include "common/lessons/wordinfo.h"
#include "words/wordrecordstore.h"

#include <map>
#include <string>

class CHtmlCtrl;
class CWordMainPage;

// A word's progress: per learn type the passes in a row (R) and the last letter (S).
using WordRounds = WordResultRecord;
// Word -> progress, ordered byte by byte.
using WordRoundsMap = std::map<std::string, WordRounds>;

// Part codes of WM_SPEAK_TARGET.
inline constexpr int kSpeakExample = 3;
inline constexpr int kSpeakExampleChinese = 4;
inline constexpr int kSpeakEnglishExplain = 5;
inline constexpr int kSpeakNothing = -1;

// Titles: element "Title" of the page's HTML.
void ShowLessonTitle(CWordMainPage& page, CHtmlCtrl* pHtml, int nCount);
void ShowLearnProgress(int nPassTarget, CWordMainPage& page, CHtmlCtrl* pHtml, int nDone);

// The current words that are not known, numbered from 1.
void CopyUnknownLessonWords(WordInfoMap& words, CWordMainPage& page);
void LoadStepWords(CWordMainPage& page, WordInfoMap& words, WordRoundsMap& rounds, int nLearnType, int nPassTarget,
                   int bShuffle);
void LoadWordRounds(CWordMainPage& page, WordRoundsMap& rounds);
// The word's entry, or an empty record carrying the word.
WordRounds FindWordRounds(const WordRoundsMap& rounds, const std::string& strWord);

// The pending word to ask next (a copy; empty when there are none). The word just shown
// is stamped with the present time first.
WordInfo& PickForgottenWord(CWordMainPage& page, WordInfo& next, const WordInfoMap& pending,
                            const std::string& strCurWord);
// Takes the asked word (key m_nCurKey) out of the pending words and renumbers them; with
// bRequeue it goes to the end, else it leaves PendingWordTimes too.
void AdvancePendingWord(CWordMainPage& page, WordInfoMap& pending, int bRequeue);

// One answer into the learning records and the progress map; the word's new progress.
WordRounds& RecordLearnResult(CWordMainPage& page, WordRounds& record, const std::string& strWord,
                              WordRoundsMap& rounds, int nLearnType, const std::string& strLetter, int nSeconds);
WordRounds& RecordTestResult(CWordMainPage& page, WordRounds& record, const std::string& strWord,
                             WordRoundsMap& rounds, int nLearnType, const std::string& strLetter);
// The passes of all words, each counted up to the target ("K" counts as the target).
int CountLearnPasses(const WordRoundsMap& rounds, int nLearnType, int nPassTarget);

// Appends a word to the current words unless one has it already (case ignored).
void AddWordToCurrentList(CWordMainPage& page, const std::string& strWord, const std::string& strPhonetic,
                          const std::string& strExplain);

// Completes the word from the main dictionary and returns the HTML of its dictionary
// explanation, roots, synonyms, antonyms, forms, examples and English explanations.
// Every outside text is escaped.
std::string MakeExamplesHtml(CWordMainPage& page, WordInfo& word);

// The speech and pop-up links of a word panel; nothing without a word.
void HandleSpeechCommand(CWordMainPage& page, const WordInfo* pWord, const std::string& strCommand);
// Drains the speech events: the element being spoken shows the spoken words highlighted
// and is restored when speaking ends.
void HighlightSpokenPart(int nIndex, CWordMainPage& page, CHtmlCtrl* pHtml, const WordInfo* pWord, int nPart);

void ShowWordPopup(CWordMainPage& page, const std::string& strText);
// Element "Info": the text, in a font of that colour when one is given.
void ShowInfo(CHtmlCtrl* pHtml, const std::string& strText, const std::string& strColor);
// The previous word's panel.
void ShowLastWord(const WordInfo& word, CHtmlCtrl* pHtml);

// 1 when the word is a phrase: a blank, "-", "_", "/" or "\" after its first character.
int MarkPhraseItem(WordInfo& word);
