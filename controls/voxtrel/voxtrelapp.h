#pragma once

// What the control library keeps for all its controls: the folders and settings
// files of the program that hosts it, the skin colours of its dialog and the
// Traditional Chinese flag.

#include "platform/types.h"

#include <string>

struct CVoxtrelApp {
    std::string m_strAppFolder;   // the host program's folder, ending in '/'
    std::string m_strIniPath;     // "Korvane.ini" in it
    std::string m_strSkinPath;    // "Skin.ini" in it
    std::string m_strSkinFolder;  // "Skin/Common/" below it
    BOOL m_bTraditional = FALSE;

    explicit CVoxtrelApp(const std::string& strAppFolder);
    // Reads the title, button and page colours of the skin named in [SubWindow] Skin
    // into the library's skin settings, which its skinned dialog draws with. The
    // images always come from the common skin folder.
    void ReadSkinColours();
};
