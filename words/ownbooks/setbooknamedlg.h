#pragma once

// Asks for the name of a word book or, in lesson mode, of a lesson. The owner sets
// the proposed name before DoModal and reads the entered one after OK.

#include "uikit/skin/skindialog.h"

#include <string>

class CSetBookNameDlg : public CSkinDialog {
    Q_OBJECT
public:
    explicit CSetBookNameDlg(QWidget* pParent = nullptr);

    BOOL m_bLessonMode = FALSE;
    std::string m_strName;

protected:
    BOOL OnInitDialog() override;

private:
    // OK takes the trimmed text; a name unusable as a file name is refused with a
    // message and the dialog stays open.
    LRESULT OnSkinButton(WPARAM wParam, LPARAM lParam);
};
