/*
 * Builds the host program's folder and settings paths, and copies the chosen skin's colours into
 * the shared skin settings.
 */
#include "controls/voxtrel/voxtrelapp.h"

#include "common/text/traditional.h"
#include "platform/profile.h"
#include "uikit/skin/skinsettings.h"

// A '/' is added unless the folder is empty or already ends in one. The other paths are built from
// m_strAppFolder, which relies on it being declared first.
CVoxtrelApp::CVoxtrelApp(const std::string& strAppFolder)
    : m_strAppFolder(strAppFolder.empty() || strAppFolder.back() == '/' ? strAppFolder : strAppFolder + "/"),
      m_strIniPath(m_strAppFolder + "Korvane.ini"), m_strSkinPath(m_strAppFolder + "Skin.ini"),
      m_strSkinFolder(m_strAppFolder + "Skin/Common/")
{
    m_bTraditional = IsTraditionalChineseLocale() ? TRUE : FALSE;
    ReadSkinColours();
}

void CVoxtrelApp::ReadSkinColours()
{
    // The skin name, "Korvane" by default, names the section the colours are read from.
    const std::string strSkin = GetPrivateProfileString("SubWindow", "Skin", "Korvane", 51, m_strSkinPath);
    SkinSettings& skin = GetSkinSettings();
    skin.strAppFolder = m_strAppFolder;
    skin.crTitleBK = static_cast<COLORREF>(GetPrivateProfileInt(strSkin, "TitleBK", SkinSettings::kDefaultTitleBK, m_strSkinPath));
    skin.crButtonBK = static_cast<COLORREF>(GetPrivateProfileInt(strSkin, "ButtonBK", SkinSettings::kDefaultButtonBK, m_strSkinPath));
    skin.crPageBK = static_cast<COLORREF>(GetPrivateProfileInt(strSkin, "PageBK", SkinSettings::kDefaultPageBK, m_strSkinPath));
    skin.strCommonFolder = m_strSkinFolder;
    skin.strSkinFolder = m_strSkinFolder;
}
