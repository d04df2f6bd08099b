/*
 * Builds the download-folder dialog from an in-code template holding a label and a folder text
 * control. It adds a "..." button beside the folder once the dialog is laid out, and routes skin
 * buttons to browsing or storing. The folder shown is read with ReadDownloadFolder for the
 * dialog's kind and written back with WriteDownloadFolder for the same kind. A browsed folder
 * passes through WithKorvaneFolder before it is shown.
 */
#include "modules/common/downloadfolderdlg.h"

#include "common/system/filehelpers.h"
#include "common/text/traditional.h"
#include "platform/fileio.h"
#include "platform/fonts.h"
#include "platform/gbk.h"
#include "platform/strutil.h"
#include "uikit/controls/folderutil.h"
#include "uikit/skin/imagebutton.h"
#include "uikit/skin/skinsettings.h"

#include <memory>
#include <utility>

namespace {

DlgTemplate DownloadFolderTemplate(int nID)
{
    return {nID,
            "设置下载目录",
            243,
            51,
            "宋体",
            9,
            0,
            {
                {DlgCtrlKind::Static, -1, {7, 19, 34, 10}, "下载目录", 0, ""},
                {DlgCtrlKind::Static, CDownloadFolderDlg::IDC_FOLDER, {43, 17, 176, 12}, "", 0, ""},
            }};
}

}  // namespace

std::string WithKorvaneFolder(std::string strFolder)
{
    // Compared as characters: the last bytes of a GBK name may be the trail byte of a
    // Chinese character followed by letters.
    if (!GbkToQString(strFolder).endsWith(QStringLiteral("Korvane"), Qt::CaseInsensitive))
        strFolder += "/Korvane";
    // '/' is never a GBK trail byte, so the bytes can be replaced as they stand.
    str::Replace(strFolder, "//", "/");
    return strFolder;
}

CDownloadFolderDlg::CDownloadFolderDlg(int nIDTemplate, int nKind, std::string strSubFolder, QWidget* pParent)
    : CSkinDialog(DownloadFolderTemplate(nIDTemplate), pParent), m_nKind(nKind), m_strSubFolder(std::move(strSubFolder))
{
    m_bShowOK = true;
    m_bOKEndsDialog = false;
    OnMessage(WM_SKIN_BUTTON, &CDownloadFolderDlg::OnSkinButton);
}

BOOL CDownloadFolderDlg::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    CreateSkinButtons();
    ScaleForDpi();
    QWidget* pFolder = GetDlgItem(IDC_FOLDER).widget();
    if (pFolder)
        pFolder->setFont(MakeFont("Arial", -16, FW_NORMAL));
    SetDlgItemText(IDC_FOLDER, ReadDownloadFolder(m_nKind));
    if (pFolder) {
        const QRect rc = pFolder->geometry();
        // The button is placed from the folder control's geometry after ScaleForDpi, so it follows
        // the scaled layout: 2 pixels to its right, 27 wide, 1 pixel above its top and 2 below its
        // bottom.
        auto pBrowse = std::make_unique<CImageButton>(GetSafeHwnd(), ID_BROWSE, rc.right() + 2, rc.top() - 1,
                                                      rc.right() + 29, rc.bottom() + 2, "...");
        pBrowse->SetImage(GetSkinSettings().strCommonFolder + "Button.png", 3);
        AddControl(std::move(pBrowse));
    }
    return TRUE;
}

std::string CDownloadFolderDlg::GetFolderText() const
{
    return GetDlgItemText(IDC_FOLDER);
}

LRESULT CDownloadFolderDlg::OnSkinButton(WPARAM wParam, LPARAM)
{
    if (static_cast<int>(wParam) == ID_BROWSE)
        Browse();
    else if (static_cast<int>(wParam) == ID_OK)
        Store();
    return 0;
}

void CDownloadFolderDlg::Browse()
{
    std::string strFolder = GetFolderText();
    // The chooser starts from the shown text; a cancelled choice leaves the text as it was.
    if (!ChooseFolder(strFolder, this))
        return;
    SetDlgItemText(IDC_FOLDER, WithKorvaneFolder(strFolder));
    update();
}

void CDownloadFolderDlg::Store()
{
    // A blank or whitespace-only folder is reported and nothing is stored, but the dialog still
    // ends with IDOK.
    const std::string strFolder = str::Trimmed(GetFolderText());
    if (strFolder.empty()) {
        ShowMessageBox("文件夹不能为空", MB_ICONERROR);
    } else {
        WriteDownloadFolder(strFolder, m_nKind);
        CFolderUtil folders;
        const std::string strLessons = strFolder + "/" + m_strSubFolder;
        // The module's lesson folder is made only when it does not exist yet.
        if (!FolderExists(strLessons))
            folders.CreateFolder(strLessons, FALSE);
    }
    EndDialog(IDOK);
}
