/*
 * Reorders lessons in a one-column grid whose row 0 holds the caption, so the lesson at index i
 * sits at row i+1. OnInitDialog fills the rows from m_lessons. The two move buttons swap the
 * selected row with its neighbour, and OK rebuilds m_lessons from rows 1 to the last, in their
 * shown order.
 */
#include "words/ownbooks/sortwordlessondlg.h"

#include "resources/words/ownbooks/ownbooksdialogs.h"
#include "uikit/grid/listgridctrl.h"
#include "uikit/skin/imagebutton.h"
#include "uikit/skin/skinsettings.h"

#include <memory>

CSortWordLessonDlg::CSortWordLessonDlg(QWidget* pParent) : CSkinDialog(SortWordLessonTemplate(), pParent)
{
    m_bShowOK = true;
    OnMessage(WM_SKIN_BUTTON, &CSortWordLessonDlg::OnSkinButton);
}

CSortWordLessonDlg::~CSortWordLessonDlg() = default;

BOOL CSortWordLessonDlg::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    ScaleForDpi();
    // The buttons are placed from the height measured after ScaleForDpi, in a band from 26 to 4
    // pixels above the bottom edge.
    const int nHeight = height();
    const std::string strButton = GetSkinSettings().strCommonFolder + "Button.png";
    const struct {
        int nID;
        int nLeft;
        int nRight;
        const char* pCaption;
    } buttons[] = {{ID_MOVE_UP, 12, 84, "向上移动"}, {ID_MOVE_DOWN, 90, 162, "向下移动"}};
    for (const auto& button : buttons) {
        auto pButton = std::make_unique<CImageButton>(GetSafeHwnd(), button.nID, button.nLeft, nHeight - 26,
                                                      button.nRight, nHeight - 4, button.pCaption);
        pButton->SetImage(strButton, 3);
        AddControl(std::move(pButton));
    }
    // The grid is created only once. A later call reuses it and refills it after DeleteAllRows; a
    // failed Create makes the dialog return FALSE.
    if (!m_pGrid) {
        m_pGrid = new CListGridCtrl(1);
        if (!m_pGrid->Create(this, QRect(4, 27, width() - 8, nHeight - 57)))
            return FALSE;
    }
    m_pGrid->DeleteAllRows();
    m_pGrid->SetItemText(0, 0, "课程名", TRUE);
    for (const std::string& strLesson : m_lessons) {
        m_pGrid->AddRow();
        m_pGrid->SetItemText(m_pGrid->GetRowCount() - 1, 0, strLesson);
    }
    m_pGrid->SetColumnWidth(0, m_pGrid->width() - 24);
    m_pGrid->AutoSizeRows();
    // With at least one lesson, the first lesson row is selected rather than the caption row.
    if (m_pGrid->GetRowCount() > 1)
        m_pGrid->SelectRow(1);
    m_pGrid->update();
    return TRUE;
}

int CSortWordLessonDlg::GetSelectedRow() const
{
    const int nRow = m_pGrid->GetSelectedRow();
    return nRow >= 0 ? nRow : m_pGrid->GetFocusCell().row;
}

void CSortWordLessonDlg::SwapLessonRows(int nRow, int nOtherRow)
{
    // The selection follows the moved lesson, so repeated clicks keep moving the same lesson.
    m_pGrid->SwapRows(nRow, nOtherRow);
    m_pGrid->SelectRow(nOtherRow);
    m_pGrid->EnsureRowVisible(nOtherRow);
    m_pGrid->update();
}

LRESULT CSortWordLessonDlg::OnSkinButton(WPARAM wParam, LPARAM)
{
    if (!m_pGrid)
        return 0;
    const int nLastRow = m_pGrid->GetRowCount() - 1;
    const int nRow = GetSelectedRow();
    switch (static_cast<int>(wParam)) {
    case ID_MOVE_UP:
        // Row 1 would swap with the caption, so moving up needs row 2 or later. For example, with
        // three lessons (nLastRow 3) only rows 2 and 3 can move up.
        if (nRow >= 2 && nRow <= nLastRow)
            SwapLessonRows(nRow, nRow - 1);
        break;
    case ID_MOVE_DOWN:
        // Moving down needs a lesson row that is not the last one; with three lessons that is rows
        // 1 and 2.
        if (nRow >= 1 && nRow < nLastRow)
            SwapLessonRows(nRow, nRow + 1);
        break;
    case ID_OK:
        // With no lessons nLastRow is 0, the loop does not run, and OK leaves m_lessons empty.
        m_lessons.clear();
        for (int r = 1; r <= nLastRow; ++r)
            m_lessons.push_back(m_pGrid->GetItemText(r, 0));
        break;
    default:
        break;
    }
    return 0;
}
