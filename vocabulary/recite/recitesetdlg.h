#pragma once

// The settings dialogs of the recitation strip: words (written on OK only) and
// dialogue lines (written at every change).

#include "uikit/skin/skindialog.h"
#include "vocabulary/recite/recitesettings.h"

class QComboBox;

class CReciteWordSetDlg : public CSkinDialog {
    Q_OBJECT
public:
    explicit CReciteWordSetDlg(QWidget* pParent = nullptr);

    ReciteSettings m_settings;

protected:
    BOOL OnInitDialog() override;

private:
    LRESULT OnSkinButton(WPARAM wParam, LPARAM lParam);
};

class CReciteSpokenSetDlg : public CSkinDialog {
    Q_OBJECT
public:
    explicit CReciteSpokenSetDlg(QWidget* pParent = nullptr);

    ReciteSpokenSettings m_settings;

protected:
    BOOL OnInitDialog() override;

private:
    LRESULT OnSkinButton(WPARAM wParam, LPARAM lParam);
};
