#pragma once

// CModifySpokenLessonDlg ("修改教材"): all lines of the open dialogue in a grid, with
// their English and Chinese texts and a "已会" (known) check box, known lines
// included. A double click on a row edits its two texts; "保存" writes texts and
// known flags back into the lesson file. Lines are neither added nor removed. The two
// text columns share the grid's width by their longest texts.

#include "common/lessons/spokenlesson.h"
#include "uikit/skin/skindialog.h"

#include <string>

class CListGridCtrl;
class QResizeEvent;

class CModifySpokenLessonDlg : public CSkinDialog {
    Q_OBJECT

public:
    enum { IDD = 2124 };

    explicit CModifySpokenLessonDlg(QWidget* pParent = nullptr);
    ~CModifySpokenLessonDlg() override;

    CListGridCtrl* GetGrid() const { return m_pGrid; }

    // The open dialogue: the lesson folder, the lesson file and the dialogue's name.
    std::string m_strDir;
    std::string m_strBook;
    std::string m_strLesson;

protected:
    BOOL OnInitDialog() override;
    void resizeEvent(QResizeEvent* pEvent) override;
    // The text editor over a row's two texts; FALSE when the learner cancels.
    virtual bool EditTexts(std::string& strEnglish, std::string& strChinese);

private:
    LRESULT OnSkinButton(WPARAM wParam, LPARAM lParam);
    LRESULT OnCellDblClk(WPARAM wParam, LPARAM lParam);
    void FillGrid();
    QRect GridRect() const;
    void FitTextColumns();
    void Save();

    static constexpr int kTextWidth = 280;  // the least width of the English and Chinese columns

    CListGridCtrl* m_pGrid = nullptr;  // child window: Qt deletes it with the dialog
};
