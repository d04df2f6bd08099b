#pragma once

// The forgetting times of the four learn types: after this many seconds a word shown in
// a learning step comes back. Stored in "Korvane.ini" as "ForgetTime" of the sections
// "FirstLearn", "ExplainLearn", "SpellLearn" and "ListenLearn"; 20 seconds at least.

#include "uikit/skin/skindialog.h"

#include <string>

class CForgetTimeSetDlg : public CSkinDialog {
    Q_OBJECT
public:
    // strIniPath: the settings file; empty for the program's own.
    explicit CForgetTimeSetDlg(QWidget* pParent = nullptr, std::string strIniPath = {});

protected:
    BOOL OnInitDialog() override;

private:
    LRESULT OnSkinButton(WPARAM wParam, LPARAM lParam);

    std::string m_strIniPath;
};
