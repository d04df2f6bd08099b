#pragma once

// Puts the lessons of a book into a new order: one grid row per lesson, moved up
// and down by two buttons. The owner fills the list before DoModal and reads it
// after OK; Cancel leaves it as it was.

#include "common/text/texthelpers.h"
#include "uikit/skin/skindialog.h"

class CListGridCtrl;

class CSortWordLessonDlg : public CSkinDialog {
    Q_OBJECT
public:
    enum : int { ID_MOVE_UP = 2001, ID_MOVE_DOWN = 2002 };

    explicit CSortWordLessonDlg(QWidget* pParent = nullptr);
    ~CSortWordLessonDlg() override;

    CListGridCtrl* GetGrid() const { return m_pGrid; }

    StringList m_lessons;

protected:
    BOOL OnInitDialog() override;

private:
    LRESULT OnSkinButton(WPARAM wParam, LPARAM lParam);
    // The grid's current row, or the focus cell's row when no row is current.
    int GetSelectedRow() const;
    void SwapLessonRows(int nRow, int nOtherRow);

    CListGridCtrl* m_pGrid = nullptr;  // a child window: Qt deletes it with the dialog
};
