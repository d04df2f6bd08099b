/*
 * Shows the release notes that ship with the program in an HTML control. The OK button, labelled
 * "更新", appears only when the dialog is used as the upgrade prompt.
 */
#include "shell/upgradelogdlg.h"

#include "common/system/filehelpers.h"
#include "resources/shellpages/upgradedialogs.h"

// The default form delegates with bNotesOnly FALSE, so it is the prompt with the "更新" button.
CShowUpgradeLogDlg::CShowUpgradeLogDlg(QWidget* pParent) : CShowUpgradeLogDlg(FALSE, pParent)
{
}

CShowUpgradeLogDlg::CShowUpgradeLogDlg(BOOL bNotesOnly, QWidget* pParent) : CSkinDialog(ShowUpgradeLogTemplate(), pParent)
{
    m_bShowOK = !bNotesOnly;
    if (!bNotesOnly)
        SetOKButtonText("更新");
}

CShowUpgradeLogDlg::~CShowUpgradeLogDlg() = default;

std::string CShowUpgradeLogDlg::NotesUrl(std::string_view strExeTitle)
{
    // The notes ship with the program, so every edition shows them without going online.
    return GetEditionCode(strExeTitle).empty() ? std::string() : MakeResUrl("UpgradeLog.html");
}

BOOL CShowUpgradeLogDlg::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    // The control is made from the dialog's template control before any page is loaded into it.
    m_html.CreateFromControl(this, IDC_UPGRADE_LOG_HTML, nullptr, TRUE);
    m_html.LoadPage(NotesUrl(GetExeTitle()), "");
    return TRUE;
}
