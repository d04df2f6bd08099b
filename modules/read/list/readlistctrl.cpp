/*
 * Builds the reading page's lesson tree and answers questions about its items. LoadList clears the
 * tree and the lookup, lists each category of the download list with the lessons of its
 * Default.lst, and ends with the custom type, whose lessons are found by scanning its folder;
 * SetFolders must come first. Each item shows its text in the interface's script while the
 * original text stays in a data role, and every lookup, comparison and path uses that original.
 * The type→name→key map is filled as downloaded lessons are listed and is read back by
 * GetItemInfo; custom lessons are absent from it, because their key is their name.
 */
#include "modules/read/list/readlistctrl.h"

#include "common/system/categoryfolder.h"
#include "common/text/traditional.h"
#include "platform/fileio.h"
#include "platform/gbk.h"
#include "platform/strutil.h"
#include "uikit/controls/folderutil.h"

#include <QByteArray>

namespace {

// The item's original text, kept beside the displayed one.
constexpr int kOriginalRole = Qt::UserRole + 7;

}  // namespace

CReadListCtrl::CReadListCtrl(QWidget* pParent) : CTreeCtrlEx(pParent) {}

void CReadListCtrl::SetFolders(std::string strDownloadList, std::string strReadFolder)
{
    m_strDownloadList = std::move(strDownloadList);
    m_strReadFolder = std::move(strReadFolder);
}

QTreeWidgetItem* CReadListCtrl::AddNamedItem(const std::string& strText, QTreeWidgetItem* pParent, int nImage,
                                             QTreeWidgetItem* pAfter)
{
    // AddItem shows the converted text; the original bytes go into kOriginalRole beside it, so
    // GetOriginalText returns them unchanged.
    QTreeWidgetItem* pItem = AddItem(ToTraditionalChinese(strText), pParent, nImage, pAfter);
    pItem->setData(0, kOriginalRole, QByteArray::fromStdString(strText));
    // Lesson items are leaves, so their expand indicator is hidden.
    if (nImage == kLessonImage)
        pItem->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
    return pItem;
}

std::string CReadListCtrl::GetOriginalText(const QTreeWidgetItem* pItem) const
{
    if (!pItem)
        return {};
    const QVariant original = pItem->data(0, kOriginalRole);
    // An item made without AddNamedItem has no stored original, so its displayed text is returned
    // instead.
    return original.isValid() ? original.toByteArray().toStdString() : GetItemText(pItem);
}

BOOL CReadListCtrl::LoadList()
{
    // m_bLoading stays true while the tree is rebuilt; the page's selection handler checks
    // IsLoading and ignores the current-item changes that clear() and the new items cause.
    m_bLoading = true;
    clear();
    // The lookup is rebuilt together with the tree, so keys of lessons that are gone do not
    // remain.
    m_lookup.clear();
    ReadDownloadList();
    AddCustomLessons();
    m_bLoading = false;
    return TRUE;
}

void CReadListCtrl::ReadDownloadList()
{
    // m_categories is kept for GetListId.
    m_categories = LoadReadCategories(m_strDownloadList);
    for (const ReadCategory& category : m_categories) {
        QTreeWidgetItem* pItem = AddNamedItem(category.strName, nullptr, kTypeImage);
        AddTypeLessons(pItem, category.strName);
    }
}

void CReadListCtrl::AddTypeLessons(QTreeWidgetItem* pTypeItem, const std::string& strType)
{
    // A type whose name gives no folder is listed without lessons.
    const std::optional<std::string> strFolder = ReadTypeFolder(m_strReadFolder, strType);
    if (!strFolder)
        return;
    // Sort order 0 lists the newest first and any other order lists by name; see SortReadEntries.
    const std::vector<ReadListEntry> entries =
        SortReadEntries(LoadDefaultList(*strFolder + "/Default.lst", strType), m_nSortOrder);
    for (const ReadListEntry& entry : entries) {
        AddNamedItem(entry.strName, pTypeItem, kLessonImage);
        // The lookup is keyed by the category's original name and the lesson's name; a later entry
        // with the same name in one type overwrites the key.
        m_lookup[strType][entry.strName] = entry.strKey;
    }
}

