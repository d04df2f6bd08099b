/*
 * Holds the application object. Its constructor links the word stores together. InitInstance reads
 * the command line for the splash, sets up the paths, registers controls, creates the report
 * folders, loads the skin and then runs the main dialog modally. ExitInstance may start a helper
 * program that sits beside the executable. Other methods root the word stores, load both
 * dictionary files, and save and restore the current learning list as XML in the Report folder. If
 * that list is empty after loading, the first lesson of a default book fills it.
 */
#include "shell/korvaneapp.h"

#include "common/system/filehelpers.h"
#include "common/text/scrambler.h"
#include "common/text/traditional.h"
#include "common/lessons/wordlesson.h"
#include "common/xml/xmldoc.h"
#include "platform/component.h"
#include "platform/fileio.h"
#include "platform/fonts.h"
#include "platform/messagebox.h"
#include "platform/process.h"
#include "platform/profile.h"
#include "platform/strutil.h"
#include "uikit/help/helpwindow.h"
#include "shell/korvanedlg.h"
#include "shell/splashwnd.h"
#include "uikit/controls/folderutil.h"
#include "uikit/skin/skinsettings.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <filesystem>

namespace {

// The word book that fills an empty learning list, stored scrambled like every
// built-in text: type folder, book and lesson.
constexpr const char* kDefaultBookType = "IMGNFEIAIGJEFUGZ";  // 分级词汇
constexpr const char* kDefaultBook = "GHDMGDDNEAHVGBHX";   // 入门词汇
constexpr const char* kDefaultLesson = "IOHVBGAWFD";       // 第1课

std::string ExecutableFolder()
{
    // A trailing '/' is added so that later concatenations such as folder + "Korvane.ini" form
    // valid paths.
    std::string folder = FromDiskPath(std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()));
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

}  // namespace

CKorvaneApp::CKorvaneApp()
    : m_bTraditional(GetTraditionalChinese())
    , m_font(MakeFont("宋体", 13, FW_NORMAL))
    , m_dictMain(CDictionaryIndex::Variant::MainProgram)
    , m_dictSecond(CDictionaryIndex::Variant::MainProgram)
{
    m_font.setStyleHint(QFont::SansSerif);
    // Unlearning a new word makes it a word to learn again: it leaves the known words
    // and its results start afresh.
    m_knewWordStore.SetWordRecordStore(&m_wordRecordStore);
    m_newWordStore.SetRelearnHandler([this](const std::string& word) {
        m_knewWordStore.RemoveWord(word);
        m_wordRecordStore.ResetWordResults(word);
    });
}

// A function-local static, so the one application object is created on the first call.
CKorvaneApp& theApp()
{
    static CKorvaneApp app;
    return app;
}

BOOL CKorvaneApp::InitInstance()
{
    // Started for automation or embedding, the program shows no splash.
    BOOL bSplash = TRUE;
    // mid(1) skips the program path, and option drops the first character of each argument.
    // "/embedding" and "-Automation" therefore both turn the splash off, whatever their case.
    for (const QString& arg : QCoreApplication::arguments().mid(1)) {
        const QString option = arg.mid(1);
        if ((arg.startsWith('-') || arg.startsWith('/')) &&
            (option.compare("Embedding", Qt::CaseInsensitive) == 0 ||
             option.compare("Automation", Qt::CaseInsensitive) == 0))
            bSplash = FALSE;
    }
    CSplashWnd::EnableSplash(bSplash);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    SetMessageBoxCaption("Korvane");
    // InitPaths must come first, because the next three calls build their paths from
    // m_strAppFolder.
    InitPaths();
    RegisterControls();
    CreateDataFolders();
    LoadSkinSettings();
    QGuiApplication::restoreOverrideCursor();

    CKorvaneDlg dlg;
    dlg.DoModal();
    // Returns FALSE once the main dialog has closed.
    return FALSE;
}

BOOL CKorvaneApp::PreTranslateMessage(const MSG* pMsg)
{
    return CSplashWnd::FilterAppMessage(pMsg);
}

int CKorvaneApp::ExitInstance()
{
    OsVersion version;
    // An absent "Reapex" key reads as 1, so the helper starts unless Korvane.ini sets it to 0, and
    // only when the OS version query succeeds.
    if (QueryOsVersion(version) && GetPrivateProfileInt("Korvane", "Reapex", 1, m_strIniPath) != 0) {
        // Only the copy beside the program is started, never one found elsewhere.
        const std::string strReapex = m_strAppFolder + "Reapex";
        if (FileExists(strReapex))
            WinExec(strReapex, {}, 0);
    }
    return 0;
}

void CKorvaneApp::InitPaths(const std::string& strAppFolder)
{
    // An empty argument means the executable's folder. Both branches give a non-empty string, so
    // back() is valid.
    m_strAppFolder = strAppFolder.empty() ? ExecutableFolder() : strAppFolder;
    if (m_strAppFolder.back() != '/')
        m_strAppFolder += '/';
    m_strIniPath = m_strAppFolder + "Korvane.ini";
    m_strSkinIniPath = m_strAppFolder + "Skin.ini";
    SetAppFolder(m_strAppFolder);
}

