/*
 * Builds and queries the audio lesson tree. LoadList clears every map and item, reads the
 * category's play list file for the lists, and scans each list's folder for .mp3 files to add its
 * lessons. It then reads the remembered selection and selects it. The top items and m_listNames
 * are kept in the same order, so a top item's index gives its stored name, which is the key into
 * m_mapLessons (list name, then lesson name, then PlayListEntry). The path getters go through
 * SelectFirstLessonItem, which may move the selection. Deletes remove files from disk first, then
 * the map entry, then the tree items.
 */
#include "modules/audio/list/audiolistctrl.h"

#include "common/system/categoryfolder.h"
#include "common/system/filehelpers.h"
#include "common/text/traditional.h"
#include "common/xml/xmldoc.h"
#include "modules/audio/list/lessonpaths.h"
#include "platform/fileio.h"
#include "platform/messagebox.h"
#include "platform/strutil.h"
#include "uikit/controls/folderutil.h"

#include <QImage>
#include <QPainter>
#include <filesystem>

namespace {

// The two 16 by 16 pictures of the tree: a list and a lesson.
QImage TreeBitmap()
{
    // A bitmap, as the tree takes it: no alpha, so the pictures stand on white.
    QImage image(32, 16, QImage::Format_ARGB32);
    // The image is 32 pixels wide, so it holds two pictures side by side: the list picture is
    // drawn within x 0 to 15 and the lesson picture within x 16 to 31, in the order of IMAGE_LIST
    // and IMAGE_LESSON.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QColor(0x5a, 0x7f, 0xb5));
    painter.setBrush(QColor(0xf3, 0xd3, 0x6b));
    painter.drawRect(1, 4, 13, 9);
    painter.drawRect(1, 2, 5, 2);
    painter.setBrush(QColor(0x4a, 0x90, 0xd9));
    painter.drawEllipse(QPoint(22, 11), 3, 3);
    painter.drawLine(25, 11, 25, 2);
    painter.drawLine(25, 2, 29, 4);
    return image;
}

}  // namespace

CAudioListCtrl::CAudioListCtrl(QWidget* pParent) : CTreeCtrlEx(pParent)
{
    SetImageListFromBitmap(TreeBitmap());
}

BOOL CAudioListCtrl::LoadList(const std::string& strKey)
{
    // An empty key keeps the previous category, which starts as "news".
    if (!strKey.empty())
        m_strCategoryKey = strKey;
    // The page's selection handler checks IsLoading, so the current-item changes caused by clear
    // and SelectItemByPath during the rebuild do not reach it.
    m_bLoading = true;
    clear();
    m_listNames.clear();
    m_mapLessons.clear();
    m_strSelectedList.clear();
    m_strSelectedLesson.clear();
    // Lessons live under the download folder, while the play list lives under the application
    // folder, one file per category: key "news" gives "Audio/PlayList/news.lst".
    m_strLessonsFolder = ReadDownloadFolder(1) + "/Audio";
    m_strPlayListPath = GetAppFolder() + "Audio/PlayList/" + m_strCategoryKey + ".lst";
    // The order matters. ReadPlayList and AddListLessons store the first list and first lesson
    // they find as the selection, and ReadSelection overwrites them only when the file has a
    // Select element, so the first lesson is the fallback.
    ReadPlayList();
    ReadSelection();
    SelectItemByPath(m_strSelectedList, m_strSelectedLesson);
    m_bLoading = false;
    return TRUE;
}

BOOL CAudioListCtrl::SelectItemByPath(const std::string& strList, const std::string& strLesson)
{
    QTreeWidgetItem* pList = FindListItem(strList);
    if (!pList)
        return FALSE;
    QTreeWidgetItem* pTarget = pList;
    // Lesson items show the unconverted lesson name, so a stored name matches them, ignoring case.
    // When no child matches, the list item itself stays the target.
    for (int i = 0; i < pList->childCount(); ++i)
        if (str::EqualsNoCase(GetItemText(pList->child(i)), strLesson)) {
            pTarget = pList->child(i);
            break;
        }
    pList->setExpanded(true);
    setCurrentItem(pTarget);
    return TRUE;
}

void CAudioListCtrl::ReadPlayList()
{
    m_mapListIds.clear();
    CXmlDoc doc;
    // A missing or unreadable file, or one without PlayList and Download elements, leaves the tree
    // with no lists.
    if (!doc.Load(m_strPlayListPath) || !doc.FindElement("PlayList"))
        return;
    doc.EnterElement();
    if (!doc.FindElement("Download"))
        return;
    doc.EnterElement();
    while (doc.FindElement("Item")) {
        const std::string strName = doc.GetAttribute("Name");
        // A list without a usable folder name cannot hold lessons nor be deleted.
        if (ListFolderUnder(m_strLessonsFolder, strName).empty())
            continue;
        if (m_strSelectedList.empty())
            m_strSelectedList = strName;
        // The shown text is converted, but the stored name is pushed at the same index as the new
        // top item, which ListNameOf and FindListItem rely on. A name that appears twice gives two
        // top items, and the later scan replaces the first one's lessons in m_mapLessons.
        QTreeWidgetItem* pItem = AddItem(ToTraditionalChinese(strName), nullptr, IMAGE_LIST);
        m_listNames.push_back(strName);
        // The Type attribute is kept as the list's id; GetListId hands it to the download program.
        m_mapListIds[strName] = doc.GetAttribute("Type");
        AddListLessons(pItem, strName);
    }
}

