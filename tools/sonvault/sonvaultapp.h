#pragma once

// The application object of a lesson download program: its folders, settings files,
// skin and the caption of the main program's window, which is where every report
// goes; and the start-up that runs the window the command line asks for.

#include "platform/types.h"
#include "tools/sonvault/vaultprogram.h"

#include <string>
#include <string_view>

// The command line: the main window's caption, then optionally a category id and
// name, joined by "|".
struct VaultCommandLine {
    std::string strTitle;
    bool bOpenList = false;
    std::string strCategoryId;
    std::string strCategoryName;
};
VaultCommandLine ParseVaultCommandLine(std::string_view commandLine);

class CSonvaultApp {
public:
    explicit CSonvaultApp(const VaultProgram& program = SonvaultProgram());
    virtual ~CSonvaultApp() = default;

    // Runs the category window or a category's lesson list; FALSE, as nothing is
    // left to run afterwards. Needs a QApplication.
    BOOL InitInstance(std::string_view commandLine);
    // The application folder (the running program's, or `strAppFolder`: tests run in
    // their own), the settings files and the download root.
    void LoadAppPaths(const std::string& strAppFolder = std::string());
    void LoadSkinColors();

    // Sends WM_PAGES_NOTIFY to the main program's window. Nothing is sent without a
    // caption: an empty caption names no window of ours.
    bool NotifyMainWindow(WPARAM wParam, LPARAM lParam) const;

    const VaultProgram& m_program;
    std::string m_strIniPath;       // m_strAppFolder + "Korvane.ini"
    std::string m_strSkinIniPath;   // m_strAppFolder + "Skin.ini"
    std::string m_strAppFolder;     // GBK, ends with '/'
    std::string m_strDownloadRoot;  // GBK, ends with '/'
    std::string m_strTitle;         // the main program's window caption
    BOOL m_bTraditional = FALSE;
};

class CPagevaultApp : public CSonvaultApp {
public:
    CPagevaultApp() : CSonvaultApp(PagevaultProgram()) {}
};

// The whole of either program's main(): the Qt application, then the application
// object on the command line. The main program passes its caption, or
// caption|id|name, as one argument; a command line split by a shell is joined back,
// as the original read its command line whole.
int RunVaultProgram(int argc, char** argv, const VaultProgram& program);
