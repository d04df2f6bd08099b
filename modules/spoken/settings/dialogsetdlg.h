#pragma once

// CDialogSetDlg ("设置"): how often the dialogue player speaks a line's English and
// Chinese, and whether it speaks the Chinese at all. The caller fills the settings
// before DoModal and reads them back afterwards; OK also writes them to [Dialog].
// The two pauses have no controls here and pass through unchanged.

#include "modules/spoken/dialog/dialogplaysettings.h"
#include "uikit/skin/skindialog.h"

#include <string>

class CDialogSetDlg : public CSkinDialog {
    Q_OBJECT

public:
    enum { IDD = 157 };

    CDialogSetDlg(const std::string& strIniPath, QWidget* pParent);

    DialogPlaySettings m_settings;

protected:
    BOOL OnInitDialog() override;

private:
    LRESULT OnSkinButton(WPARAM wParam, LPARAM lParam);
    void SelectCount(int nID, int nCount);

    std::string m_strIniPath;
};
