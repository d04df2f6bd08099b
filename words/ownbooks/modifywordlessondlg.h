#pragma once

// The word lesson editor: a book's name, its lessons (add, delete, rename, order)
// and, in a grid, the words of one lesson with their explanation and up to five
// examples. Only the learner's own books can get a new name. Nothing reaches the
// disk before "保存" except a book rename, which renames the file at once.
//
// The caller sets the type folder, the book and the lesson, runs the dialog and then,
// whatever it ended with, reads back the book name and the changed flag: a rename
// already happened on disk also when the learner leaves with "退出".

#include "common/lessons/wordlesson.h"
#include "uikit/skin/skindialog.h"
#include "words/ownbooks/booktableimport.h"

class CListGridCtrl;
class CTreeCtrlEx;
class QTreeWidgetItem;

class CModifyWordLessonDlg : public CSkinDialog {
    Q_OBJECT
public:
    enum : int {
        ID_RENAME_BOOK = 2001,
        ID_ADD_LESSON = 2002,
        ID_DELETE_LESSON = 2003,
        ID_RENAME_LESSON = 2004,
        ID_SORT_LESSONS = 2005,
        ID_ADD_WORD = 2011,
        ID_INSERT_WORD = 2012,
        ID_DELETE_WORD = 2013,
        ID_WORD_UP = 2021,
        ID_WORD_DOWN = 2022,
    };
    static constexpr int kColumns = 12;

    explicit CModifyWordLessonDlg(QWidget* pParent = nullptr);
    ~CModifyWordLessonDlg() override;

    // Completes the phonetic of the words stored from the grid (the main dictionary).
    void SetDictionaryLookup(DictionaryLookup lookup) { m_lookup = std::move(lookup); }

    CTreeCtrlEx* GetTree() const { return m_pTree; }
    CListGridCtrl* GetGrid() const { return m_pGrid; }
    const WordBookLessonMap& GetLessons() const { return m_lessons; }

    std::string m_strType;
    std::string m_strBook;
    std::string m_strLesson;
    int m_nChanged = 0;

protected:
    BOOL OnInitDialog() override;
    // The name dialog and the order dialog; FALSE when the learner cancels.
    virtual bool AskName(BOOL bLessonMode, std::string& strName);
    virtual bool AskLessonOrder(StringList& lessons);

private:
    LRESULT OnSkinButton(WPARAM wParam, LPARAM lParam);
    void CreateButtons();
    void CreateGrid();
    void LoadBook();
    void ShowLesson();
    void StoreGrid();
    void OnSelChanged(QTreeWidgetItem* pItem);
    QTreeWidgetItem* RootItem() const;
    StringList LessonNamesInTreeOrder() const;
    // Selects and shows a lesson item without storing the grid (it was stored or dropped).
    void ShowLessonItem(QTreeWidgetItem* pItem);
    bool LessonNameTaken(const std::string& strName) const;
    QTreeWidgetItem* ReplaceItem(QTreeWidgetItem* pItem, const std::string& strText);

    void RenameBook();
    void AddLesson();
    void DeleteLesson();
    void RenameLesson();
    void SortLessons();
    void Save();
    void InsertWord();
    void MoveWord(int nStep);

    CTreeCtrlEx* m_pTree = nullptr;    // child windows: Qt deletes them with the dialog
    CListGridCtrl* m_pGrid = nullptr;
    QTreeWidgetItem* m_pShownItem = nullptr;
    WordBookLessonMap m_lessons;
    DictionaryLookup m_lookup;
};