void CReadListCtrl::AddCustomLessons()
{
    // The custom type is always added, even with no lessons, so AddCustomLesson and SelectLesson
    // can find it.
    QTreeWidgetItem* pTypeItem = AddNamedItem(kCustomLessonType, nullptr, kTypeImage);
    const std::string strFolder = m_strReadFolder + "/" + kCustomLessonType + "/";
    std::vector<std::string> files;
    CFolderUtil folders;
    folders.ListFiles(".rls", strFolder, files, true);
    for (const std::string& strFile : files) {
        // Results shorter than the folder plus ".rls", or with another ending (letter case
        // ignored), are skipped.
        if (strFile.size() < strFolder.size() + 4 || !str::EqualsNoCase(strFile.substr(strFile.size() - 4), ".rls"))
            continue;
        // The shown name is the path below the custom folder without its extension:
        // "<folder>/a/b.rls" gives "a/b".
        AddNamedItem(strFile.substr(strFolder.size(), strFile.size() - strFolder.size() - 4), pTypeItem,
                     kLessonImage);
    }
}

BOOL CReadListCtrl::GetItemInfo(const QTreeWidgetItem* pItem, std::string& strType, std::string& strName,
                                std::string& strKey) const
{
    // Only depth-1 items, which are lessons under a type, have info; a type item or null gives
    // FALSE.
    if (!pItem || GetItemDepth(pItem) != 1)
        return FALSE;
    strType = GetOriginalText(pItem->parent());
    strName = GetOriginalText(pItem);
    // A custom lesson's key is its name, which is its path below the custom folder.
    if (strType == kCustomLessonType) {
        strKey = strName;
        return TRUE;
    }
    // A lesson missing from the lookup still returns TRUE, with an empty key.
    strKey.clear();
    const auto itType = m_lookup.find(strType);
    if (itType != m_lookup.end()) {
        const auto itName = itType->second.find(strName);
        if (itName != itType->second.end())
            strKey = itName->second;
    }
    return TRUE;
}

std::string CReadListCtrl::GetSelectedTypeName() const
{
    const QTreeWidgetItem* pItem = currentItem();
    if (!pItem)
        return {};
    // A type item gives its own name, and a lesson gives its parent's name.
    return GetOriginalText(GetItemDepth(pItem) == 0 ? pItem : pItem->parent());
}

std::string CReadListCtrl::GetListId() const
{
    const std::string strType = GetSelectedTypeName();
    // Names are compared with letter case ignored; the custom type is not in the download list, so
    // it gives an empty id.
    for (const ReadCategory& category : m_categories)
        if (str::EqualsNoCase(category.strName, strType))
            return category.strId;
    return {};
}

QTreeWidgetItem* CReadListCtrl::FindTypeItem(const std::string& strType) const
{
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (str::EqualsNoCase(GetOriginalText(topLevelItem(i)), strType))
            return topLevelItem(i);
    return nullptr;
}

bool CReadListCtrl::SelectLesson(const std::string& strType, const std::string& strName)
{
    QTreeWidgetItem* pTypeItem = FindTypeItem(strType);
    if (!pTypeItem)
        return false;
    // An empty name selects the type item itself; otherwise the first child whose original name
    // matches, case ignored, is selected.
    QTreeWidgetItem* pTarget = strName.empty() ? pTypeItem : nullptr;
    for (int i = 0; !pTarget && i < pTypeItem->childCount(); ++i)
        if (str::EqualsNoCase(GetOriginalText(pTypeItem->child(i)), strName))
            pTarget = pTypeItem->child(i);
    if (!pTarget)
        return false;
    // Setting the current item emits currentItemChanged, which the page answers by loading that
    // lesson.
    pTypeItem->setExpanded(true);
    setCurrentItem(pTarget);
    scrollToItem(pTarget);
    return true;
}

