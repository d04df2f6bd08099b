/*
 * Builds the word-list library's about box once and returns a reference to the static.
 */
#include "resources/lexidrum/lexidrumdialogs.h"

const DlgTemplate& LexidrumAboutTemplate()
{
    // The two text lines use id -1, as nothing addresses them; only the button has an id and the
    // TabStop style.
    static const DlgTemplate tmpl = {
        IDD_LEXIDRUM_ABOUT,
        "关于 Lexidrum",
        186,
        58,
        "MS Shell Dlg",
        8,
        0,
        {
            {DlgCtrlKind::Static, -1, {12, 10, 162, 10}, "Lexidrum 单词列表控件 1.0 版", 0, ""},
            {DlgCtrlKind::Static, -1, {12, 22, 162, 10}, "列出已安装词典的全部单词", 0, ""},
            {DlgCtrlKind::DefButton, 1, {129, 38, 50, 14}, "确定", DlgCtrlStyle::TabStop, ""},
        },
    };
    return tmpl;
}
