#pragma once

// CAboutDlg: the program's edition and version with its logo; "版本信息" opens the
// release notes.

#include "uikit/skin/skindialog.h"

#include <string>

class CAboutDlg : public CSkinDialog {
    Q_OBJECT
public:
    // The application folder ends in '/'; the logo is "Skin/Logo.png" in it.
    explicit CAboutDlg(std::string strAppFolder, QWidget* pParent = nullptr);
    ~CAboutDlg() override;

    // "%s %s 版": edition title and the version without trailing ".0.0" or ".0".
    static std::string VersionLine(const std::string& strEdition, const std::string& strVersion);

protected:
    BOOL OnInitDialog() override;

private:
    LRESULT OnSkinButton(WPARAM wParam, LPARAM lParam);

    std::string m_strAppFolder;
};
