/*
 * Starts the import tool. The constructor reads the Traditional Chinese flag once, and
 * InitInstance then sets the message caption, the paths and the skin in that order, because
 * LoadSkin reads the skin settings path that InitPaths builds. It then runs the dialog modally in
 * the mode parsed from the command line.
 */
#include "tools/ingestra/ingestraapp.h"

#include "common/system/filehelpers.h"
#include "common/text/traditional.h"
#include "platform/messagebox.h"
#include "tools/ingestra/ingestradlg.h"
#include "uikit/skin/skinsettings.h"
#include "platform/profile.h"

#include <cctype>
#include <climits>

int ParseIngestraMode(std::string_view commandLine)
{
    if (commandLine.empty())
        return -1;
    std::size_t i = 0;
    while (i < commandLine.size() && std::isspace(static_cast<unsigned char>(commandLine[i])))
        ++i;
    bool bNegative = false;
    if (i < commandLine.size() && (commandLine[i] == '+' || commandLine[i] == '-'))
        bNegative = commandLine[i++] == '-';
    long long nValue = 0;
    for (; i < commandLine.size() && std::isdigit(static_cast<unsigned char>(commandLine[i])); ++i)
        nValue = std::min<long long>(nValue * 10 + (commandLine[i] - '0'), INT_MAX);
    return static_cast<int>(bNegative ? -nValue : nValue);
}

CIngestraApp::CIngestraApp() : m_bTraditional(GetTraditionalChinese()) {}

void CIngestraApp::InitPaths(const std::string& strAppFolder)
{
    if (!strAppFolder.empty())
        SetAppFolder(strAppFolder);
    m_strAppFolder = GetAppFolder();
    m_strIniPath = m_strAppFolder + "Korvane.ini";
    m_strSkinIniPath = m_strAppFolder + "Skin.ini";
}

void CIngestraApp::LoadSkin()
{
    const std::string strSection = GetPrivateProfileString("SubWindow", "Skin", "Korvane", m_strSkinIniPath);
    GetSkinSettings().Load(m_strAppFolder, m_strSkinIniPath, strSection);
}

BOOL CIngestraApp::InitInstance(std::string_view commandLine)
{
    SetMessageBoxCaption("提示信息");
    InitPaths();
    LoadSkin();
    CIngestraDlg dlg;
    // Without a command line the dialog keeps its mode of -1, and no package matches that mode.
    if (!commandLine.empty())
        dlg.SetMode(ParseIngestraMode(commandLine));
    dlg.DoModal();
    return FALSE;
}
