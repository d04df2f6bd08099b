#include "modules/spoken/editor/modifyspokenlessondlg.h"

#include "common/lessons/createspokenlesson.h"
#include "modules/spoken/editor/modifyspokentextdlg.h"
#include "common/text/traditional.h"
#include "resources/spoken/spokendialogs.h"
#include "uikit/grid/listgridctrl.h"

#include <QResizeEvent>

CModifySpokenLessonDlg::CModifySpokenLessonDlg(QWidget* pParent) : CSkinDialog(ModifySpokenLessonTemplate(), pParent)
{
    m_bShowOK = true;
    // The dialog ends itself once the file is written; a failed save keeps the edits.
    m_bOKEndsDialog = false;
    SetOKButtonText("保存");
    OnMessage(WM_SKIN_BUTTON, &CModifySpokenLessonDlg::OnSkinButton);
    OnMessage(WM_GRID_CELL_DBLCLK, &CModifySpokenLessonDlg::OnCellDblClk);
}

CModifySpokenLessonDlg::~CModifySpokenLessonDlg() = default;

BOOL CModifySpokenLessonDlg::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    CreateSkinButtons();
    ScaleForDpi();
    if (!m_pGrid) {
        m_pGrid = new CListGridCtrl(3);
        m_pGrid->Create(this, GridRect());
        m_pGrid->SetShowRowNumber(TRUE);
        m_pGrid->show();
    }
    m_pGrid->SetColumnWidth(0, kTextWidth);
    m_pGrid->SetItemText(0, 0, "英文", TRUE);
    m_pGrid->SetColumnWidth(1, kTextWidth);
    m_pGrid->SetItemText(0, 1, "中文", TRUE);
    m_pGrid->SetCheckColumn(2);
    m_pGrid->SetColumnWidth(2, 36);
    m_pGrid->SetItemText(0, 2, "已会", TRUE);
    FillGrid();
    FitTextColumns();
    return TRUE;
}

QRect CModifySpokenLessonDlg::GridRect() const
{
    return QRect(QPoint(4, 27), QPoint(width() - 5, height() - 33));
}

void CModifySpokenLessonDlg::resizeEvent(QResizeEvent* pEvent)
{
    CSkinDialog::resizeEvent(pEvent);
    // The grid keeps its margins when the learner makes the editor larger, and the
    // long lines get the room.
    if (m_pGrid) {
        m_pGrid->setGeometry(GridRect());
        FitTextColumns();
    }
}

// The widths above are those of a smaller dialog: on the substituted CJK font the
// dialog is wider, and the room right of "已会" would stand empty while long lines are
// cut. The two text columns share the grid's width by their longest texts instead.
void CModifySpokenLessonDlg::FitTextColumns()
{
    m_pGrid->ShareWidthByText(0, kTextWidth, 1, kTextWidth);
}

void CModifySpokenLessonDlg::FillGrid()
{
    CSpokenLesson lesson;
    SpokenLessonItemMap lines;
    if (lesson.SetPath(m_strDir, m_strBook))
        lesson.LoadDialogue(m_strLesson, lines, true);
    for (const auto& [n, line] : lines) {
        const int r = m_pGrid->AddRow() - 1;
        m_pGrid->SetItemText(r, 0, line.strEnglish);
        m_pGrid->SetItemText(r, 1, line.strChinese);
        m_pGrid->SetCheck(r, 2, line.nKnown ? TRUE : FALSE);
    }
    m_pGrid->update();
}

LRESULT CModifySpokenLessonDlg::OnSkinButton(WPARAM wParam, LPARAM)
{
    if (static_cast<int>(wParam) == ID_OK)
        Save();
    return 0;
}

void CModifySpokenLessonDlg::Save()
{
    SpokenLessonItemMap lines;
    for (int r = 1; r < m_pGrid->GetRowCount(); ++r) {
        SpokenLessonItem& line = lines[r];
        line.nSex = 0;
        line.strEnglish = m_pGrid->GetItemText(r, 0);
        line.strChinese = m_pGrid->GetItemText(r, 1);
        line.nKnown = m_pGrid->GetCheck(r, 2) ? 1 : 0;
    }
    // An empty grid (no such lesson) has nothing to write.
    if (!lines.empty() && !CCreateSpokenLesson().SaveDialogue(m_strDir, m_strBook, m_strLesson, lines)) {
        ShowMessageBox("保存失败!", MB_ICONSTOP);
        return;
    }
    EndDialog(IDOK);
}

LRESULT CModifySpokenLessonDlg::OnCellDblClk(WPARAM wParam, LPARAM)
{
    const int r = static_cast<int>(wParam);
    if (r < 1 || r >= m_pGrid->GetRowCount())
        return 0;
    std::string strEnglish = m_pGrid->GetItemText(r, 0);
    std::string strChinese = m_pGrid->GetItemText(r, 1);
    if (EditTexts(strEnglish, strChinese)) {
        m_pGrid->SetItemText(r, 0, strEnglish);
        m_pGrid->SetItemText(r, 1, strChinese);
        m_pGrid->InvalidateCell(r, 0);
        m_pGrid->InvalidateCell(r, 1);
        FitTextColumns();
    }
    return 0;
}

bool CModifySpokenLessonDlg::EditTexts(std::string& strEnglish, std::string& strChinese)
{
    CModifySpokenTextDlg dlg(this);
    dlg.m_strEnglish = strEnglish;
    dlg.m_strChinese = strChinese;
    if (dlg.DoModal() != IDOK)
        return false;
    strEnglish = dlg.m_strEnglish;
    strChinese = dlg.m_strChinese;
    return true;
}
