#pragma once

// The dialog that edits the English and Chinese texts of one row of a lesson editor in
// two large boxes. The reading and the audio editors open it; they differ only in the
// template id. The caller sets the two texts, runs it and, on OK, reads them back.

#include "uikit/skin/skindialog.h"

#include <string>

class CLessonTextDlg : public CSkinDialog {
    Q_OBJECT

public:
    enum : int { IDC_ENGLISH = 1034, IDC_CHINESE = 1035 };

    CLessonTextDlg(int nIDTemplate, QWidget* pParent);

    std::string m_strEnglish;  // GBK
    std::string m_strChinese;  // GBK

protected:
    BOOL OnInitDialog() override;

private:
    LRESULT OnSkinButton(WPARAM wParam, LPARAM lParam);
};
