/*
 * Builds the word picture settings dialog, holding a label and a folder path edit, once as a
 * function-local static returned by reference.
 */
#include "resources/words/gamedialogs.h"

const DlgTemplate& GlyphoraSetDlgTemplate()
{
    // Unlike the other templates, this one uses Microsoft Sans Serif and not 宋体.
    static const DlgTemplate tmpl = {IDD_GLYPHORA_SET,
                                     "单词图片",
                                     223,
                                     47,
                                     "Microsoft Sans Serif",
                                     9,
                                     0,
                                     {{DlgCtrlKind::Static, -1, {6, 25, 32, 10}, "图片路径", 0, ""},
                                      {DlgCtrlKind::Edit, IDC_GLYPHORA_FOLDER, {40, 23, 165, 14}, "",
                                       DlgCtrlStyle::TabStop, ""}}};
    return tmpl;
}
