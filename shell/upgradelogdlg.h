#pragma once

// CShowUpgradeLogDlg: the release notes. As the upgrade prompt it offers "更新"
// (DoModal gives IDOK when the user takes the upgrade); opened from the about box
// it only shows the notes.

#include "uikit/html/htmlctrl.h"
#include "uikit/skin/skindialog.h"

#include <string>
#include <string_view>

class CShowUpgradeLogDlg : public CSkinDialog {
    Q_OBJECT
public:
    explicit CShowUpgradeLogDlg(QWidget* pParent = nullptr);
    // With bNotesOnly the dialog has no "更新" button.
    CShowUpgradeLogDlg(BOOL bNotesOnly, QWidget* pParent);
    ~CShowUpgradeLogDlg() override;

    // The notes of a program title; empty for a program that has none.
    static std::string NotesUrl(std::string_view strExeTitle);

protected:
    BOOL OnInitDialog() override;

private:
    CHtmlCtrl m_html;
};
