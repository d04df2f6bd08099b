/*
 * Builds the add-folder dialog from an in-code template, puts a "..." browse button beside the
 * folder field and checks both texts when OK is pressed. OK does not close the dialog by itself.
 * The skin button handler calls ValidateInput and ends the dialog with IDOK only when it succeeds,
 * so a caller reads m_strFolderPath and m_strDisplayName only after IDOK.
 */
#include "modules/film/list/addmediafolderdlg.h"

#include "common/system/filehelpers.h"
#include "common/text/traditional.h"
#include "platform/strutil.h"
#include "uikit/controls/folderutil.h"
#include "uikit/skin/imagebutton.h"
#include "uikit/skin/skinsettings.h"

#include <QWidget>

#include <memory>

namespace {

DlgTemplate AddMediaFolderTemplate()
{
    // Size 260 x 98 in dialog units, font size 9; the label statics share id -1 because nothing
    // looks them up.
    return {CAddMediaFolderDlg::IDD,
            "添加文件夹",
            260,
            98,
            "宋体",
            9,
            0,
            {
                {DlgCtrlKind::Static, -1, {7, 20, 30, 10}, "文件夹", 0, ""},
                {DlgCtrlKind::Edit, CAddMediaFolderDlg::IDC_FOLDER, {40, 18, 180, 12}, "", 0, ""},
                {DlgCtrlKind::Static, -1, {7, 38, 30, 10}, "显示名", 0, ""},
                {DlgCtrlKind::Edit, CAddMediaFolderDlg::IDC_NAME, {40, 36, 180, 12}, "", 0, ""},
                {DlgCtrlKind::Static, -1, {7, 54, 246, 20},
                 "可以把电影或电视剧复制到同一个文件夹里，例如文件夹 /home/me/Films/Friends，显示名 Friends。", 0, ""},
            }};
}

}  // namespace

CAddMediaFolderDlg::CAddMediaFolderDlg(QWidget* pParent) : CSkinDialog(AddMediaFolderTemplate(), pParent)
{
    m_bShowOK = true;
    // With OK no longer ending the dialog, the press reaches OnSkinButton, and validation runs
    // before the dialog can close.
    m_bOKEndsDialog = false;
    OnMessage(WM_SKIN_BUTTON, &CAddMediaFolderDlg::OnSkinButton);
}

BOOL CAddMediaFolderDlg::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    CreateSkinButtons();
    ScaleForDpi();
    if (QWidget* pFolder = GetDlgItem(IDC_FOLDER).widget()) {
        const QRect rc = pFolder->geometry();
        // Placed after ScaleForDpi, so it follows the scaled edit: it starts 2 pixels right of the
        // edit, is 27 pixels wide, and reaches 1 pixel above and 2 below it.
        auto pBrowse = std::make_unique<CImageButton>(GetSafeHwnd(), ID_BROWSE, rc.right() + 2, rc.top() - 1,
                                                      rc.right() + 29, rc.bottom() + 2, "...");
        pBrowse->SetImage(GetSkinSettings().strCommonFolder + "Button.png", 3);
        AddControl(std::move(pBrowse));
    }
    return TRUE;
}

BOOL CAddMediaFolderDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
        // Enter moves on to the next field instead of closing the dialog.
        focusNextChild();
        return TRUE;
    }
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F1) {
        // F1 sends the parent the same help request that other pages use, and the key never
        // reaches the edit.
        if (Window* pParent = GetParent())
            pParent->SendMessage(WM_SKIN_BUTTON, ID_HELP, 0);
        return TRUE;
    }
    return CSkinDialog::PreTranslateMessage(pMsg);
}

LRESULT CAddMediaFolderDlg::OnSkinButton(WPARAM wParam, LPARAM)
{
    if (static_cast<int>(wParam) == ID_BROWSE)
        Browse();
    else if (static_cast<int>(wParam) == ID_OK && ValidateInput())
        EndDialog(IDOK);
    return 0;
}

void CAddMediaFolderDlg::Browse()
{
    std::string strFolder = GetDlgItemText(IDC_FOLDER);
    // The typed text is passed in and the chosen folder comes back in it; on cancel both fields
    // stay as they were.
    if (!ChooseFolder(strFolder, this))
        return;
    SetDlgItemText(IDC_FOLDER, strFolder);
    if (GetDlgItemText(IDC_NAME).empty()) {
        std::string strName = strFolder;
        // Trailing slashes are dropped but a lone "/" is kept. "/home/me/Films/Friends/" gives
        // "Friends"; "/" gives an empty name, so the field stays empty.
        while (strName.size() > 1 && strName.back() == '/')
            strName.pop_back();
        SetDlgItemText(IDC_NAME, strName.substr(strName.find_last_of('/') + 1));
    }
}

BOOL CAddMediaFolderDlg::ValidateInput()
{
    const std::string strFolder = GetDlgItemText(IDC_FOLDER);
    const std::string strName = GetDlgItemText(IDC_NAME);
    // A whole disk is refused. Drive roots are short on other systems; here a disk is
    // the root folder, while short names such as "/mnt" are ordinary folders.
    const std::string strTrimmed = str::Trimmed(strFolder);
    // Catches texts made only of slashes, such as "/" or "//". An empty text skips this check and
    // is refused by the next one.
    if (!strTrimmed.empty() && strTrimmed.find_first_not_of('/') == std::string::npos) {
        ShowMessageBox("文件夹不能为【C:\\】或【D:\\】之类的硬盘根目录，请重新选择！", MB_ICONSTOP);
        return FALSE;
    }
    if (str::Trimmed(strFolder).empty() || str::Trimmed(strName).empty()) {
        ShowMessageBox("文件夹和显示名不能为空，请输入！", MB_ICONSTOP);
        return FALSE;
    }
    // The texts are stored untrimmed, exactly as typed.
    m_strFolderPath = strFolder;
    m_strDisplayName = strName;
    // The folder is made before TRUE is returned, so a folder name typed by hand exists when the
    // play list scans it. The result of the call is not checked.
    CFolderUtil().CreateFolder(strFolder, FALSE);
    return TRUE;
}
