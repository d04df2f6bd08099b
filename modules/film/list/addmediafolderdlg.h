#pragma once

// CAddMediaFolderDlg: asks for a folder of films and the name the play list shows it
// under. "..." opens the folder chooser and, while the name is empty, names the
// group after the folder. OK refuses a drive root or empty texts, makes the folder
// when it is missing and keeps both texts as typed.

#include "uikit/skin/skindialog.h"

#include <string>

class CAddMediaFolderDlg : public CSkinDialog {
    Q_OBJECT

public:
    enum : int { IDD = 174, IDC_FOLDER = 1065, IDC_NAME = 1067, ID_BROWSE = 63 };

    explicit CAddMediaFolderDlg(QWidget* pParent = nullptr);

    // Checks the two texts; on success stores them and makes the folder. FALSE after
    // telling the user what is wrong.
    BOOL ValidateInput();

    std::string m_strFolderPath;
    std::string m_strDisplayName;

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

private:
    LRESULT OnSkinButton(WPARAM wParam, LPARAM lParam);
    void Browse();
};
