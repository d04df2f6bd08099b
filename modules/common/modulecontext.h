#pragma once

// What a module page of the main window (spoken, reading, audio, film) takes from the
// application object. The main window fills it; tests fill it with their own folder,
// speech control and new-word book.

#include "platform/types.h"

#include <string>

class CNewWordStore;
class CVoxtrelCtrl;
class QWidget;

struct ModulePageContext {
    std::string strAppFolder;  // GBK, ends with '/'
    std::string strIniPath;    // "Korvane.ini" in the application folder
    BOOL bTraditional = FALSE;
    CVoxtrelCtrl* pSpeech = nullptr;         // null: nothing is spoken
    CNewWordStore* pNewWordStore = nullptr;  // null: no word is marked as new
};
