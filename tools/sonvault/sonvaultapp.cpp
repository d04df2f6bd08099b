/*
 * Reads the command line the main program passes, sets up the application folder, the settings
 * files, the download root and the skin, and then opens either the category window or one
 * category's lesson list as a modal dialog. RunVaultProgram builds the Qt application, converts
 * each argument to GBK and calls InitInstance. InitInstance loads the paths and the skin before it
 * builds either dialog, because both dialogs read them. The caption it stores is the one
 * NotifyMainWindow uses to find the main program's window.
 */
#include "tools/sonvault/sonvaultapp.h"

#include "common/system/filehelpers.h"
#include "common/text/texthelpers.h"
#include "common/text/traditional.h"
#include "platform/fonts.h"
#include "platform/gbk.h"
#include "platform/ipc.h"
#include "platform/messagebox.h"
#include "platform/profile.h"
#include "tools/sonvault/categorylist.h"
#include "tools/sonvault/downloadfolder.h"
#include "tools/sonvault/sonvaultdlg.h"
#include "tools/sonvault/sonvaultlistdlg.h"
#include "uikit/html/htmlschemes.h"
#include "uikit/pages/pagemessages.h"
#include "uikit/skin/skinsettings.h"

#include <QApplication>

VaultCommandLine ParseVaultCommandLine(std::string_view commandLine)
{
    VaultCommandLine result;
    // Field 0 is the caption, and with no "|" the whole line is the caption: "Main|12|Maths" gives
    // caption "Main", id "12" and name "Maths", while "Main" alone leaves bOpenList false.
    result.strTitle = GetSubString("|", commandLine, 0);
    if (CountSeparators("|", commandLine) > 0) {
        result.bOpenList = true;
        result.strCategoryId = GetSubString("|", commandLine, 1);
        result.strCategoryName = GetSubString("|", commandLine, 2);
    }
    return result;
}

CSonvaultApp::CSonvaultApp(const VaultProgram& program) : m_program(program), m_bTraditional(GetTraditionalChinese())
{
}

void CSonvaultApp::LoadAppPaths(const std::string& strAppFolder)
{
    // An empty argument keeps the running program's own folder; the override is set first so that
    // GetAppFolder reads it back.
    if (!strAppFolder.empty())
        SetAppFolder(strAppFolder);
    m_strAppFolder = GetAppFolder();
    m_strIniPath = m_strAppFolder + "Korvane.ini";
    m_strSkinIniPath = m_strAppFolder + "Skin.ini";
    // The root is the download folder from the program's own settings section, then its root
    // folder, each followed by '/'.
    m_strDownloadRoot = GetDownloadFolder(m_strIniPath, m_program.pszSettingsSection) + "/" +
                        m_program.pszRootFolder + "/";
}

void CSonvaultApp::LoadSkinColors()
{
    // The skin section's name is read from Skin.ini, in the section named after the executable's
    // title, under the key "Skin".
    const std::string strSection = GetPrivateProfileString(GetExeTitle(), "Skin", "Korvane", 50, m_strSkinIniPath);
    GetSkinSettings().Load(m_strAppFolder, m_strSkinIniPath, strSection);
}

bool CSonvaultApp::NotifyMainWindow(WPARAM wParam, LPARAM lParam) const
{
    if (m_strTitle.empty())
        return false;
    return SendMessageToCaption(m_strTitle, WM_PAGES_NOTIFY, wParam, lParam);
}

BOOL CSonvaultApp::InitInstance(std::string_view commandLine)
{
    SetMessageBoxCaption("提示信息");
    // Paths and skin are loaded before either dialog is built, because both dialogs read
    // m_strAppFolder and the skin settings.
    LoadAppPaths();
    LoadSkinColors();
    const VaultCommandLine command = ParseVaultCommandLine(commandLine);
    m_strTitle = command.strTitle;
    // An id that is no plain token names no list of the server; the categories are
    // shown instead.
    if (command.bOpenList && IsSafeCategoryId(command.strCategoryId)) {
        CSonvaultListDlg dlg(*this);
        dlg.SetCategory(command.strCategoryId, command.strCategoryName);
        dlg.DoModal();
    } else {
        CSonvaultDlg dlg(*this);
        dlg.DoModal();
    }
    return FALSE;
}

int RunVaultProgram(int argc, char** argv, const VaultProgram& program)
{
    RegisterHtmlSchemes();
    // HTML schemes are registered before the QApplication exists, in the same order main() uses.
    QApplication application(argc, argv);
    InstallFontSubstitutions();
    InstallChineseQtTexts();
    // The main program's caption and the category name arrive as the system's text;
    // taken byte for byte, a caption in Chinese would name no window of the main program.
    const QStringList arguments = QCoreApplication::arguments();
    std::string strCommandLine;
    // Every argument after the program name is converted from Qt's text to GBK, and the arguments
    // are joined with single spaces.
    for (qsizetype i = 1; i < arguments.size(); ++i)
        strCommandLine += (i > 1 ? " " : "") + QStringToGbk(arguments[i]);
    CSonvaultApp app(program);
    app.InitInstance(strCommandLine);
    return 0;
}
