#pragma once

// CModifySpokenTextDlg ("修改文本"): one English and one Chinese text of a lesson line,
// set by the caller and read back after OK. The English is shown in Arial, the
// Chinese in 宋体.

#include "uikit/skin/skindialog.h"

#include <QFont>

#include <string>

class CModifySpokenTextDlg : public CSkinDialog {
    Q_OBJECT

public:
    enum { IDD = 2125 };

    explicit CModifySpokenTextDlg(QWidget* pParent = nullptr);

    std::string m_strEnglish;
    std::string m_strChinese;

protected:
    BOOL OnInitDialog() override;

private:
    LRESULT OnSkinButton(WPARAM wParam, LPARAM lParam);

    QFont m_englishFont;
    QFont m_chineseFont;
};
