#pragma once

// CSelectSkinDlg: the skin chooser. Shows the skins of "Skin/Skin.xml" as a table of
// previews, writes the one clicked into "Skin.ini" and tells its parent by
// WM_SKIN_CHANGED, which rebuilds the windows in the new skin.

#include "uikit/pages/pagemessages.h"
#include "shell/skinchooserlist.h"
#include "uikit/html/htmlctrl.h"
#include "uikit/skin/skindialog.h"

#include <map>
#include <string>

class CSelectSkinDlg : public CSkinDialog {
    Q_OBJECT
public:
    explicit CSelectSkinDlg(QWidget* pParent = nullptr);
    ~CSelectSkinDlg() override;

    const std::map<std::string, SkinInfo>& Skins() const { return m_skins; }
    CHtmlCtrl& Html() { return m_html; }

protected:
    BOOL OnInitDialog() override;

    void BuildSkinList();
    // FALSE, with nothing written, for a folder the list does not hold.
    BOOL ApplySkin(const std::string& strFolder);

    CHtmlCtrl m_html;
    std::map<std::string, SkinInfo> m_skins;

private:
    LRESULT OnHtmlCommand(WPARAM wParam, LPARAM lParam);
    void OnNoBackgroundImage();
    std::string SkinIniPath() const;
    void NotifySkinChanged();
};
