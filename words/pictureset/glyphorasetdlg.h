#pragma once

// CGlyphoraSetDlg: the word picture settings of the main program. It shows and
// changes the folder where the word picture control looks for pictures, and its main
// button starts the import tool that downloads the picture package into that folder.

#include "uikit/skin/skindialog.h"

#include <string>

class CGlyphoraSetDlg : public CSkinDialog {
    Q_OBJECT

public:
    enum { IDD = 2126 };
    enum : int { ID_BROWSE = 63 };

    // strAppFolder ends with '/'; strIniPath is "Korvane.ini" in it.
    CGlyphoraSetDlg(std::string strAppFolder, std::string strIniPath, QWidget* pParent = nullptr);
    ~CGlyphoraSetDlg() override;

    // [Glyphora] Folder, or the application folder's "Word/Image".
    std::string ReadPictureFolder() const;

protected:
    BOOL OnInitDialog() override;

private:
    LRESULT OnSkinButton(WPARAM wParam, LPARAM lParam);
    void ChoosePictureFolder();

    std::string m_strAppFolder;
    std::string m_strIniPath;
};
