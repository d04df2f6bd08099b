#pragma once

// CMediaListCtrl: the film page's play list, a two-level tree of groups and the films
// under them. A group is a folder the learner added (every playable file of its tree)
// or the fixed group "本地文件" of files added one by one. The list lives in
// "Media/PlayList/film.lst" of the application folder together with the film played
// last, and finds the subtitle files that lie beside a film.

#include "modules/audio/list/audiolistctrl.h"
#include "uikit/navigation/treectrlex.h"

#include <map>
#include <string>
#include <vector>

class CMediaListCtrl : public CTreeCtrlEx {
    Q_OBJECT
public:
    enum { IMAGE_GROUP = 0, IMAGE_OTHER = 18 };

    explicit CMediaListCtrl(QWidget* pParent = nullptr);

    BOOL LoadPlayList();
    BOOL AddFolder(const std::string& strPath, const std::string& strName);
    BOOL AddFile(const std::string& strPath);
    BOOL ClearFiles();
    BOOL RemoveFolder();
    BOOL RemoveFile();

    std::string GetParentItemText();
    std::string GetSelectedFolderPath();
    std::string GetSelectedFilePath();
    std::string GetSelectedSubtitle();
    // The subtitle files that exist for the film `strBase` (its path without the
    // extension), in search order; names match without regard to letter case and
    // come back as they are spelt on disk.
    static std::vector<std::string> FindSubtitleFiles(const std::string& strBase);

    BOOL SelectFirstInGroup();
    BOOL SelectPrevious();
    BOOL SelectNext();

    void LoadSelection();
    void SaveSelection();

    // The image of a path's extension; IMAGE_OTHER when it has none or an unknown one.
    int GetFileImage(const std::string& strPath) const;
    // The extension from the last dot on, lower-cased; "" when the name has none.
    static std::string ExtensionOf(const std::string& strPath);

    const std::string& GetPlayListPath() const { return m_strPlayListPath; }
    const std::map<std::string, std::string>& GetFolders() const { return m_mapFolders; }
    const std::map<std::string, std::map<std::string, PlayListEntry>>& GetGroups() const { return m_mapGroups; }

    static constexpr const char* kLocalFiles = "本地文件";

private:
    void FillFolderItem(QTreeWidgetItem* pGroup, const std::string& strFolder, const std::string& strName);
    // The file item that playing and saving the selection act on; selects it.
    QTreeWidgetItem* CurrentFileItem();
    QTreeWidgetItem* LocalFilesItem() const;
    std::string ReadPath(const std::string& strValue) const;

    std::string m_strPlayListPath;
    std::map<std::string, int> m_mapImages;
    std::map<std::string, std::string> m_mapFolders;
    std::map<std::string, std::map<std::string, PlayListEntry>> m_mapGroups;
    std::string m_strSelectGroup;
    std::string m_strSelectItem;
};
