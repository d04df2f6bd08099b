/*
 * Builds the dialog templates for the category, lesson list and download windows as function-local
 * statics. Each is created on its first call and returned by reference for the rest of the
 * program. The two category windows share one layout and differ only in caption and size, and the
 * two download templates differ only in height.
 */
#include "resources/sonvault/sonvaultdialogs.h"

namespace {

DlgTemplate CategoryTemplate(const char* pszCaption, int cx, int cy)
{
    // The single placeholder is sized from the window: Sonvault's 408 by 365 gives it 404 and 345,
    // and Pagevault's 329 by 285 gives it 325 and 265.
    return {IDD_SONVAULT, pszCaption, cx, cy, "宋体", 9, 0,
            {{DlgCtrlKind::Placeholder, IDC_VAULT_PAGE, {3, 19, cx - 4, cy - 20}, "", 0, ""}}};
}

}  // namespace

const DlgTemplate& SonvaultTemplate()
{
    static const DlgTemplate tmpl = CategoryTemplate("Sonvault(教材持续增加中...)", 408, 365);
    return tmpl;
}

const DlgTemplate& PagevaultTemplate()
{
    static const DlgTemplate tmpl = CategoryTemplate("Pagevault(教材持续增加中...)", 329, 285);
    return tmpl;
}

const DlgTemplate& LessonListTemplate()
{
    using namespace DlgCtrlStyle;
    static const DlgTemplate tmpl = {
        IDD_LESSON_LIST,
        "文件列表",
        376,
        291,
        "MS Shell Dlg",
        8,
        0,
        {
            {DlgCtrlKind::Edit, IDC_LESSON_QUERY, {3, 17, 216, 12}, "", TabStop, ""},
            {DlgCtrlKind::Placeholder, IDC_VAULT_PAGE, {3, 32, 373, 258}, "", 0, ""},
            {DlgCtrlKind::Static, IDC_LESSON_COUNT, {265, 19, 98, 11}, "", 0, ""},
        },
    };
    return tmpl;
}

const DlgTemplate& DownloadLessonTemplate(bool bPagevault)
{
    static const auto make = [](int cy) {
        return DlgTemplate{IDD_DOWNLOAD_LESSON, "下载", 287, cy, "宋体", 9, 0,
                           {
                               {DlgCtrlKind::Placeholder, IDC_DOWNLOAD_LESSON_STATUS, {6, 20, 276, 9}, "准备下载...", 0, ""},
                               {DlgCtrlKind::Progress, IDC_DOWNLOAD_LESSON_PROGRESS, {6, 33, 278, 12}, "", 0, ""},
                               {DlgCtrlKind::Placeholder, IDC_DOWNLOAD_STATUS, {6, 49, 276, 9}, "正在下载...", 0, ""},
                               {DlgCtrlKind::Progress, IDC_DOWNLOAD_PROGRESS, {6, 62, 278, 12}, "", 0, ""},
                           }};
    };
    // Both templates are built on the first call whatever bPagevault is. The flag only picks which
    // one is returned, and Pagevault's is one unit shorter.
    static const DlgTemplate sonvault = make(84);
    static const DlgTemplate pagevault = make(83);
    return bPagevault ? pagevault : sonvault;
}
