#pragma once

// The grid editor of a lesson file, shared by the reading and the audio module: one row
// per sentence or line under a header row, buttons to add, insert and delete rows, a
// double click that opens the row's English and Chinese texts in a larger dialog, and
// "保存", which writes the file in row order. A module names its columns, fills the grid
// from its file and writes it back; the rest lives here.
//
// Use: construct with the lesson path and the parent, DoModal; IDOK means the file was
// saved. A save that fails is reported and leaves the dialog open.

#include "uikit/skin/skindialog.h"

#include <memory>
#include <string>
#include <vector>

class CLessonTextDlg;
class CListGridCtrl;
class QResizeEvent;

class CLessonGridEditorDlg : public CSkinDialog {
    Q_OBJECT

public:
    enum : int { ID_ADD_ROW = 2001, ID_INSERT_ROW = 2002, ID_DELETE_ROW = 2003 };

    struct GridColumn {
        std::string strHeader;  // GBK
        int nWidth = 0;         // 0 hides a column that only carries its value
    };

    ~CLessonGridEditorDlg() override;

    CListGridCtrl* GetGrid() const { return m_pGrid; }
    const std::string& GetLessonPath() const { return m_strLessonPath; }

protected:
    CLessonGridEditorDlg(int nIDTemplate, std::string strLessonPath, QWidget* pParent);

    BOOL OnInitDialog() override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void LayoutButtons(int left, int top, int right, int bottom) override;

    virtual std::vector<GridColumn> Columns() const = 0;
    // The module's row text dialog.
    virtual std::unique_ptr<CLessonTextDlg> CreateTextDlg() = 0;
    virtual void PrepareGrid(CListGridCtrl& /*grid*/) {}
    // Fills the grid from the lesson file; an unreadable file leaves it empty.
    virtual void LoadLesson() = 0;
    // Writes the grid to the lesson file as a whole; false when it could not be written.
    [[nodiscard]] virtual bool SaveLesson() = 0;
    // The row the insert and delete buttons act on; -1 for none.
    virtual int RowActedOn() const;
    // The row text dialog; false when the learner cancels. Tests answer it themselves.
    virtual bool AskTexts(std::string& strEnglish, std::string& strChinese);

    // A new row of the grid, its index.
    int AppendRow();

    int m_nEnglishColumn = 0;
    int m_nChineseColumn = 1;

private:
    LRESULT OnSkinButton(WPARAM wParam, LPARAM lParam);
    LRESULT OnGridCellDblClk(WPARAM wParam, LPARAM lParam);
    void CreateRowButtons();
    void CreateGrid();
    QRect GridRect() const;
    void FitTextColumns();
    void Save();

    std::string m_strLessonPath;
    CListGridCtrl* m_pGrid = nullptr;  // a child window: Qt deletes it with the dialog
};
