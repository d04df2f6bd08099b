/*
 * Builds the row text dialog from an in-code template of two labelled multiline boxes. When the
 * dialog initialises, the caller's strings are put into the boxes. They are copied back into the
 * public strings only when OK is pressed, which also ends the dialog with IDOK.
 */
#include "modules/common/lessontextdlg.h"

#include "platform/dialogtemplate.h"
#include "platform/fonts.h"

#include <QPlainTextEdit>

namespace {

DlgTemplate LessonTextTemplate(int nID)
{
    using namespace DlgCtrlStyle;
    return {nID,
            "修改文本",
            362,
            260,
            "宋体",
            9,
            0,
            {
                {DlgCtrlKind::Static, -1, {8, 16, 60, 10}, "英文", 0, ""},
                {DlgCtrlKind::Edit, CLessonTextDlg::IDC_ENGLISH, {8, 27, 346, 96}, "",
                 Multiline | WantReturn | VScroll | TabStop, ""},
                {DlgCtrlKind::Static, -1, {8, 128, 60, 10}, "中文", 0, ""},
                {DlgCtrlKind::Edit, CLessonTextDlg::IDC_CHINESE, {8, 139, 346, 96}, "",
                 Multiline | WantReturn | VScroll | TabStop, ""},
            }};
}

}  // namespace

CLessonTextDlg::CLessonTextDlg(int nIDTemplate, QWidget* pParent)
    : CSkinDialog(LessonTextTemplate(nIDTemplate), pParent)
{
    m_bShowOK = true;
    OnMessage(WM_SKIN_BUTTON, &CLessonTextDlg::OnSkinButton);
}

BOOL CLessonTextDlg::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    CreateSkinButtons();
    ScaleForDpi();
    SetDlgItemText(IDC_ENGLISH, m_strEnglish);
    SetDlgItemText(IDC_CHINESE, m_strChinese);
    // A font is set only when the item has a widget; a missing box is skipped.
    if (QWidget* pEnglish = GetDlgItem(IDC_ENGLISH).widget())
        pEnglish->setFont(MakeFont("Arial", -17, FW_NORMAL));
    if (QWidget* pChinese = GetDlgItem(IDC_CHINESE).widget())
        pChinese->setFont(MakeFont("宋体", -15, FW_NORMAL));
    return TRUE;
}

LRESULT CLessonTextDlg::OnSkinButton(WPARAM wParam, LPARAM)
{
    // Any other skin button leaves both strings as the caller set them.
    if (static_cast<int>(wParam) == ID_OK) {
        m_strEnglish = GetDlgItemText(IDC_ENGLISH);
        m_strChinese = GetDlgItemText(IDC_CHINESE);
        EndDialog(IDOK);
    }
    return 0;
}
