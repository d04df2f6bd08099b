#pragma once

// What the book chooser and its pages reach of the program: the folders and the
// settings file, the known-word, learning-record and new-word stores, speech, the
// current-learning list, the help, the main dictionary for the table import, and the
// main window that closes its word pop-up. The word main page fills it; tests fill
// it with their own folder and stores.

#include "common/lessons/wordinfo.h"
#include "platform/types.h"
#include "words/ownbooks/booktableimport.h"

#include <QPointer>

#include <functional>
#include <string>

class CKnewWordStore;
class CNewWordStore;
class CWordRecordStore;
class Window;

struct BookChooserContext {
    std::string strAppFolder;  // GBK, ends with '/'
    std::string strIniPath;    // "Korvane.ini"
    CKnewWordStore* pKnewWordStore = nullptr;
    CWordRecordStore* pWordRecordStore = nullptr;
    CNewWordStore* pNewWordStore = nullptr;
    // Speaks a word: plain text, not waiting, interrupting what is being spoken.
    std::function<void(const std::string& strWord)> speak;
    // "Report/CurLearnWord.xml"; the count of words read.
    std::function<int(WordInfoMap& words)> loadCurLearnWords;
    std::function<void(const std::string& strTopic)> showHelp;
    DictionaryLookup lookup;
    // The main window: told to hide the word pop-up before any button runs.
    QPointer<Window> pOwner;
};
