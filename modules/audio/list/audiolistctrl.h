#pragma once

// The lesson tree of the audio page: the lesson lists of the current category at the
// top, the lessons found on disk for each list below them. It owns the category's play
// list file ("Audio/PlayList/<key>.lst"), which names the lists and remembers the last
// opened lesson, and answers the page's questions about the selected lesson.
//
// List names from the play list are the keys of the maps and the names of the folders
// on disk; only the text shown in the tree is converted for a Traditional Chinese
// interface, so a converted name never points at a folder that does not exist.

#include "uikit/navigation/treectrlex.h"

#include <map>
#include <string>
#include <vector>

// One lesson: its list, its name and its files' path without extension.
struct PlayListEntry {
    std::string strList;
    std::string strName;
    std::string strPath;
};

class CAudioListCtrl : public CTreeCtrlEx {
    Q_OBJECT
public:
    enum { IMAGE_LIST = 0, IMAGE_LESSON = 1, IMAGE_DOWNLOADED = 14 };

    explicit CAudioListCtrl(QWidget* pParent = nullptr);

    // Refills the tree for the category (empty keeps the current one) and selects the
    // remembered lesson. Always TRUE.
    BOOL LoadList(const std::string& strKey = {});
    void ReadSelection();
    // Expands the list (stored name) and selects the lesson in it, or the list itself
    // when it has no such lesson; FALSE when there is no such list.
    BOOL SelectItemByPath(const std::string& strList, const std::string& strLesson);
    void WriteSelection();

    // Text of the lesson item SelectFirstLessonItem chooses; empty when there is none.
    std::string GetTreeItemText();
    // The selected lesson, or the first lesson of the selected list, or the first lesson
    // of all; selects it. Null when there is none.
    QTreeWidgetItem* SelectFirstLessonItem();
    // The list name (as stored, unconverted) of the selection.
    std::string GetParentItemText() const;
    std::string GetLessonAudioPath();
    std::string GetLessonPath();
    std::string GetListId() const;

    void AddDownloadedLesson(const std::string& strList, const std::string& strLesson, const std::string& strFile);
    BOOL DeleteLesson();
    BOOL DeleteAllLessons();

    const std::string& GetCategoryKey() const { return m_strCategoryKey; }
    const std::string& GetPlayListPath() const { return m_strPlayListPath; }
    const std::string& GetLessonsFolder() const { return m_strLessonsFolder; }
    bool IsLoading() const { return m_bLoading; }

private:
    void ReadPlayList();
    void AddListLessons(QTreeWidgetItem* pItem, const std::string& strList);
    // The stored name of a top item, or of the top item above a lesson.
    std::string ListNameOf(const QTreeWidgetItem* pItem) const;
    QTreeWidgetItem* FindListItem(const std::string& strList) const;
    PlayListEntry& EntryOf(const QTreeWidgetItem* pLesson);

    std::string m_strCategoryKey = "news";
    std::string m_strPlayListPath;
    std::string m_strLessonsFolder;
    bool m_bLoading = false;
    std::vector<std::string> m_listNames;  // stored names of the top items, in order
    std::map<std::string, std::string> m_mapListIds;
    std::map<std::string, std::map<std::string, PlayListEntry>> m_mapLessons;
    std::string m_strSelectedList;
    std::string m_strSelectedLesson;
};
