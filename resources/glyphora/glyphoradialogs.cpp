/*
 * Builds the picture creation dialog's template once, as a function-local static, and returns a
 * reference to it: three search-source radios, a delete button and a hint line on one row, then
 * two placeholders covering the same area below it.
 */
#include "resources/glyphora/glyphoradialogs.h"

const DlgTemplate& CreateImageDlgTemplate()
{
    using namespace DlgCtrlStyle;
    // Group on the first radio opens a group and Group on the delete button closes it, so the
    // three AutoRadio buttons switch only each other; the placeholders start at y 31, below the
    // row that ends at y 27.
    static const DlgTemplate tmpl = {
        IDD_CREATE_IMAGE,
        "生成图片",
        512,
        341,
        "MS Shell Dlg",
        8,
        0,
        {
            {DlgCtrlKind::Radio, IDC_CREATE_IMAGE_BAIDU, {11, 17, 48, 10}, "百度图片", Group | AutoRadio | TabStop, ""},
            {DlgCtrlKind::Radio, IDC_CREATE_IMAGE_360, {68, 17, 44, 10}, "360图片", AutoRadio, ""},
            {DlgCtrlKind::Radio, IDC_CREATE_IMAGE_GOOGLE, {121, 17, 54, 10}, "Google图片", AutoRadio, ""},
            {DlgCtrlKind::Button, IDC_CREATE_IMAGE_DELETE, {182, 15, 53, 14}, "删除图片", Group | TabStop, ""},
            {DlgCtrlKind::Static, IDC_CREATE_IMAGE_HINT, {250, 18, 232, 8},
             "说明: 在您选择的图像上，按住鼠标左键拖动，松开后完成截图。", 0, ""},
            {DlgCtrlKind::Placeholder, IDC_CREATE_IMAGE_HTML, {2, 31, 510, 309}, "", 0, ""},
            {DlgCtrlKind::Placeholder, IDC_CREATE_IMAGE_SPARE, {2, 31, 510, 309}, "", 0, ""},
        },
    };
    return tmpl;
}
