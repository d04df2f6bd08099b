#pragma once

// CUnknewWordSetDlg: the four thresholds of section "UnknewWord" of the main settings
// file, one per learning step, past which a word counts as unfamiliar. OK writes each
// box's leading number back ("12s" is stored as 12, text without a number as 0);
// Cancel and the close button leave the settings alone.

#include "uikit/skin/skindialog.h"

#include <string>

class CUnknewWordSetDlg : public CSkinDialog {
    Q_OBJECT

public:
    enum { IDD = 197 };

    explicit CUnknewWordSetDlg(std::string strIniPath, QWidget* pParent = nullptr);
    ~CUnknewWordSetDlg() override;

protected:
    BOOL OnInitDialog() override;

private:
    LRESULT OnSkinButton(WPARAM wParam, LPARAM lParam);

    std::string m_strIniPath;
};