BOOL CKorvaneApp::RegisterControls()
{
    RegisterControlsInFolder(m_strAppFolder + "OCX");
    return TRUE;
}

void CKorvaneApp::CreateDataFolders()
{
    static const char* const folders[] = {
        "Report/KnewWord/Word",   "Report/KnewWord/Date",   "Report/NewWord/Word",
        "Report/NewWord/Date",    "Report/WordRecord/Word", "Report/WordRecord/Date",
        "Report/Media",           "Report/Read",            "Report/WordError/Index",
        "Report/WordError/Word",  "Report/Share/Download",  "Report/Share/Upload",
    };
    CFolderUtil util;
    for (const char* folder : folders)
        util.CreateFolder(m_strAppFolder + folder, FALSE);
}

void CKorvaneApp::LoadSkinSettings()
{
    SkinSettings& skin = GetSkinSettings();
    skin.Load(m_strAppFolder, m_strSkinIniPath, GetExeTitle());
    m_bNoUseBKImage = skin.bNoUseBKImage;
    m_crTitleBK = skin.crTitleBK;
    m_crButtonBK = skin.crButtonBK;
    m_crPageBK = skin.crPageBK;
    // The content background is always white, whatever the skin says.
    m_crContentBK = 0xFFFFFF;
    m_strCommonFolder = skin.strCommonFolder;
    m_strSkinFolder = skin.strSkinFolder;
}

void CKorvaneApp::LoadDictionaries()
{
    // The stores are rooted in the application folder before the dictionaries load.
    m_knewWordStore.SetRootFolder(m_strAppFolder);
    m_newWordStore.SetRootFolder(m_strAppFolder);
    m_wordRecordStore.SetRootFolder(m_strAppFolder);
    m_wordErrorStore.SetRootFolder(m_strAppFolder);

    // Entries are read from the file on demand, whether the index loaded or not.
    m_dictMain.Load(m_strAppFolder + "Dicts/MainDict.dic");
    m_dictMain.SetEntryCount(1);
    m_dictSecond.Load(m_strAppFolder + "Dicts/SubDict.dic");
    m_dictSecond.SetEntryCount(1);
}

void CKorvaneApp::SaveCurLearnWords(const WordInfoMap& words)
{
    CXmlDoc doc;
    // Entries with an empty word are skipped. Each remaining entry becomes one W element holding
    // word, phonetic, explanation and examples.
    for (const auto& [key, info] : words) {
        if (info.strWord.empty())
            continue;
        doc.AddElement("W");
        doc.SetAttribute("V", info.strWord);
        doc.SetAttribute("P", info.strPhonetic);
        doc.SetAttribute("E", info.strExplain);
        doc.SetAttribute("S", info.strExamples);
    }
    doc.Save(m_strAppFolder + "Report/CurLearnWord.xml");
}

int CKorvaneApp::LoadCurLearnWords(WordInfoMap& words)
{
    CXmlDoc doc;
    doc.Load(m_strAppFolder + "Report/CurLearnWord.xml");
    while (doc.FindElement("W")) {
        WordInfo info;
        info.strWord = doc.GetAttribute("V");
        info.strPhonetic = doc.GetAttribute("P");
        info.strExplain = doc.GetAttribute("E");
        info.strExamples = doc.GetAttribute("S");
        // Matching ignores case and includes entries added earlier in this loop, so repeated words
        // in the file are kept once.
        bool bPresent = false;
        for (const auto& [key, entry] : words) {
            if (str::EqualsNoCase(entry.strWord, info.strWord)) {
                bPresent = true;
                break;
            }
        }
        if (!bPresent)
            words.emplace(static_cast<int>(words.size()) + 1, std::move(info));
    }
    // An empty map here, from an empty file or one with no words, is filled from the default
    // book's first lesson. The known-word check is installed before the lesson loads.
    if (words.empty()) {
        CWordLesson lesson;
        if (lesson.Open(DecodeText(kDefaultBookType, FALSE), DecodeText(kDefaultBook, FALSE))) {
            SetKnownWordCheck(lesson);
            lesson.LoadLessonWords(DecodeText(kDefaultLesson, FALSE), words, false);
        }
    }
    // The count covers entries already in the map before the call as well as those just read.
    return static_cast<int>(words.size());
}

void CKorvaneApp::SetKnownWordCheck(CWordLesson& lesson)
{
    // The callback captures this, so a lesson must not outlive the application object.
    lesson.SetKnownWordCheck([this](const std::string& word) { return m_knewWordStore.IsKnown(word) != FALSE; });
}

void CKorvaneApp::ShowHelpTopic()
{
    // Opens the help window for the current topic, with the application folder passed alongside
    // it.
    CHelpWindow::Open(m_strAppFolder, m_strHelpTopic);
}