void CAudioListCtrl::AddListLessons(QTreeWidgetItem* pItem, const std::string& strList)
{
    // The trailing "/" makes substr(strFolder.size()) yield the name relative to the list folder.
    const std::string strFolder = ListFolderUnder(m_strLessonsFolder, strList) + "/";
    std::vector<std::string> files;
    CFolderUtil().ListFiles(".mp3", strFolder, files, true);
    std::map<std::string, PlayListEntry> lessons;
    for (const std::string& strFile : files) {
        // Example: folder "R/Audio/VOA/" and file "R/Audio/VOA/a/b.MP3" give path
        // "R/Audio/VOA/a/b" and lesson "a/b". Files whose names are too short to hold more than
        // the extension, or that end in another extension, are skipped.
        if (strFile.size() <= strFolder.size() + 4 || str::ToLower(strFile.substr(strFile.size() - 4)) != ".mp3")
            continue;
        const std::string strPath = strFile.substr(0, strFile.size() - 4);
        const std::string strLesson = strPath.substr(strFolder.size());
        if (m_strSelectedLesson.empty())
            m_strSelectedLesson = strLesson;
        // A lesson never has items below it: no expand mark.
        AddItem(strLesson, pItem, IMAGE_LESSON)->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
        // The path is stored without an extension; GetLessonAudioPath and GetLessonPath add ".mp3"
        // and ".mls".
        lessons[strLesson] = PlayListEntry{strList, strLesson, strPath};
    }
    m_mapLessons[strList] = std::move(lessons);
}

void CAudioListCtrl::ReadSelection()
{
    CXmlDoc doc;
    if (!doc.Load(m_strPlayListPath) || !doc.FindElement("PlayList"))
        return;
    doc.EnterElement();
    if (!doc.FindElement("Select"))
        return;
    // Type holds a stored list name and Item a lesson name, as written by WriteSelection.
    m_strSelectedList = doc.GetAttribute("Type");
    m_strSelectedLesson = doc.GetAttribute("Item");
}

void CAudioListCtrl::WriteSelection()
{
    // The list is read before GetTreeItemText, which may select the first lesson under that same
    // list.
    const std::string strList = GetParentItemText();
    const std::string strLesson = GetTreeItemText();
    CXmlDoc doc;
    // A failed load is not checked. When there is no PlayList root, SetDoc is called and the root
    // is added before the selection is written.
    doc.Load(m_strPlayListPath);
    if (!doc.FindElement("PlayList")) {
        doc.SetDoc();
        doc.AddElement("PlayList");
    }
    doc.EnterElement();
    // An existing Select element is reused, so the file holds one selection.
    if (!doc.FindElement("Select"))
        doc.AddElement("Select");
    doc.SetAttribute("Type", strList);
    doc.SetAttribute("Item", strLesson);
    doc.Save(m_strPlayListPath);
}

QTreeWidgetItem* CAudioListCtrl::SelectFirstLessonItem()
{
    QTreeWidgetItem* pItem = currentItem();
    if (!pItem)
        pItem = topLevelItem(0);
    // Depth 0 is a list, so its first lesson is taken. A list without lessons gives null, since
    // child(0) is null there, and the selection then stays where it was.
    if (pItem && GetItemDepth(pItem) == 0)
        pItem = pItem->child(0);
    if (pItem)
        setCurrentItem(pItem);
    return pItem;
}

std::string CAudioListCtrl::GetTreeItemText()
{
    return GetItemText(SelectFirstLessonItem());
}

std::string CAudioListCtrl::ListNameOf(const QTreeWidgetItem* pItem) const
{
    // Climbs to the top item, whose top-level index is looked up in m_listNames.
    while (pItem && pItem->parent())
        pItem = pItem->parent();
    if (!pItem)
        return {};
    const int nIndex = indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(pItem));
    // A top item not made by ReadPlayList has no stored name and gives an empty string.
    return (nIndex >= 0 && nIndex < static_cast<int>(m_listNames.size())) ? m_listNames[nIndex] : std::string();
}

std::string CAudioListCtrl::GetParentItemText() const
{
    return ListNameOf(currentItem());
}

QTreeWidgetItem* CAudioListCtrl::FindListItem(const std::string& strList) const
{
    for (std::size_t i = 0; i < m_listNames.size(); ++i)
        if (str::EqualsNoCase(m_listNames[i], strList))
            return topLevelItem(static_cast<int>(i));
    return nullptr;
}

