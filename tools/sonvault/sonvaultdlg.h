#pragma once

// The category window of a download program: a page of category pictures from the
// category list, the list update from the lesson server, and the way to a
// category's lesson list.

#include "uikit/html/htmlctrl.h"
#include "uikit/skin/skindialog.h"

#include <map>
#include <string>

class CSonvaultApp;

class CSonvaultDlg : public CSkinDialog {
    Q_OBJECT

public:
    explicit CSonvaultDlg(CSonvaultApp& app, QWidget* pParent = nullptr);

    // The category list and its pictures of this program.
    std::string CategoryListPath() const;
    const std::map<std::string, std::string>& CategoryNames() const { return m_mapNames; }
    CHtmlCtrl& Page() { return m_html; }

protected:
    BOOL OnInitDialog() override;
    void OnDownloadFinished() override;

private:
    LRESULT OnSkinButton(WPARAM wParam, LPARAM lParam);
    LRESULT OnHtmlCommand(WPARAM wParam, LPARAM lParam);
    void UpdateCategoryList();
    void BuildCategoryPage();
    void OpenCategory(const std::string& strId);

    CSonvaultApp& m_app;
    CHtmlCtrl m_html;
    std::map<std::string, std::string> m_mapNames;     // shown category id -> name
    std::map<std::string, int> m_mapDisabled;          // ids the learner hid, kept across updates
};
