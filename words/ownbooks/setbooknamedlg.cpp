/*
 * Runs the name dialog for a book or a lesson. The edit starts with the proposed name, and the
 * label reads 课程名 in lesson mode or 教材名 otherwise. OK keeps the dialog open until CheckBookName
 * accepts the trimmed text, which then becomes m_strName.
 */
#include "words/ownbooks/setbooknamedlg.h"

#include "common/text/traditional.h"
#include "platform/strutil.h"
#include "resources/words/ownbooks/ownbooksdialogs.h"
#include "words/ownbooks/booknames.h"

CSetBookNameDlg::CSetBookNameDlg(QWidget* pParent) : CSkinDialog(SetBookNameTemplate(), pParent)
{
    m_bShowOK = true;
    // OK goes to OnSkinButton, which ends the dialog itself, so a refused name leaves it open with
    // the learner's text.
    m_bOKEndsDialog = false;
    OnMessage(WM_SKIN_BUTTON, &CSetBookNameDlg::OnSkinButton);
}

BOOL CSetBookNameDlg::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    SetDlgItemText(IDC_BOOK_NAME_EDIT, m_strName);
    SetDlgItemText(IDC_BOOK_NAME_LABEL, m_bLessonMode ? "课程名" : "教材名");
    ScaleForDpi();
    return TRUE;
}

LRESULT CSetBookNameDlg::OnSkinButton(WPARAM wParam, LPARAM)
{
    if (static_cast<int>(wParam) != ID_OK)
        return 0;
    const std::string strName = str::Trimmed(GetDlgItemText(IDC_BOOK_NAME_EDIT));
    const std::string strError = CheckBookName(strName);
    if (!strError.empty()) {
        ShowMessageBox(strError, MB_ICONSTOP);
        return 0;
    }
    // m_strName changes only after a name passes the check, so a cancelled dialog keeps the
    // proposed name.
    m_strName = strName;
    EndDialog(IDOK);
    return 0;
}