PlayListEntry& CAudioListCtrl::EntryOf(const QTreeWidgetItem* pLesson)
{
    // operator[] inserts empty entries for an unknown list or lesson, so the caller gets an empty
    // path instead of an error.
    return m_mapLessons[ListNameOf(pLesson)][GetItemText(pLesson)];
}

std::string CAudioListCtrl::GetLessonAudioPath()
{
    QTreeWidgetItem* pItem = SelectFirstLessonItem();
    // An entry with an empty path yields ".mp3" here; TogglePlay checks for that value.
    return pItem ? EntryOf(pItem).strPath + ".mp3" : std::string();
}

std::string CAudioListCtrl::GetLessonPath()
{
    QTreeWidgetItem* pItem = SelectFirstLessonItem();
    if (!pItem)
        return {};
    const std::string& strPath = EntryOf(pItem).strPath;
    return strPath.empty() ? std::string() : strPath + ".mls";
}

std::string CAudioListCtrl::GetListId() const
{
    auto it = m_mapListIds.find(GetParentItemText());
    return it == m_mapListIds.end() ? std::string() : it->second;
}

void CAudioListCtrl::AddDownloadedLesson(const std::string& strList, const std::string& strLesson,
                                         const std::string& strFile)
{
    if (strList.empty() || strLesson.empty() || strFile.empty())
        return;
    // Unsafe list or lesson names stop here, before any map or tree change.
    const std::string strPath = ListLessonPathUnder(m_strLessonsFolder, strList, strLesson);
    if (strPath.empty())
        return;
    // The download program reports the folder it installed into, made from the list's
    // name by the same function, and not always the name itself.
    const std::string strFolder = CategoryFolderName(strList);
    // The reported name is compared through CategoryFolderName, ignoring case, so it matches a
    // list whose stored name makes the same folder.
    QTreeWidgetItem* pList = nullptr;
    for (std::size_t i = 0; i < m_listNames.size() && !pList; ++i)
        if (str::EqualsNoCase(CategoryFolderName(m_listNames[i]), strFolder))
            pList = topLevelItem(static_cast<int>(i));
    // When no list matches, the entry is recorded under the reported name without any tree item.
    const std::string strKey = pList ? ListNameOf(pList) : strList;
    m_mapLessons[strKey][strLesson] = PlayListEntry{strKey, strLesson, strPath};
    if (!pList)
        return;
    // A new download goes first under its list, where the learner looks for it.
    QTreeWidgetItem* pItem = AddItem(strLesson, pList, IMAGE_DOWNLOADED);
    pItem->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
    // AddItem appends, so the item is taken out and put back at index 0.
    pList->insertChild(0, pList->takeChild(pList->indexOfChild(pItem)));
    pList->setExpanded(true);
}

BOOL CAudioListCtrl::DeleteLesson()
{
    QTreeWidgetItem* pItem = currentItem();
    // Only lesson items, at depth 1 or more, can be deleted.
    if (!pItem || GetItemDepth(pItem) < 1)
        return FALSE;
    const std::string strList = GetParentItemText();
    const std::string strLesson = GetItemText(pItem);
    if (MessageBox(this, "您确定要删除【" + strLesson + "】吗？", {}, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return FALSE;
    const std::string strBase = ListLessonPathUnder(m_strLessonsFolder, strList, strLesson);
    if (!strBase.empty()) {
        // The error_code overload of remove does not throw, so every extension is tried even when
        // one of them fails.
        for (const char* pszExtension : {".mls", ".jpg", ".mp3"}) {
            std::error_code ec;  // a file that cannot be deleted is not reported
            std::filesystem::remove(ToDiskPath(strBase + pszExtension), ec);
        }
    }
    m_mapLessons[strList].erase(strLesson);
    QTreeWidgetItem* pParent = pItem->parent();
    const int nIndex = pParent->indexOfChild(pItem);
    // When the deleted lesson is the last of several, the one above it is made current before the
    // delete; in every other case the tree chooses.
    if (nIndex + 1 >= pParent->childCount() && nIndex > 0)
        setCurrentItem(pParent->child(nIndex - 1));
    delete pItem;
    return TRUE;
}

BOOL CAudioListCtrl::DeleteAllLessons()
{
    QTreeWidgetItem* pItem = currentItem();
    if (!pItem || GetItemDepth(pItem) < 1)
        return FALSE;
    const std::string strList = GetParentItemText();
    if (MessageBox(this, "您确定要删除【" + strList + "】的所有教材吗？", {}, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return FALSE;
    // ListFolderUnder returns empty for a name that is not safe, so the delete never targets the
    // lessons folder itself.
    const std::string strFolder = ListFolderUnder(m_strLessonsFolder, strList);
    if (!strFolder.empty())
        CFolderUtil().DeleteFolder(strFolder);
    m_mapLessons[strList].clear();
    // The list's top item stays; only its lesson items go.
    DeleteChildItems(pItem->parent());
    return TRUE;
}