void CReadListCtrl::AddDownloadedLesson(const std::string& strType, const std::string& strName,
                                        const std::string& strFile)
{
    // strFile must be longer than its four-character extension, because the extension is cut off
    // to make the key.
    if (strType.empty() || strName.empty() || strFile.size() <= 4)
        return;
    // The download program reports the folder it installed into, made from the type's
    // name by the same function, and not always the name itself.
    const std::string strFolder = CategoryFolderName(strType);
    QTreeWidgetItem* pTypeItem = nullptr;
    // An empty folder name matches no type.
    for (int i = 0; i < topLevelItemCount() && !pTypeItem && !strFolder.empty(); ++i)
        if (str::EqualsNoCase(CategoryFolderName(GetOriginalText(topLevelItem(i))), strFolder))
            pTypeItem = topLevelItem(i);
    if (!pTypeItem)
        return;
    // Both download programs report through the same message: a lesson already listed
    // (an earlier report read again) is not listed twice.
    for (int i = 0; i < pTypeItem->childCount(); ++i)
        if (GetOriginalText(pTypeItem->child(i)) == strName)
            return;
    // The lookup uses the tree item's own name, which may differ from strType, so GetItemInfo
    // finds the key; "abc.rls" becomes the key "abc". The duplicate test above compares names
    // exactly, letter case included.
    m_lookup[GetOriginalText(pTypeItem)][strName] = strFile.substr(0, strFile.size() - 4);
    QTreeWidgetItem* pItem = AddNamedItem(strName, pTypeItem, kLessonImage);
    // AddItem appends: the newest lesson goes first.
    pTypeItem->insertChild(0, pTypeItem->takeChild(pTypeItem->indexOfChild(pItem)));
    pTypeItem->setExpanded(true);
}

QTreeWidgetItem* CReadListCtrl::AddCustomLesson(const std::string& strName)
{
    QTreeWidgetItem* pTypeItem = FindTypeItem(kCustomLessonType);
    // The custom type is made again if it is missing; no duplicate name is checked here, and no
    // lookup entry is needed because a custom key is the name.
    if (!pTypeItem)
        pTypeItem = AddNamedItem(kCustomLessonType, nullptr, kTypeImage);
    return AddNamedItem(strName, pTypeItem, kLessonImage);
}

BOOL CReadListCtrl::DeleteLesson()
{
    QTreeWidgetItem* pItem = currentItem();
    std::string strType, strName, strKey;
    if (!GetItemInfo(pItem, strType, strName, strKey))
        return FALSE;
    // An unsafe type gives no folder: its files stay on disk, but the item is still removed from
    // the tree.
    if (const std::optional<std::string> strFolder = ReadTypeFolder(m_strReadFolder, strType)) {
        const std::string strList = *strFolder + "/Default.lst";
        if (FileExists(strList))
            RemoveDefaultListEntry(strList, strName);
        // One file that cannot be removed does not keep the others.
        for (const std::string& strFile : ReadLessonFiles(m_strReadFolder, strType, strKey))
            if (FileExists(strFile))
                std::filesystem::remove(ToDiskPath(strFile));
    }
    // GetItemInfo accepted only depth-1 items, so pItem has a parent. The selection moves before
    // the item is detached: to the previous sibling when the item is last, else to the next, else
    // to the type. With three lessons, deleting index 2 selects index 1, and deleting index 0
    // selects index 1; deleting an only lesson selects the type.
    QTreeWidgetItem* pParent = pItem->parent();
    const int nIndex = pParent->indexOfChild(pItem);
    if (nIndex + 1 >= pParent->childCount() && nIndex > 0)
        setCurrentItem(pParent->child(nIndex - 1));
    else if (nIndex + 1 < pParent->childCount())
        setCurrentItem(pParent->child(nIndex + 1));
    else
        setCurrentItem(pParent);
    m_lookup[strType].erase(strName);
    delete pParent->takeChild(pParent->indexOfChild(pItem));
    return TRUE;
}

BOOL CReadListCtrl::DeleteAllLessons()
{
    QTreeWidgetItem* pItem = currentItem();
    std::string strType, strName, strKey;
    if (!GetItemInfo(pItem, strType, strName, strKey))
        return FALSE;
    // Only the type's Default.lst is removed; the lesson files stay on disk.
    if (const std::optional<std::string> strFolder = ReadTypeFolder(m_strReadFolder, strType)) {
        const std::string strList = *strFolder + "/Default.lst";
        if (FileExists(strList))
            std::filesystem::remove(ToDiskPath(strList));
    }
    // Selecting the type first keeps the current item off the children that are about to be
    // deleted.
    QTreeWidgetItem* pTypeItem = pItem->parent();
    setCurrentItem(pTypeItem);
    DeleteChildItems(pTypeItem);
    // The whole type's lookup is dropped, matching its emptied branch.
    m_lookup.erase(strType);
    return TRUE;
}
