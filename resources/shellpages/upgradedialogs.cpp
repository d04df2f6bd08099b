/*
 * Builds the about box, the release-notes dialog and the record sharing dialog, each once in a
 * function-local static returned by reference.
 */
#include "resources/shellpages/upgradedialogs.h"

const DlgTemplate& AboutDlgTemplate()
{
    // The version static is created with the caption "Korvane"; its id lets code address that line
    // and change the text.
    static const DlgTemplate tmpl = {
        IDD_ABOUTBOX,
        "关于 Korvane",
        210,
        68,
        "宋体",
        9,
        0,
        {
            {DlgCtrlKind::Static, IDC_ABOUT_VERSION, {60, 26, 140, 9}, "Korvane", 0, ""},
        },
    };
    return tmpl;
}

const DlgTemplate& ShowUpgradeLogTemplate()
{
    // The placeholder fills most of the dialog, from y 20 to 196, and has id 1007 like the other
    // page placeholders.
    static const DlgTemplate tmpl = {
        IDD_SHOW_UPGRADE_LOG,
        "产品有更新",
        310,
        222,
        "宋体",
        9,
        0,
        {
            {DlgCtrlKind::Placeholder, IDC_UPGRADE_LOG_HTML, {7, 20, 296, 176}, "", 0, ""},
        },
    };
    return tmpl;
}

const DlgTemplate& ShareRecordTemplate()
{
    // The status line starts with its waiting text, and the progress bar sits 12 units below it,
    // with the same width of 221.
    static const DlgTemplate tmpl = {
        IDD_SHARE_RECORD,
        "上传学习记录",
        235,
        52,
        "宋体",
        9,
        0,
        {
            {DlgCtrlKind::Static, IDC_SHARE_STATUS, {7, 17, 221, 9}, "准备上传...", 0, ""},
            {DlgCtrlKind::Progress, IDC_SHARE_PROGRESS, {7, 29, 221, 8}, "", 0, ""},
        },
    };
    return tmpl;
}
