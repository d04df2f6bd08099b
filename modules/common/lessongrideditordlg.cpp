#include "modules/common/lessongrideditordlg.h"

#include "modules/common/lessontextdlg.h"
#include "common/text/traditional.h"
#include "uikit/grid/listgridctrl.h"
#include "uikit/skin/imagebutton.h"
#include "uikit/skin/skinsettings.h"

#include <QResizeEvent>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

DlgTemplate LessonGridEditorTemplate(int nID)
{
    return {nID, "修改教材(双击表格修改文本)", 422, 315, "宋体", 9, 0, {}};
}

}  // namespace

CLessonGridEditorDlg::CLessonGridEditorDlg(int nIDTemplate, std::string strLessonPath, QWidget* pParent)
    : CSkinDialog(LessonGridEditorTemplate(nIDTemplate), pParent), m_strLessonPath(std::move(strLessonPath))
{
    m_bShowOK = true;
    // "保存" ends the dialog itself, and only when the file was written.
    m_bOKEndsDialog = false;
    SetOKButtonText("保存");
    OnMessage(WM_SKIN_BUTTON, &CLessonGridEditorDlg::OnSkinButton);
    OnMessage(WM_GRID_CELL_DBLCLK, &CLessonGridEditorDlg::OnGridCellDblClk);
}

CLessonGridEditorDlg::~CLessonGridEditorDlg() = default;

BOOL CLessonGridEditorDlg::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    CreateSkinButtons();
    ScaleForDpi();
    CreateRowButtons();
    CreateGrid();
    LoadLesson();
    FitTextColumns();
    m_pGrid->update();
    return TRUE;
}

void CLessonGridEditorDlg::CreateRowButtons()
{
    const int h = height();
    const std::string strImage = GetSkinSettings().strCommonFolder + "Button.png";
    const struct {
        int nID;
        int nLeft;
        const char* pszCaption;
    } buttons[] = {{ID_ADD_ROW, 12, "添加一行"}, {ID_INSERT_ROW, 90, "插入一行"}, {ID_DELETE_ROW, 168, "删除选中行"}};
    for (const auto& button : buttons) {
        auto pButton = std::make_unique<CImageButton>(GetSafeHwnd(), button.nID, button.nLeft, h - 26,
                                                      button.nLeft + 72, h - 4, button.pszCaption);
        pButton->SetImage(strImage, 3);
        AddControl(std::move(pButton));
    }
}

QRect CLessonGridEditorDlg::GridRect() const
{
    return QRect(4, 27, width() - 8, height() - 27 - 32);
}

void CLessonGridEditorDlg::CreateGrid()
{
    if (m_pGrid)
        return;
    const std::vector<GridColumn> columns = Columns();
    m_pGrid = new CListGridCtrl(static_cast<int>(columns.size()));
    m_pGrid->Create(this, GridRect());
    // Texts change through the row dialog only: an in-place editor left open would
    // write its old text over what the dialog wrote back.
    m_pGrid->SetEditable(FALSE);
    PrepareGrid(*m_pGrid);
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
        m_pGrid->SetColumnWidth(c, columns[static_cast<std::size_t>(c)].nWidth);
        m_pGrid->SetItemText(0, c, columns[static_cast<std::size_t>(c)].strHeader, TRUE);
    }
    m_pGrid->show();
}

void CLessonGridEditorDlg::LayoutButtons(int left, int top, int right, int bottom)
{
    CSkinDialog::LayoutButtons(left, top, right, bottom);
    // The row buttons stay along the bottom left when the learner makes the editor larger.
    for (const int nID : {ID_ADD_ROW, ID_INSERT_ROW, ID_DELETE_ROW})
        if (CControlBase* pButton = FindControl(nID))
            pButton->m_rect = {pButton->m_rect.left, bottom - 26, pButton->m_rect.right, bottom - 4};
}

void CLessonGridEditorDlg::resizeEvent(QResizeEvent* pEvent)
{
    CSkinDialog::resizeEvent(pEvent);
    if (m_pGrid) {
        m_pGrid->setGeometry(GridRect());
        FitTextColumns();
    }
}

// The column widths a module names are those of a smaller dialog: on the substituted
// CJK font the dialog is wider, and the room left right of the named columns would
// stand empty while long sentences are cut. The English and Chinese columns share the
// grid's width instead, never below their named widths; rows added or deleted fit the
// columns again.
void CLessonGridEditorDlg::FitTextColumns()
{
    const std::vector<GridColumn> columns = Columns();
    const int nEnglish = m_nEnglishColumn;
    const int nChinese = m_nChineseColumn;
    if (nEnglish >= static_cast<int>(columns.size()) || nChinese >= static_cast<int>(columns.size()))
        return;
    m_pGrid->ShareWidthByText(nEnglish, columns[static_cast<std::size_t>(nEnglish)].nWidth, nChinese,
                              columns[static_cast<std::size_t>(nChinese)].nWidth);
}

int CLessonGridEditorDlg::AppendRow()
{
    m_pGrid->AddRow();
    return m_pGrid->GetRowCount() - 1;
}

int CLessonGridEditorDlg::RowActedOn() const
{
    return m_pGrid->GetSelectedRow();
}

bool CLessonGridEditorDlg::AskTexts(std::string& strEnglish, std::string& strChinese)
{
    const std::unique_ptr<CLessonTextDlg> pDlg = CreateTextDlg();
    pDlg->m_strEnglish = strEnglish;
    pDlg->m_strChinese = strChinese;
    if (pDlg->DoModal() != IDOK)
        return false;
    strEnglish = pDlg->m_strEnglish;
    strChinese = pDlg->m_strChinese;
    return true;
}

LRESULT CLessonGridEditorDlg::OnSkinButton(WPARAM wParam, LPARAM)
{
    const int nRow = RowActedOn();
    switch (static_cast<int>(wParam)) {
    case ID_ADD_ROW: m_pGrid->EnsureRowVisible(AppendRow()); break;
    case ID_INSERT_ROW:
        if (nRow >= 1)
            m_pGrid->InsertRow(nRow);
        else
            AppendRow();
        break;
    case ID_DELETE_ROW:
        if (nRow >= 1)
            m_pGrid->DeleteRow(nRow);
        break;
    case ID_OK: Save(); return 0;
    default: return 0;
    }
    FitTextColumns();
    m_pGrid->update();
    return 0;
}

LRESULT CLessonGridEditorDlg::OnGridCellDblClk(WPARAM wParam, LPARAM)
{
    const int nRow = static_cast<int>(static_cast<std::intptr_t>(wParam));
    if (nRow < 1 || nRow >= m_pGrid->GetRowCount())
        return -1;
    std::string strEnglish = m_pGrid->GetItemText(nRow, m_nEnglishColumn);
    std::string strChinese = m_pGrid->GetItemText(nRow, m_nChineseColumn);
    if (AskTexts(strEnglish, strChinese)) {
        m_pGrid->SetItemText(nRow, m_nEnglishColumn, strEnglish);
        m_pGrid->SetItemText(nRow, m_nChineseColumn, strChinese);
        FitTextColumns();
        m_pGrid->update();
    }
    return 0;
}

void CLessonGridEditorDlg::Save()
{
    if (!SaveLesson()) {
        ShowMessageBox("保存失败!", MB_ICONSTOP);
        return;
    }
    EndDialog(IDOK);
}
