#pragma once

// The seconds above which a word of each learn type counts as possibly unfamiliar:
// "FirstLearn", "ExplainLearn", "SpellLearn" and "ListenLearn" of section "UnknewWord"
// in "Korvane.ini", stored as typed (as a number), without a lower limit.

#include "uikit/skin/skindialog.h"

#include <string>

class CUnknewWordSetDlg : public CSkinDialog {
    Q_OBJECT
public:
    // strIniPath: the settings file; empty for the program's own.
    explicit CUnknewWordSetDlg(QWidget* pParent = nullptr, std::string strIniPath = {});

protected:
    BOOL OnInitDialog() override;

private:
    LRESULT OnSkinButton(WPARAM wParam, LPARAM lParam);

    std::string m_strIniPath;
};
