#pragma once

// The skin values every skinned window reads: colours, skin folders and the
// program's folder. The application object owns the process-wide instance and
// fills it at start and whenever the skin changes; windows only read it.

#include "platform/types.h"

#include <string>

struct SkinSettings {
    static constexpr COLORREF kDefaultTitleBK = 16752193;   // 0xFF9E41
    static constexpr COLORREF kDefaultButtonBK = 16757840;  // 0xFFB450
    static constexpr COLORREF kDefaultPageBK = 16773345;    // 0xFFF0E1
    static constexpr const char* kDefaultSkin = "Windows8Blue";

    std::string strAppFolder;     // GBK, ends with '/'
    BOOL bNoUseBKImage = FALSE;
    COLORREF crTitleBK = kDefaultTitleBK;
    COLORREF crButtonBK = kDefaultButtonBK;
    COLORREF crPageBK = kDefaultPageBK;
    COLORREF crContentBK = 0xFFFFFF;
    std::string strCommonFolder;  // strAppFolder + "Skin/Common/"
    std::string strSkinFolder;    // strAppFolder + "Skin/" + skin folder + "/"
    HWND hMainWnd = 0;            // the program's main window, which shows the help

    // Reads section strSection of strSkinIniPath ("Skin.ini"); a missing file, section
    // or key gives the defaults. A skin folder name that is not a plain name (it
    // would leave the Skin folder) is replaced by the default skin.
    void Load(const std::string& strAppFolder, const std::string& strSkinIniPath, const std::string& strSection);
};

// The process-wide skin values.
SkinSettings& GetSkinSettings();
