#pragma once

// What the word module takes from the program that hosts it: its folders and settings
// file, the learning-record stores, the main dictionary, the text-to-speech control and
// the file of the current learning words. The main window fills it from the application
// object; tests fill it with their own folder and stores.

#include "common/stores/storeclock.h"
#include "common/lessons/wordinfo.h"
#include "platform/types.h"

#include <functional>
#include <string>

class CDictionaryIndex;
class CKnewWordStore;
class CVoxtrelCtrl;
class CWordErrorStore;
class CWordRecordStore;

struct WordModuleContext {
    std::string strAppFolder;  // GBK, ends with '/'
    std::string strIniPath;    // "Korvane.ini" in the application folder
    BOOL bTraditional = FALSE;
    CKnewWordStore* pKnewWordStore = nullptr;
    CWordErrorStore* pWordErrorStore = nullptr;
    CWordRecordStore* pWordRecordStore = nullptr;
    CDictionaryIndex* pMainDict = nullptr;
    CVoxtrelCtrl* pSpeech = nullptr;  // null: nothing is spoken
    // "Report/CurLearnWord.xml": the reader falls back to the default lesson.
    std::function<int(WordInfoMap&)> loadCurLearnWords;
    std::function<void(const WordInfoMap&)> saveCurLearnWords;
    // The present, for the review schedule and the times of a learning step.
    StoreClock clock = CurrentLocalTime;
};
