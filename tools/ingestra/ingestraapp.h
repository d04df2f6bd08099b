#pragma once

// The import tool's application object: the paths, the skin and the Traditional
// Chinese flag its window reads, and the start-up that runs that window.

#include "platform/types.h"

#include <string>
#include <string_view>

class CIngestraApp {
public:
    CIngestraApp();

    // Runs the window for the package the command line names; FALSE, as nothing is
    // left to run afterwards. Needs a QApplication.
    BOOL InitInstance(std::string_view commandLine);
    // The application folder (the running program's, or `strAppFolder`: tests run in
    // their own) and the settings paths.
    void InitPaths(const std::string& strAppFolder = std::string());
    void LoadSkin();

    std::string m_strIniPath;      // m_strAppFolder + "Korvane.ini"
    std::string m_strSkinIniPath;  // m_strAppFolder + "Skin.ini"
    std::string m_strAppFolder;    // GBK, ends with '/'
    BOOL m_bTraditional = FALSE;
};

// The mode of a command line, read as one decimal number: blanks and a sign may lead,
// reading stops at the first other character, no digits give 0; an empty command
// line gives -1.
int ParseIngestraMode(std::string_view commandLine);
