/*
 * Builds the UI kit's dialog templates as function-local statics, so each is made once, on its
 * first call, and every later call returns a reference to that same object.
 */
#include "resources/uikit/uikitdialogs.h"

const DlgTemplate& MiniDialogTemplate()
{
    static const DlgTemplate tmpl = {IDD_MINI_DIALOG, "", 367, 18, "宋体", 9, DlgStyle::Visible, {}};
    return tmpl;
}

const DlgTemplate& DownloadDlgTemplate()
{
    static const DlgTemplate tmpl = {
        IDD_DOWNLOAD_STATUS,
        "下载",
        242,
        54,
        "宋体",
        10,
        0,
        {
            {DlgCtrlKind::Static, IDC_DOWNLOAD_STATUS, {6, 20, 234, 9}, "准备下载...", DlgCtrlStyle::Center, ""},
            {DlgCtrlKind::Progress, IDC_DOWNLOAD_PROGRESS, {6, 33, 233, 12}, "", 0, ""},
        },
    };
    return tmpl;
}
