#pragma once

// The dialog that sets the download folder of the reading lessons (kind 0, [Read]) or of
// the audio lessons (kind 1, [Audio]): it shows the folder, "..." opens the folder
// chooser, and OK stores it and makes the module's lesson folder inside it.
//
// Use: construct with the parent, DoModal; IDOK also when nothing changed.

#include "uikit/skin/skindialog.h"

#include <string>

// The chosen folder as the program keeps it: a folder whose name does not end with
// "Korvane" (letter case ignored) gets a "Korvane" folder inside it, and doubled
// separators become one (so the root "/" gives "/Korvane").
std::string WithKorvaneFolder(std::string strFolder);

class CDownloadFolderDlg : public CSkinDialog {
    Q_OBJECT

public:
    enum : int { IDC_FOLDER = 1088, ID_BROWSE = 63 };

    std::string GetFolderText() const;

protected:
    // strSubFolder: the module's folder inside the download folder ("Read", "Audio").
    CDownloadFolderDlg(int nIDTemplate, int nKind, std::string strSubFolder, QWidget* pParent);

    BOOL OnInitDialog() override;

private:
    LRESULT OnSkinButton(WPARAM wParam, LPARAM lParam);
    void Browse();
    void Store();

    int m_nKind;
    std::string m_strSubFolder;
};
