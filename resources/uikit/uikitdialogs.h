#pragma once

// Dialog templates of the UI kit's own dialogs, shared by every program.

#include "platform/dialogtemplate.h"

// 2109: the borderless strip of CMiniDialog, no controls.
inline constexpr int IDD_MINI_DIALOG = 2109;
const DlgTemplate& MiniDialogTemplate();

// 2118: the download status dialog: a status line that the page replaces and a
// progress bar.
inline constexpr int IDD_DOWNLOAD_STATUS = 2118;
inline constexpr int IDC_DOWNLOAD_STATUS = 1007;
inline constexpr int IDC_DOWNLOAD_PROGRESS = 1014;
const DlgTemplate& DownloadDlgTemplate();
