/*
 * Collects a time shift from five number fields (the first line number, then hours, minutes,
 * seconds and milliseconds) and an earlier/later choice. OK does not close the dialog by itself.
 * OnSkinButton turns the fields into milliseconds with LyricShiftMs and lets ShiftLyricLines check
 * the shift and apply it into m_mapShifted. It ends the dialog with IDOK only when no message came
 * back.
 */
#include "modules/film/edit/modifylyrictimedlg.h"

#include "modules/film/edit/lyricedit.h"
#include "platform/messagebox.h"
#include "resources/film/filmtooldialogs.h"
#include "uikit/navigation/numedit.h"
#include "uikit/skin/skinsettings.h"

#include <QApplication>

#include <iterator>

namespace {

// The order matches m_pEdits: index 0 is the start number, which OnInitDialog relies on when it
// sets that field.
constexpr int kEditIds[] = {IDC_SHIFT_START, IDC_SHIFT_HOURS, IDC_SHIFT_MINUTES, IDC_SHIFT_SECONDS,
                            IDC_SHIFT_MILLISECONDS};

}  // namespace

CModifyLyricTimeDlg::CModifyLyricTimeDlg(QWidget* pParent) : CSkinDialog(ModifyLyricTimeTemplate(), pParent)
{
    m_bShowOK = true;
    // OK ends the dialog only once the shift has been found sound.
    m_bOKEndsDialog = false;
    OnMessage(WM_SKIN_BUTTON, &CModifyLyricTimeDlg::OnSkinButton);
}

void CModifyLyricTimeDlg::SetLines(const LyricLineMap& lines, int nStartNumber)
{
    m_mapLines = lines;
    m_nStartNumber = nStartNumber;
}

BOOL CModifyLyricTimeDlg::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    CreateSkinButtons();
    ScaleForDpi();
    for (std::size_t i = 0; i < std::size(kEditIds); ++i) {
        // A field is replaced only when the template has it and it was not replaced before, so a
        // second init does not replace it again.
        if (!m_pEdits[i] && GetDlgItem(kEditIds[i])) {
            m_pEdits[i] = new CNumEdit;
            ReplaceDlgItem(kEditIds[i], m_pEdits[i]);
        }
    }
    if (m_pEdits[0])
        m_pEdits[0]->SetValue(m_nStartNumber);
    // Earlier is the default direction.
    CheckRadioButton(IDC_SHIFT_EARLIER, IDC_SHIFT_LATER, IDC_SHIFT_EARLIER);
    return TRUE;
}

int CModifyLyricTimeDlg::FieldValue(int nID) const
{
    for (std::size_t i = 0; i < std::size(kEditIds); ++i)
        if (kEditIds[i] == nID && m_pEdits[i])
            return m_pEdits[i]->GetValue();
    // A field that was never created reads as 0, so it adds nothing to the shift.
    return 0;
}

LRESULT CModifyLyricTimeDlg::OnSkinButton(WPARAM wParam, LPARAM)
{
    if (static_cast<int>(wParam) != ID_OK)
        return 0;
    m_nStartNumber = FieldValue(IDC_SHIFT_START);
    const bool bEarlier = GetCheckedRadioButton(IDC_SHIFT_EARLIER, IDC_SHIFT_LATER) == IDC_SHIFT_EARLIER;
    m_nShift = LyricShiftMs(FieldValue(IDC_SHIFT_HOURS), FieldValue(IDC_SHIFT_MINUTES), FieldValue(IDC_SHIFT_SECONDS),
                            FieldValue(IDC_SHIFT_MILLISECONDS), bEarlier);
    const std::string strError = ShiftLyricLines(m_mapLines, m_nStartNumber, m_nShift, m_mapShifted);
    if (!strError.empty()) {
        // On a refused shift the learner sees the reason and the dialog stays open with
        // m_mapShifted unchanged, so the fields can be corrected.
        MessageBox(this, strError, "提示信息", MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    EndDialog(IDOK);
    return 0;
}

BOOL CModifyLyricTimeDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN)
        return CSkinDialog::PreTranslateMessage(pMsg);
    // Enter in a number field moves focus to the next control; Enter is swallowed everywhere else
    // too, so it never presses OK.
    if (pMsg->wParam == VK_RETURN) {
        QWidget* pFocus = QApplication::focusWidget();
        for (CNumEdit* pEdit : m_pEdits) {
            if (pEdit && pEdit == pFocus) {
                focusNextChild();
                break;
            }
        }
        return TRUE;
    }
    if (pMsg->wParam == VK_F1) {
        ::SendMessage(GetSkinSettings().hMainWnd, WM_SKIN_BUTTON, ID_HELP, 0);
        return TRUE;
    }
    return CSkinDialog::PreTranslateMessage(pMsg);
}
