/*
 * Shows the program's edition and a trimmed file version of its executable. The logo image button
 * is added once the dialog is initialised. The OK button, relabelled, opens the release notes in a
 * modal dialog.
 */
#include "shell/aboutdlg.h"

#include "common/system/filehelpers.h"
#include "platform/strutil.h"
#include "resources/shellpages/upgradedialogs.h"
#include "shell/upgradelogdlg.h"
#include "uikit/skin/imagebutton.h"

#include <memory>
#include <utility>

namespace {

constexpr int kLogoButtonId = 9999;

}  // namespace

CAboutDlg::CAboutDlg(std::string strAppFolder, QWidget* pParent)
    : CSkinDialog(AboutDlgTemplate(), pParent), m_strAppFolder(std::move(strAppFolder))
{
    // The OK button is shown only because this flag is set; its click reaches OnSkinButton as
    // ID_OK.
    m_bShowOK = true;
    SetOKButtonText("版本信息");
    SetCancelButtonText("退出");
    OnMessage(WM_SKIN_BUTTON, &CAboutDlg::OnSkinButton);
}

CAboutDlg::~CAboutDlg() = default;

std::string CAboutDlg::VersionLine(const std::string& strEdition, const std::string& strVersion)
{
    std::string strCut = strVersion;
    if (strCut.size() >= 4 && strCut.compare(strCut.size() - 4, 4, ".0.0") == 0)
        strCut.resize(strCut.size() - 4);
    else if (strCut.size() >= 2 && strCut.compare(strCut.size() - 2, 2, ".0") == 0)
        strCut.resize(strCut.size() - 2);
    return str::Format("%s %s 版", strEdition.c_str(), strCut.c_str());
}

BOOL CAboutDlg::OnInitDialog()
{
    // The base initialisation runs first, so the version item exists before its text is set.
    CSkinDialog::OnInitDialog();
    const std::string strVersion = GetFileVersionString(m_strAppFolder + GetExeName(), false);
    GetDlgItem(IDC_ABOUT_VERSION).SetWindowText(VersionLine(GetEditionCode(), strVersion));
    ScaleForDpi();
    auto pLogo = std::make_unique<CImageButton>(GetSafeHwnd(), kLogoButtonId, 6, 36, 56, 84, "");
    pLogo->SetImage(m_strAppFolder + "Skin/Logo.png", 1);
    AddControl(std::move(pLogo));
    return TRUE;
}

LRESULT CAboutDlg::OnSkinButton(WPARAM wParam, LPARAM)
{
    // Only ID_OK acts here; every other button id returns 0 without effect.
    if (static_cast<int>(wParam) == ID_OK) {
        CShowUpgradeLogDlg notes(TRUE, this);
        notes.DoModal();
    }
    return 0;
}
