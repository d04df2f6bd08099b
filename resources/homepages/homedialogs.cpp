/*
 * Holds the home page and skin chooser templates, each built once in a function-local static and
 * returned by reference.
 */
#include "resources/homepages/homedialogs.h"

const DlgTemplate& MainPageTemplate()
{
    // A Child page with an empty control list, so whatever the home page shows is added by its
    // window at run time.
    static const DlgTemplate tmpl = {IDD_HOME_PAGE, "", 498, 328, "宋体", 9, DlgStyle::Child, {}};
    return tmpl;
}

const DlgTemplate& SelectSkinTemplate()
{
    static const DlgTemplate tmpl = {
        IDD_SELECT_SKIN,
        "选择皮肤",
        289,
        176,
        "MS Shell Dlg",
        8,
        0,
        {
            {DlgCtrlKind::CheckBox, IDC_SKIN_NO_BK_IMAGE, {5, 165, 72, 10}, "不使用背景图片", DlgCtrlStyle::TabStop, ""},
            {DlgCtrlKind::Placeholder, IDC_SKIN_HTML, {4, 17, 288, 158}, "", 0, ""},
        },
    };
    return tmpl;
}
