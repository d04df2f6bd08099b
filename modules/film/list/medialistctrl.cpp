/*
 * Keeps a two-level tree of groups and films and mirrors it in the XML play list, whose PlayList
 * root holds LocalFolder and LocalFile elements of Item children (Name and Path) and a Select
 * element for the last selection. Every change opens the file again through OpenRoot and
 * EnterChild, edits the items, backs out of both elements and writes with SaveList. m_mapFolders
 * maps a group's text to its folder, and m_mapGroups maps a group's text to its films by title.
 * Lookups from a selected item go by the item's text, so tree texts and map keys must agree.
 * LoadPlayList sets m_strPlayListPath and must run before the other file operations.
 */
#include "modules/film/list/medialistctrl.h"

#include "common/system/filehelpers.h"
#include "common/xml/xmldoc.h"
#include "platform/fileio.h"
#include "platform/messagebox.h"
#include "platform/strutil.h"
#include "uikit/controls/folderutil.h"

#include <QImage>
#include <QPainter>

namespace {

// The list's 16 x 16 pictures: a folder, then one film strip per kind of medium in the
// order of the extension table, each in its own colour so that kinds tell apart.
QImage ListBitmap()
{
    // Index 0 is the folder, and 1 to 18 are film strips. The extension table uses 3 to 17, and
    // IMAGE_OTHER is 18. Each hue is (i * 37) % 360; for example, i = 3 gives 111.
    constexpr int kImages = 19;
    QImage image(16 * kImages, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(QColor(0x5a, 0x7f, 0xb5));
    painter.setBrush(QColor(0xf3, 0xd3, 0x6b));
    painter.drawRect(1, 4, 13, 9);
    painter.drawRect(1, 2, 5, 2);
    for (int i = 1; i < kImages; ++i) {
        const QColor color = QColor::fromHsv((i * 37) % 360, 160, 200);
        const int x = i * 16;
        painter.setPen(color.darker(150));
        painter.setBrush(color);
        painter.drawRect(x + 2, 2, 11, 12);
        painter.setBrush(Qt::white);
        // The sprocket holes sit at y 3, 6, 9 and 12 along both edges of the strip.
        for (int y = 3; y < 14; y += 3) {
            painter.drawRect(x + 3, y, 1, 1);
            painter.drawRect(x + 11, y, 1, 1);
        }
    }
    return image;
}

// Enters the child `name` of the current element of `doc`, adding it when missing and
// `bCreate` is set; false when it is missing and not made.
bool EnterChild(CXmlDoc& doc, const char* pName, bool bCreate)
{
    if (!doc.FindElement(pName)) {
        if (!bCreate || !doc.AddElement(pName))
            return false;
    }
    return doc.EnterElement();
}

// Opens film.lst at its root element; with bCreate the root is made when the file is
// missing or holds none.
bool OpenRoot(CXmlDoc& doc, const std::string& strPath, bool bCreate)
{
    // A missing or unreadable file, or one without a PlayList root, counts as absent. With bCreate
    // the document is reset by SetDoc and given a new root, so the next save replaces the old
    // content.
    if (!doc.Load(strPath) || !doc.FindElement("PlayList")) {
        if (!bCreate)
            return false;
        doc.SetDoc();
        if (!doc.AddElement("PlayList"))
            return false;
    }
    return doc.EnterElement();
}

// A new install has no "Media/PlayList" folder yet; without it the learner's list
// would be lost at the next start.
void SaveList(CXmlDoc& doc, const std::string& strPath)
{
    // The folder is the part before the last '/'.
    CreateFolders(strPath.substr(0, strPath.rfind('/')));
    doc.Save(strPath);
}

std::string FileTitle(const std::string& strPath)
{
    // Only the extension is lower-cased, and it stays in the title. "Friends.S01E01.MKV" becomes
    // "Friends.S01E01.mkv", while a name whose only dot is its first character is left alone.
    std::string strTitle = GetFileNamePart(strPath, false, true);
    const std::size_t nDot = strTitle.rfind('.');
    if (nDot != std::string::npos && nDot > 0)
        strTitle = strTitle.substr(0, nDot) + str::ToLower(strTitle.substr(nDot));
    return strTitle;
}

}  // namespace

CMediaListCtrl::CMediaListCtrl(QWidget* pParent) : CTreeCtrlEx(pParent)
{
    // Several extensions share one picture: .rmvb and .rm use 5, and the audio kinds use 15.
    const std::pair<const char*, int> images[] = {
        {".avi", 3},  {".mp4", 4},  {".rmvb", 5}, {".rm", 5},   {".mkv", 6},  {".flv", 7},
        {".wmv", 8},  {".mpg", 9},  {".mpeg", 9}, {".mov", 10}, {".asf", 11}, {".wm", 12},
        {".wma", 13}, {".mp3", 14}, {".wav", 15}, {".mpu", 15}, {".au", 15},  {".mid", 15},
        {".midi", 15}, {".rmi", 15}, {".vob", 16}, {".mpa", 17}};
    for (const auto& [pExt, nImage] : images)
        m_mapImages[pExt] = nImage;
    SetImageListFromBitmap(ListBitmap());
    setHeaderHidden(true);
}

std::string CMediaListCtrl::ExtensionOf(const std::string& strPath)
{
    const std::string strName = GetFileNamePart(strPath, false, true);
    const std::size_t nDot = strName.rfind('.');
    // A leading dot is part of the name, not an extension: "/f/.mkv" gives "".
    if (nDot == std::string::npos || nDot == 0)
        return {};
    return str::ToLower(strName.substr(nDot));
}

int CMediaListCtrl::GetFileImage(const std::string& strPath) const
{
    const auto it = m_mapImages.find(ExtensionOf(strPath));
    return it == m_mapImages.end() ? IMAGE_OTHER : it->second;
}

std::string CMediaListCtrl::ReadPath(const std::string& strValue) const
{
    // The "<AppPath>" placeholder in a stored path becomes the application folder. All other text
    // is kept as it is.
    std::string strPath = strValue;
    str::Replace(strPath, "<AppPath>", GetAppFolder());
    return strPath;
}

QTreeWidgetItem* CMediaListCtrl::LocalFilesItem() const
{
    // Finds the first top-level item whose text is the fixed group name, or null when there is
    // none.
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (GetItemText(topLevelItem(i)) == kLocalFiles)
            return topLevelItem(i);
    return nullptr;
}

BOOL CMediaListCtrl::LoadPlayList()
{
    // Everything in memory is dropped first, so a refresh scans every folder on disk again and
    // re-reads the remembered selection.
    clear();
    m_mapGroups.clear();
    m_mapFolders.clear();
    m_strSelectGroup.clear();
    m_strSelectItem.clear();
    m_strPlayListPath = GetAppFolder() + "Media/PlayList/film.lst";

    CXmlDoc doc;
    // Folder groups come first, in file order. With duplicate names the tree shows two groups, but
    // both maps keep only the last one.
    if (OpenRoot(doc, m_strPlayListPath, false) && EnterChild(doc, "LocalFolder", false)) {
        while (doc.FindElement("Item")) {
            const std::string strName = doc.GetAttribute("Name");
            const std::string strPath = ReadPath(doc.GetAttribute("Path"));
            QTreeWidgetItem* pGroup = AddItem(strName, nullptr, IMAGE_GROUP);
            FillFolderItem(pGroup, strPath, strName);
            m_mapFolders[strName] = strPath;
        }
    }
    // A second document is used so that the search for LocalFile starts at the root, not inside
    // LocalFolder, where the first document was left.
    CXmlDoc files;
    if (OpenRoot(files, m_strPlayListPath, false) && EnterChild(files, "LocalFile", false)) {
        // The fixed group appears whenever the file has a LocalFile element, even an empty one. It
        // is added after the folders, so it comes last.
        QTreeWidgetItem* pLocal = AddItem(kLocalFiles, nullptr, IMAGE_GROUP);
        auto& entries = m_mapGroups[kLocalFiles];
        while (files.FindElement("Item")) {
            const std::string strName = files.GetAttribute("Name");
            const std::string strPath = ReadPath(files.GetAttribute("Path"));
            AddItem(strName, pLocal, GetFileImage(strPath));
            // With duplicate names the tree gets another item, but the map keeps only the last
            // path.
            entries[strName] = PlayListEntry{kLocalFiles, strName, strPath};
        }
    }
    // The remembered group and film are chosen by their texts. An empty group name means nothing
    // is selected.
    LoadSelection();
    if (!m_strSelectGroup.empty())
        SelectItemByPath(m_strSelectGroup, m_strSelectItem);
    return TRUE;
}

void CMediaListCtrl::FillFolderItem(QTreeWidgetItem* pGroup, const std::string& strFolder,
                                    const std::string& strName)
{
    std::vector<std::string> files;
    CFolderUtil().ListFiles("*.*", strFolder, files, true);
    std::map<std::string, PlayListEntry> entries;
    for (const std::string& strFile : files) {
        // The program keeps its own records of a folder in "_HistoryData"; they are not films.
        if (strFile.find("/_HistoryData/") != std::string::npos || !m_mapImages.contains(ExtensionOf(strFile)))
            continue;
        const std::string strTitle = FileTitle(strFile);
        AddItem(strTitle, pGroup, GetFileImage(strFile));
        entries[strTitle] = PlayListEntry{strName, strTitle, strFile};
    }
    // The group's film map is replaced as a whole, so films that have left the folder drop out.
    m_mapGroups[strName] = std::move(entries);
}

BOOL CMediaListCtrl::AddFolder(const std::string& strPath, const std::string& strName)
{
    CXmlDoc doc;
    bool bFound = false;
    // Names are compared without regard to case. A match takes the new spelling and path, so
    // re-adding a group changes its folder.
    if (OpenRoot(doc, m_strPlayListPath, true) && EnterChild(doc, "LocalFolder", true)) {
        while (doc.FindElement("Item")) {
            if (str::EqualsNoCase(doc.GetAttribute("Name"), strName)) {
                doc.SetAttribute("Name", strName);
                doc.SetAttribute("Path", strPath);
                bFound = true;
                break;
            }
        }
        if (!bFound) {
            doc.AddElement("Item");
            doc.SetAttribute("Name", strName);
            doc.SetAttribute("Path", strPath);
        }
        // Backs out of LocalFolder and then the root before the document is saved.
        doc.LeaveElement();
        doc.LeaveElement();
        SaveList(doc, m_strPlayListPath);
    }

    // When the file already held the name, the existing group is emptied and its maps are dropped
    // under its current text. It is then refilled under that same text. For example, adding
    // "Friends" over "friends" writes "Friends" to the file, but the tree keeps "friends" until
    // the next load.
    QTreeWidgetItem* pGroup = bFound ? FindItemByPath(strName) : nullptr;
    if (pGroup) {
        // The group keeps the name it was first listed under.
        const std::string strOld = GetItemText(pGroup);
        DeleteChildItems(pGroup);
        m_mapGroups.erase(strOld);
        m_mapFolders.erase(strOld);
    } else {
        // A new group goes in just before the fixed group. With [A, 本地文件], nLocal is 1; the item
        // appended at index 2 is taken out and put back at 1, giving [A, New, 本地文件].
        QTreeWidgetItem* pLocal = LocalFilesItem();
        const int nLocal = pLocal ? indexOfTopLevelItem(pLocal) : -1;
        if (nLocal >= 0) {
            // Folders come before the single files, which stay last.
            pGroup = AddItem(strName, nullptr, IMAGE_GROUP);
            takeTopLevelItem(indexOfTopLevelItem(pGroup));
            insertTopLevelItem(nLocal, pGroup);
        } else {
            pGroup = AddItem(strName, nullptr, IMAGE_GROUP);
        }
    }
    const std::string strGroup = GetItemText(pGroup);
    // Filling under the tree text keeps both maps keyed the way GetSelectedFilePath reads them.
    FillFolderItem(pGroup, strPath, strGroup);
    m_mapFolders[strGroup] = strPath;
    setCurrentItem(pGroup);
    return TRUE;
}

BOOL CMediaListCtrl::AddFile(const std::string& strPath)
{
    // The fixed group is made on first use and added at the end.
    QTreeWidgetItem* pLocal = LocalFilesItem();
    if (!pLocal)
        pLocal = AddItem(kLocalFiles, nullptr, IMAGE_GROUP);
    const std::string strTitle = FileTitle(strPath);
    auto& entries = m_mapGroups[kLocalFiles];
    // The tree gets a new item only for a new title. The entry below is written either way, so
    // re-adding a same-titled file from another place makes the existing item point to the new
    // path.
    if (!entries.contains(strTitle)) {
        QTreeWidgetItem* pItem = AddItem(strTitle, pLocal, GetFileImage(strPath));
        pLocal->setExpanded(true);
        setCurrentItem(pItem);
    }
    entries[strTitle] = PlayListEntry{kLocalFiles, strTitle, strPath};

    CXmlDoc doc;
    // bCreate is true here, so the first added file creates the play list file.
    if (OpenRoot(doc, m_strPlayListPath, true) && EnterChild(doc, "LocalFile", true)) {
        bool bFound = false;
        while (doc.FindElement("Item")) {
            if (str::EqualsNoCase(doc.GetAttribute("Name"), strTitle)) {
                doc.SetAttribute("Path", strPath);
                bFound = true;
                break;
            }
        }
        if (!bFound) {
            doc.AddElement("Item");
            doc.SetAttribute("Name", strTitle);
            doc.SetAttribute("Path", strPath);
        }
        doc.LeaveElement();
        doc.LeaveElement();
        SaveList(doc, m_strPlayListPath);
    }
    return TRUE;
}

BOOL CMediaListCtrl::ClearFiles()
{
    // The group item stays and only its films go. The file keeps its LocalFile element with all
    // Item children removed.
    if (QTreeWidgetItem* pLocal = LocalFilesItem())
        DeleteChildItems(pLocal);
    m_mapGroups.erase(kLocalFiles);
    CXmlDoc doc;
    if (OpenRoot(doc, m_strPlayListPath, false) && EnterChild(doc, "LocalFile", false)) {
        while (doc.FindElement("Item")) {
            doc.RemoveElement();
        }
        doc.LeaveElement();
        doc.LeaveElement();
        SaveList(doc, m_strPlayListPath);
    }
    return TRUE;
}

BOOL CMediaListCtrl::RemoveFolder()
{
    QTreeWidgetItem* pItem = currentItem();
    if (!pItem)
        return FALSE;
    // A selected film is handed to RemoveFile. Each function passes the other kind of item along
    // once, so the two never loop.
    if (GetItemDepth(pItem) > 0)
        return RemoveFile();
    const std::string strName = GetItemText(pItem);
    // Only folder groups are in m_mapFolders, so the fixed group cannot be removed here.
    if (!m_mapFolders.contains(strName))
        return FALSE;
    if (MessageBox(this, str::Format("您确定要移出【%s】文件夹吗？", strName.c_str()), "提示信息",
                   MB_YESNO | MB_ICONQUESTION) != IDYES)
        return FALSE;
    CXmlDoc doc;
    if (OpenRoot(doc, m_strPlayListPath, false) && EnterChild(doc, "LocalFolder", false)) {
        while (doc.FindElement("Item")) {
            if (str::EqualsNoCase(doc.GetAttribute("Name"), strName)) {
                doc.RemoveElement();
                break;
            }
        }
        doc.LeaveElement();
        doc.LeaveElement();
        SaveList(doc, m_strPlayListPath);
    }
    m_mapFolders.erase(strName);
    m_mapGroups.erase(strName);
    delete pItem;
    return TRUE;
}

BOOL CMediaListCtrl::RemoveFile()
{
    QTreeWidgetItem* pItem = currentItem();
    if (!pItem)
        return FALSE;
    if (GetItemDepth(pItem) == 0)
        return RemoveFolder();
    const std::string strGroup = GetItemText(pItem->parent());
    const std::string strTitle = GetItemText(pItem);
    // Only the fixed group's films are confirmed and removed from the file. A film of a folder
    // group only leaves the tree and map, and the next LoadPlayList brings it back from the
    // folder.
    if (strGroup == kLocalFiles) {
        if (MessageBox(this, str::Format("您确定要移出【%s】吗？", strTitle.c_str()), "提示信息",
                       MB_YESNO | MB_ICONQUESTION) != IDYES)
            return FALSE;
        CXmlDoc doc;
        if (OpenRoot(doc, m_strPlayListPath, false) && EnterChild(doc, "LocalFile", false)) {
            while (doc.FindElement("Item")) {
                if (str::EqualsNoCase(doc.GetAttribute("Name"), strTitle)) {
                    doc.RemoveElement();
                    break;
                }
            }
            doc.LeaveElement();
            doc.LeaveElement();
            SaveList(doc, m_strPlayListPath);
        }
    }
    if (auto it = m_mapGroups.find(strGroup); it != m_mapGroups.end())
        it->second.erase(strTitle);
    QTreeWidgetItem* pParent = pItem->parent();
    const int nIndex = pParent->indexOfChild(pItem);
    // When the removed item is the last of several, its previous sibling is selected first. For
    // example, removing index 2 of 3 selects index 1. In other cases the tree chooses the new
    // selection.
    if (nIndex + 1 >= pParent->childCount() && nIndex > 0)
        setCurrentItem(pParent->child(nIndex - 1));
    // Only the list forgets the film; the file on disk is never touched.
    delete pItem;
    return TRUE;
}

std::string CMediaListCtrl::GetParentItemText()
{
    QTreeWidgetItem* pItem = currentItem();
    if (!pItem)
        return {};
    // A film gives its group's text and a group gives its own.
    return GetItemText(pItem->parent() ? pItem->parent() : pItem);
}

std::string CMediaListCtrl::GetSelectedFolderPath()
{
    // Empty when nothing is selected or the selection is in the fixed group, since only folders
    // are in m_mapFolders.
    const auto it = m_mapFolders.find(GetParentItemText());
    return it == m_mapFolders.end() ? std::string() : it->second;
}

// A selected film is returned as it is. A selected group gives its first film, and with no
// selection the first top-level group's first film is used; either way that film is selected and
// its group expanded. Null when that group has no films.
QTreeWidgetItem* CMediaListCtrl::CurrentFileItem()
{
    QTreeWidgetItem* pItem = currentItem();
    if (pItem && GetItemDepth(pItem) > 0)
        return pItem;
    if (!pItem)
        pItem = topLevelItemCount() > 0 ? topLevelItem(0) : nullptr;
    if (!pItem || pItem->childCount() == 0)
        return nullptr;
    QTreeWidgetItem* pFile = pItem->child(0);
    pItem->setExpanded(true);
    setCurrentItem(pFile);
    return pFile;
}

std::string CMediaListCtrl::GetSelectedFilePath()
{
    QTreeWidgetItem* pItem = CurrentFileItem();
    if (!pItem)
        return {};
    const auto group = m_mapGroups.find(GetItemText(pItem->parent()));
    if (group == m_mapGroups.end())
        return {};
    const auto entry = group->second.find(GetItemText(pItem));
    return entry == group->second.end() ? std::string() : entry->second.strPath;
}

std::vector<std::string> CMediaListCtrl::FindSubtitleFiles(const std::string& strBase)
{
    static const char* const kExtensions[] = {".mls", ".lrc", ".ssa", ".ass", ".srt", ".smi", ".rdf"};
    std::vector<std::string> found;
    // Ten stems are tried: the base, then base(1) to base(9), each with the seven extensions, for
    // 70 checks in all. For "/f/Friends" the order starts with "/f/Friends.mls" and
    // "/f/Friends.lrc", and "/f/Friends(1).mls" comes after all seven of the base.
    for (int i = 0; i < 10; ++i) {
        const std::string strStem = i == 0 ? strBase : str::Format("%s(%d)", strBase.c_str(), i);
        for (const char* pExt : kExtensions) {
            const std::string strCandidate = strStem + pExt;
            // Subtitles made on Windows often differ from the film's name in letter case.
            if (FileExists(strCandidate))
                found.push_back(FromDiskPath(ToDiskPath(strCandidate)));
        }
    }
    return found;
}

std::string CMediaListCtrl::GetSelectedSubtitle()
{
    const std::string strPath = GetSelectedFilePath();
    const std::size_t nDot = strPath.rfind('.');
    const std::size_t nSlash = strPath.find_last_of('/');
    // Empty when there is no dot after the last slash. For example, "/films/v1.0/movie" has its
    // dot inside a folder name.
    if (strPath.empty() || nDot == std::string::npos || (nSlash != std::string::npos && nDot < nSlash))
        return {};
    const std::vector<std::string> found = FindSubtitleFiles(strPath.substr(0, nDot));
    // Only the first match in search order is used.
    return found.empty() ? std::string() : found.front();
}

BOOL CMediaListCtrl::SelectFirstInGroup()
{
    QTreeWidgetItem* pItem = currentItem();
    // Uses the selected item's group, or the group itself, or the first top-level group when
    // nothing is selected. It returns TRUE even when there was nothing to select.
    QTreeWidgetItem* pGroup = !pItem ? (topLevelItemCount() ? topLevelItem(0) : nullptr)
                              : pItem->parent() ? pItem->parent() : pItem;
    if (pGroup && pGroup->childCount() > 0) {
        pGroup->setExpanded(true);
        setCurrentItem(pGroup->child(0));
    }
    return TRUE;
}

BOOL CMediaListCtrl::SelectPrevious()
{
    QTreeWidgetItem* pItem = currentItem();
    if (!pItem || !pItem->parent())
        return SelectFirstInGroup();
    const int nIndex = pItem->parent()->indexOfChild(pItem);
    // At the first film the selection stays put, and TRUE is still returned.
    if (nIndex > 0)
        setCurrentItem(pItem->parent()->child(nIndex - 1));
    return TRUE;
}

BOOL CMediaListCtrl::SelectNext()
{
    QTreeWidgetItem* pItem = currentItem();
    if (!pItem || !pItem->parent()) {
        QTreeWidgetItem* pGroup = pItem ? pItem : (topLevelItemCount() ? topLevelItem(0) : nullptr);
        if (!pGroup || pGroup->childCount() == 0)
            return FALSE;
        pGroup->setExpanded(true);
        setCurrentItem(pGroup->child(0));
        return TRUE;
    }
    QTreeWidgetItem* pParent = pItem->parent();
    const int nIndex = pParent->indexOfChild(pItem);
    // FALSE at the last film of a group. It never moves on to the next group, and OnFilmEnd relies
    // on that to stop or wrap.
    if (nIndex + 1 >= pParent->childCount())
        return FALSE;
    setCurrentItem(pParent->child(nIndex + 1));
    return TRUE;
}

void CMediaListCtrl::LoadSelection()
{
    CXmlDoc doc;
    // The Select element lies directly under the root. Its Type holds the group text and its Item
    // the film title.
    if (!OpenRoot(doc, m_strPlayListPath, false) || !doc.FindElement("Select"))
        return;
    m_strSelectGroup = doc.GetAttribute("Type");
    m_strSelectItem = doc.GetAttribute("Item");
}

void CMediaListCtrl::SaveSelection()
{
    // The path is set here as well, so the selection can be saved even if LoadPlayList has not
    // run.
    m_strPlayListPath = GetAppFolder() + "Media/PlayList/film.lst";
    // This may move the selection to a group's first film before the group text is read. The
    // stored pair then names a film that plays.
    QTreeWidgetItem* pFile = CurrentFileItem();
    const std::string strGroup = GetParentItemText();
    const std::string strItem = pFile ? GetItemText(pFile) : std::string();
    CXmlDoc doc;
    if (!OpenRoot(doc, m_strPlayListPath, true))
        return;
    // An existing Select element is overwritten, and a missing one is added. Only the root was
    // entered, so one LeaveElement is enough.
    if (!doc.FindElement("Select") && !doc.AddElement("Select"))
        return;
    doc.SetAttribute("Type", strGroup);
    doc.SetAttribute("Item", strItem);
    doc.LeaveElement();
    SaveList(doc, m_strPlayListPath);
}
