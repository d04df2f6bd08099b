#pragma once

// CSelectLessonPage: tab 0 of the book chooser. On its left the tree of book types,
// groups, books and lessons from the catalogue of the installed books and the
// learner's own books; on its right the words of the chosen lesson (or of the whole
// book), one part at a time, with the part links and the "已会"/"重学" links.

#include "common/text/texthelpers.h"
#include "words/bookchooser/chooserpage.h"

#include <map>
#include <string>

class CTreeCtrlEx;
class QTreeWidgetItem;

class CSelectLessonPage : public CChooserPage {
    Q_OBJECT

public:
    CSelectLessonPage(const BookChooserContext& context, QWidget* pParent);
    ~CSelectLessonPage() override;

    // The tree of the catalogue and of the own books, built anew.
    void LoadWordCatalogue();
    // Selects the item of the page's choice once the HTML page is ready.
    void RestoreTreeSelection();
    void AddLessonItems();
    void OnTreeSelChanged(QTreeWidgetItem* pItem);
    void LoadBookLessons(QTreeWidgetItem* pBookItem);
    // 0 when the list was built, -1 when there was nothing to build.
    int BuildWordList();
    void SetWordState(int nIndex, int bKnown);
    void ModifyBook();
    void DeleteBook();
    // Imports an own book from a table file (asked for when the path is empty) and
    // selects it in the tree.
    void CreateBookFromTable(const std::string& strCsvPath);

    CTreeCtrlEx* GetTree() const { return m_pTree; }
    bool IsPageReady() const { return m_bPageReady; }
    const StringList& GetLessonNames() const { return m_lessonNames; }
    const std::map<std::string, int>& GetGroupFlags() const { return m_groupFlags; }

    int m_bShowKnown = 0;

protected:
    BOOL OnInitDialog() override;
    void OnTimer(UINT nIDEvent) override;
    // The lesson editor, run modally; IDOK when the learner saved.
    virtual int RunLessonEditor(std::string& strType, std::string& strBook, std::string& strLesson, int& nChanged);

private:
    LRESULT OnSize(WPARAM wParam, LPARAM lParam);
    LRESULT OnHtmlCommand(WPARAM wParam, LPARAM lParam);
    void OnPartRadio();
    void OnPartSizeChange();
    void OnPartSizeKillFocus();
    void OnWholeLesson();
    void OnWholeBook();

    // The path of the book's item: type, then group and name or the book key.
    QTreeWidgetItem* FindBookItem(const std::string& strType, const std::string& strBook) const;
    QTreeWidgetItem* SelectByBookPath(const std::string& strLesson);
    void ReadLessonNames(StringList& names) const;
    void AddLessonChildren(QTreeWidgetItem* pBookItem);
    void ExpandCurrentBook();

    CTreeCtrlEx* m_pTree = nullptr;  // child window: Qt deletes it with the page
    // Group name and book name joined -> 1 for a grouped book; book name -> 0.
    std::map<std::string, int> m_groupFlags;
    StringList m_lessonNames;
    QTreeWidgetItem* m_pCurBookItem = nullptr;
    QTreeWidgetItem* m_pLastItem = nullptr;
    bool m_bPageReady = false;
};

// The bitmap of the book tree's images: book type, group, book, lesson.
QImage BookTreeBitmap();
