#pragma once

// The one application object of Korvane: the paths, skin values, dictionaries,
// learning-record stores, common font and speech control that every window of the
// program shares, and the start-up that prepares the machine and runs the main
// window.

#include "common/lessons/wordinfo.h"
#include "platform/messages.h"
#include "platform/types.h"
#include "vocabulary/dictionaryindex.h"
#include "vocabulary/newwordstore.h"
#include "words/knewwordstore.h"
#include "words/worderrorstore.h"
#include "words/wordrecordstore.h"

#include <QFont>

#include <string>

class CVoxtrelCtrl;
class CWordLesson;

class CKorvaneApp {
public:
    CKorvaneApp();
    CKorvaneApp(const CKorvaneApp&) = delete;
    CKorvaneApp& operator=(const CKorvaneApp&) = delete;

    // Prepares the machine and runs the main window until it closes; FALSE, as the
    // program has nothing left to run afterwards. Needs a QApplication.
    BOOL InitInstance();
    // Exit work after the main window has gone; the process's exit code.
    int ExitInstance();
    // Offered every key and mouse press of the program first; TRUE when the splash
    // window took it.
    BOOL PreTranslateMessage(const MSG* pMsg);

    // The application folder (the running program's, or `strAppFolder` when given:
    // tests and the bench run in their own folder) and the two settings paths.
    void InitPaths(const std::string& strAppFolder = std::string());
    BOOL RegisterControls();
    void CreateDataFolders();
    void LoadSkinSettings();
    void LoadDictionaries();

    void SaveCurLearnWords(const WordInfoMap& words);
    int LoadCurLearnWords(WordInfoMap& words);
    // Gives an opened lesson the check that leaves out the learner's known words.
    void SetKnownWordCheck(CWordLesson& lesson);

    void ShowHelpTopic();

    std::string m_strIniPath;      // m_strAppFolder + "Korvane.ini"
    std::string m_strSkinIniPath;  // m_strAppFolder + "Skin.ini"
    std::string m_strAppFolder;    // GBK, ends with '/'
    BOOL m_bTraditional = FALSE;
    CVoxtrelCtrl* m_pSpeech = nullptr;  // owned by the main window; null without one
    QFont m_font;
    CDictionaryIndex m_dictMain;
    CDictionaryIndex m_dictSecond;
    int m_nCurPage = 0;
    CKnewWordStore m_knewWordStore;
    CNewWordStore m_newWordStore;
    CWordRecordStore m_wordRecordStore;
    CWordErrorStore m_wordErrorStore;
    BOOL m_bNoUseBKImage = FALSE;
    COLORREF m_crTitleBK = 0;
    COLORREF m_crButtonBK = 0;
    COLORREF m_crPageBK = 0;
    COLORREF m_crContentBK = 0xFFFFFF;
    std::string m_strCommonFolder;  // m_strAppFolder + "Skin/Common/"
    std::string m_strSkinFolder;    // m_strAppFolder + "Skin/" + skin + "/"
    std::string m_strHelpTopic;
    BYTE m_bPopupBlocked = FALSE;
};

// The application object. First use needs a QApplication (for the common font).
CKorvaneApp& theApp();
