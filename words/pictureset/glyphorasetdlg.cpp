#include "words/pictureset/glyphorasetdlg.h"

#include "common/system/filehelpers.h"
#include "common/text/traditional.h"
#include "platform/process.h"
#include "platform/profile.h"
#include "resources/words/gamedialogs.h"
#include "uikit/skin/imagebutton.h"
#include "uikit/skin/skinsettings.h"

namespace {

constexpr const char* kSection = "Glyphora";
// The import tool's package number of the word pictures.
constexpr const char* kPicturePackage = "2";

}  // namespace

CGlyphoraSetDlg::CGlyphoraSetDlg(std::string strAppFolder, std::string strIniPath, QWidget* pParent)
    : CSkinDialog(GlyphoraSetDlgTemplate(), pParent),
      m_strAppFolder(std::move(strAppFolder)),
      m_strIniPath(std::move(strIniPath))
{
    m_bShowOK = true;
    SetOKButtonText("下载图片");
    OnMessage(WM_SKIN_BUTTON, &CGlyphoraSetDlg::OnSkinButton);
}

CGlyphoraSetDlg::~CGlyphoraSetDlg() = default;

std::string CGlyphoraSetDlg::ReadPictureFolder() const
{
    return GetPrivateProfileString(kSection, "Folder", m_strAppFolder + "Word/Image", 255, m_strIniPath);
}

BOOL CGlyphoraSetDlg::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    if (GetTraditionalChinese())
        for (QWidget* pChild : findChildren<QWidget*>())
            if (const std::string strText = GetWidgetText(pChild); !strText.empty())
                SetWidgetText(pChild, ToTraditionalChinese(strText));
    // The template leaves no room for the bottom band of buttons at this font size.
    resize(width(), height() + m_nBottomHeight + 6);
    if (QWidget* pEdit = GetDlgItem(IDC_GLYPHORA_FOLDER)->widget()) {
        const QRect rcEdit = pEdit->geometry();
        auto pBrowse = std::make_unique<CImageButton>(GetSafeHwnd(), ID_BROWSE, rcEdit.right() + 2, rcEdit.top() - 1,
                                                      rcEdit.right() + 29, rcEdit.bottom() + 2, "...");
        pBrowse->SetImage(GetSkinSettings().strCommonFolder + "Button.png", 3);
        AddControl(std::move(pBrowse));
    }
    GetDlgItem(IDC_GLYPHORA_FOLDER)->SetWindowText(ReadPictureFolder());
    return TRUE;
}

void CGlyphoraSetDlg::ChoosePictureFolder()
{
    std::string strFolder = GetDlgItem(IDC_GLYPHORA_FOLDER)->GetWindowText();
    if (!ChooseFolder(strFolder, this))
        return;
    // Stored at once: OK and Cancel both keep it.
    WritePrivateProfileString(kSection, "Folder", strFolder, m_strIniPath);
    GetDlgItem(IDC_GLYPHORA_FOLDER)->SetWindowText(strFolder);
}

LRESULT CGlyphoraSetDlg::OnSkinButton(WPARAM wParam, LPARAM)
{
    switch (static_cast<int>(wParam)) {
    case ID_BROWSE:
        ChoosePictureFolder();
        break;
    case ID_OK:
        // By absolute path with the package number as its own argument: nothing is
        // parsed by a shell. A tool that cannot start fails silently; the dialog closes.
        WinExec(m_strAppFolder + "Ingestra", {kPicturePackage}, SW_SHOW);
        break;
    default: break;
    }
    return 0;
}
