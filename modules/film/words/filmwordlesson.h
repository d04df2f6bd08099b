#pragma once

// The film page's "make a word lesson" button after the page has paused and taken the
// selected film's subtitle file: the word extraction dialog runs on that file, or the
// learner is told that there is none.

#include <string>

class CDictionaryIndex;
class CKnewWordStore;
class CNewWordStore;
class QWidget;

// 0 once the dialog has run; -1 (after the message) when the subtitle file is missing.
int ExtractFilmSubtitleWords(QWidget* pOwner, const std::string& strSubtitle, const CDictionaryIndex* pMainDict,
                             CNewWordStore* pNewWords, CKnewWordStore* pKnown);
