/*
 * Runs the skin chooser dialog. The constructor routes page commands and the check box click.
 * OnInitDialog creates the HTML control and sets its size. It then loads Skin.html with the
 * command "Init", and that command fills the table and m_skins. A "Type_" command from the page,
 * or a click on the check box, writes Skin.ini. Either one then posts WM_SKIN_CHANGED to the
 * parent and closes the dialog.
 */
#include "shell/skinchooser.h"

#include "common/system/filehelpers.h"
#include "platform/profile.h"
#include "platform/strutil.h"
#include "resources/homepages/homedialogs.h"
#include "uikit/skin/drawtext.h"
#include "uikit/skin/skinsettings.h"

#include <QCheckBox>
#include <QPalette>

CSelectSkinDlg::CSelectSkinDlg(QWidget* pParent) : CSkinDialog(SelectSkinTemplate(), pParent)
{
    SetCancelButtonText("退出");
    // The message carries a pointer to a std::string in wParam, which OnHtmlCommand reads.
    OnMessage(WM_HTML_COMMAND, &CSelectSkinDlg::OnHtmlCommand);
    OnCommand(IDC_SKIN_NO_BK_IMAGE, BN_CLICKED, &CSelectSkinDlg::OnNoBackgroundImage);
}

CSelectSkinDlg::~CSelectSkinDlg() = default;

std::string CSelectSkinDlg::SkinIniPath() const
{
    // All settings go in the section named after the running program's title.
    return GetAppFolder() + "Skin.ini";
}

BOOL CSelectSkinDlg::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    ScaleForDpi();
    m_html.CreateFromControl(this, IDC_SKIN_HTML, this, FALSE);
    // The page ends where the bottom band begins, so that the band's check box and
    // Cancel button stay in sight.
    QRect rcHtml = m_html.geometry();
    rcHtml.setBottom(GetClientRect().bottom() - m_nBottomHeight);
    m_html.setGeometry(rcHtml);
    m_html.LoadPage(GetAppFolder() + "Skin/Common/Skin.html", "Init");

    if (auto* pCheck = FindChildControl<QCheckBox>(IDC_SKIN_NO_BK_IMAGE)) {
        // The box sits on the bottom band: no background of its own, the page colour
        // for its text.
        QPalette palette = pCheck->palette();
        palette.setColor(QPalette::WindowText, ColorRefToQColor(GetSkinSettings().crPageBK));
        pCheck->setPalette(palette);
        pCheck->setAutoFillBackground(false);
        // GetClientRect().bottom() + 1 is the client height. For a height of 400 the 14-pixel box
        // spans y 378 to 391, which leaves 8 pixels below it.
        pCheck->setGeometry(12, GetClientRect().bottom() + 1 - 22, pCheck->width(), 14);
        // A missing setting reads as 0, so the box starts unchecked.
        const int nNoImage = GetPrivateProfileInt(GetExeTitle(), "NoUseBKImage", 0, SkinIniPath());
        pCheck->setChecked(nNoImage != 0);
    }
    return TRUE;
}

LRESULT CSelectSkinDlg::OnHtmlCommand(WPARAM wParam, LPARAM)
{
    const auto* pCmd = reinterpret_cast<const std::string*>(wParam);
    if (!pCmd)
        return 0;
    // Copied: the command lives on the sender's stack and the dialog may close below.
    const std::string strCmd = *pCmd;
    // "Init" is the command LoadPage was given; the page colour is set before the table is put in.
    if (str::EqualsNoCase(strCmd, "Init")) {
        m_html.SetBgColor(GetSkinSettings().crPageBK);
        BuildSkinList();
    } else if (strCmd.size() > 5 && str::EqualsNoCase(strCmd.substr(0, 5), "Type_")) {
        ApplySkin(strCmd.substr(5));
    }
    return 0;
}

void CSelectSkinDlg::BuildSkinList()
{
    // A missing "SkinPath" gives the default skin, which is then highlighted.
    const std::string strCurrent =
        GetPrivateProfileString(GetExeTitle(), "SkinPath", SkinSettings::kDefaultSkin, 50, SkinIniPath());
    const std::string strHtml =
        BuildSkinTable(GetAppFolder() + "Skin/Skin.xml", strCurrent, GetAppFolder(), m_skins);
    m_html.SetBodyHtml(strHtml, FALSE);
}

BOOL CSelectSkinDlg::ApplySkin(const std::string& strFolder)
{
    const auto it = m_skins.find(strFolder);
    if (it == m_skins.end())
        return FALSE;
    WriteSkinChoice(it->second, SkinIniPath(), GetExeTitle());
    NotifySkinChanged();
    // The notice is posted, not sent, so the parent handles it after this handler has returned.
    OnCloseButton();
    return TRUE;
}

void CSelectSkinDlg::OnNoBackgroundImage()
{
    // Stored as "1" or "0", which OnInitDialog reads back through GetPrivateProfileInt.
    const UINT nChecked = IsDlgButtonChecked(IDC_SKIN_NO_BK_IMAGE);
    WritePrivateProfileString(GetExeTitle(), "NoUseBKImage", nChecked ? "1" : "0", SkinIniPath());
    NotifySkinChanged();
    OnCloseButton();
}

void CSelectSkinDlg::NotifySkinChanged()
{
    if (Window* pParent = GetParent())
        pParent->PostMessage(WM_SKIN_CHANGED, 0, 0);
}
