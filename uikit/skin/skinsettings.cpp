/*
 * Fills the process-wide SkinSettings from one section of the skin ini file, falling back to the
 * built-in default for each key that is missing.
 */
#include "uikit/skin/skinsettings.h"

#include "platform/fileio.h"
#include "platform/profile.h"

void SkinSettings::Load(const std::string& strApp, const std::string& strSkinIniPath, const std::string& strSection)
{
    strAppFolder = strApp;
    bNoUseBKImage = GetPrivateProfileInt(strSection, "NoUseBKImage", 0, strSkinIniPath);
    // Colours are read as plain integers and used directly as COLORREF bits.
    crTitleBK = static_cast<COLORREF>(GetPrivateProfileInt(strSection, "TitleBK", kDefaultTitleBK, strSkinIniPath));
    crButtonBK = static_cast<COLORREF>(GetPrivateProfileInt(strSection, "ButtonBK", kDefaultButtonBK, strSkinIniPath));
    crPageBK = static_cast<COLORREF>(GetPrivateProfileInt(strSection, "PageBK", kDefaultPageBK, strSkinIniPath));
    // The content colour is always white and is not read from the file.
    crContentBK = 0xFFFFFF;
    std::string strSkin = GetPrivateProfileString(strSection, "SkinPath", kDefaultSkin, 50, strSkinIniPath);
    // A name that could leave the Skin folder falls back to the default skin.
    if (!IsPlainName(strSkin))
        strSkin = kDefaultSkin;
    strSkinFolder = strAppFolder + "Skin/" + strSkin + "/";
    strCommonFolder = strAppFolder + "Skin/Common/";
}

SkinSettings& GetSkinSettings()
{
    // A function-local static, built on the first call and shared by every caller.
    static SkinSettings settings;
    return settings;
}
