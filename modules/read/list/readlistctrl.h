#pragma once

// CReadListCtrl: the reading page's lesson tree. Categories of the download program's
// list at the top, each with the lessons of its "Default.lst" below it, then the
// custom lessons the learner made. Items show their text in the interface's script
// (Traditional Chinese where the learner reads it); the original names stay the keys
// of every lookup, path and file.

#include "modules/read/list/readlessonlist.h"
#include "uikit/navigation/treectrlex.h"

#include <map>
#include <string>

class CReadListCtrl : public CTreeCtrlEx {
    Q_OBJECT

public:
    explicit CReadListCtrl(QWidget* pParent = nullptr);

    // Where the lists are: the category list file and the reading folder.
    void SetFolders(std::string strDownloadList, std::string strReadFolder);
    void SetSortOrder(int nSortOrder) { m_nSortOrder = nSortOrder; }

    BOOL LoadList();
    bool IsLoading() const { return m_bLoading; }

    // Type, name and key of a lesson item; FALSE for anything else.
    BOOL GetItemInfo(const QTreeWidgetItem* pItem, std::string& strType, std::string& strName,
                     std::string& strKey) const;
    std::string GetSelectedTypeName() const;
    std::string GetListId() const;
    // Selects the lesson (original names, letter case ignored), expanding its type; the
    // type alone when strName is empty. False when there is no such item.
    bool SelectLesson(const std::string& strType, const std::string& strName);
    QTreeWidgetItem* FindTypeItem(const std::string& strType) const;
    // The original (undisplayed) text of an item.
    std::string GetOriginalText(const QTreeWidgetItem* pItem) const;

    // A lesson the download program reports goes first under its type; a lesson that
    // is listed already is not listed again.
    void AddDownloadedLesson(const std::string& strType, const std::string& strName, const std::string& strFile);
    // Appends a lesson item under the custom type.
    QTreeWidgetItem* AddCustomLesson(const std::string& strName);
    BOOL DeleteLesson();
    BOOL DeleteAllLessons();

    const std::string& GetReadFolder() const { return m_strReadFolder; }

    static constexpr int kTypeImage = 0;
    static constexpr int kLessonImage = 3;

private:
    void ReadDownloadList();
    void AddTypeLessons(QTreeWidgetItem* pTypeItem, const std::string& strType);
    void AddCustomLessons();
    QTreeWidgetItem* AddNamedItem(const std::string& strText, QTreeWidgetItem* pParent, int nImage,
                                  QTreeWidgetItem* pAfter = nullptr);

    std::string m_strDownloadList;
    std::string m_strReadFolder;
    int m_nSortOrder = 0;
    bool m_bLoading = false;
    std::vector<ReadCategory> m_categories;
    // type -> name -> key
    std::map<std::string, std::map<std::string, std::string>> m_lookup;
};
