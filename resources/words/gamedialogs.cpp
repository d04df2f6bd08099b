#include "resources/words/gamedialogs.h"

#include "resources/words/worddialogs.h"

DlgTemplate DictationPageTemplate(int nID)
{
    return {nID,
            "",
            430,
            280,
            "宋体",
            9,
            DlgStyle::Child,
            {{DlgCtrlKind::Placeholder, IDC_WORD_HTML, {0, 0, 430, 268}, "", 0, ""},
             {DlgCtrlKind::Placeholder, IDC_LAST_WORD_HTML, {0, 268, 430, 12}, "", 0, ""}}};
}

const DlgTemplate& GlyphoraSetDlgTemplate()
{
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
