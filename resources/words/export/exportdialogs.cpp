/*
 * Builds the templates of the MP3 export dialog, the word extraction dialog and the word print
 * page, each a function-local static built once and returned by reference. The export dialog holds
 * a status line, a progress bar, three content check boxes, a two-choice voice radio group and a
 * numeric repeat edit. The extraction dialog holds an HTML placeholder, a progress bar and a level
 * combo.
 */
#include "resources/words/export/exportdialogs.h"

const DlgTemplate& WordExportMp3Template()
{
    using namespace DlgCtrlStyle;
    // The Group style on the "重复次数" label closes the male/female radio group, so the repeat edit
    // is not part of it.
    static const DlgTemplate tmpl = {
        IDD_WORD_EXPORT_MP3,
        "导出MP3",
        393,
        77,
        "宋体",
        9,
        0,
        {
            {DlgCtrlKind::Static, IDC_EXPORT_STATUS, {10, 14, 373, 10}, "", 0, ""},
            {DlgCtrlKind::Progress, IDC_EXPORT_PROGRESS, {10, 26, 373, 9}, "", 0, ""},
            {DlgCtrlKind::CheckBox, IDC_EXPORT_SPELL, {10, 40, 54, 10}, "导出拼读", TabStop, ""},
            {DlgCtrlKind::CheckBox, IDC_EXPORT_EXAMPLE, {68, 40, 54, 10}, "导出例句", TabStop, ""},
            {DlgCtrlKind::CheckBox, IDC_EXPORT_CHINESE, {126, 40, 54, 10}, "导出中文", TabStop, ""},
            {DlgCtrlKind::Static, -1, {190, 41, 36, 10}, "发音模式", 0, ""},
            {DlgCtrlKind::Radio, IDC_EXPORT_MALE, {228, 40, 30, 10}, "男声", Group | AutoRadio | TabStop, ""},
            {DlgCtrlKind::Radio, IDC_EXPORT_FEMALE, {260, 40, 30, 10}, "女声", AutoRadio, ""},
            {DlgCtrlKind::Static, -1, {302, 41, 36, 10}, "重复次数", Group, ""},
            {DlgCtrlKind::Edit, IDC_EXPORT_REPEAT, {340, 39, 30, 12}, "", Number | TabStop, ""},
        },
    };
    return tmpl;
}

const DlgTemplate& ExtractWordTemplate()
{
    using namespace DlgCtrlStyle;
    // Labels with id -1 are never addressed by the code and only show text.
    static const DlgTemplate tmpl = {
        IDD_EXTRACT_WORD,
        "提取单词",
        300,
        112,
        "宋体",
        9,
        0,
        {
            {DlgCtrlKind::Placeholder, IDC_EXTRACT_HTML, {7, 14, 286, 44}, "", 0, ""},
            {DlgCtrlKind::Progress, IDC_EXTRACT_PROGRESS, {7, 62, 286, 9}, "", 0, ""},
            {DlgCtrlKind::Static, -1, {7, 78, 36, 10}, "单词等级", 0, ""},
            {DlgCtrlKind::Combo, IDC_EXTRACT_LEVEL, {45, 76, 80, 80}, "", TabStop, ""},
        },
    };
    return tmpl;
}

const DlgTemplate& WordPrintPageTemplate()
{
    using namespace DlgCtrlStyle;
    // Both placeholders fill the whole 350 by 250 page, so whichever one is shown covers it.
    static const DlgTemplate tmpl = {IDD_WORD_PRINT_PAGE,
                                     "",
                                     350,
                                     250,
                                     "宋体",
                                     9,
                                     DlgStyle::Child,
                                     {{DlgCtrlKind::Placeholder, 1007, {0, 0, 350, 250}, "", 0, ""},
                                      {DlgCtrlKind::Placeholder, IDC_PRINT_VIEW, {0, 0, 350, 250}, "", 0, ""}}};
    return tmpl;
}
