/*
 * Builds the read-aloud text dialog and the MP3 export progress dialog, each once in a
 * function-local static returned by reference.
 */
#include "resources/read/readalouddialogs.h"

const DlgTemplate& ReadEnglishTemplate()
{
    using namespace DlgCtrlStyle;
    // The voice radios reuse ids 2165 and 2166, the same values as the reading page's own voice
    // radios, and Group on the first one makes the pair switch each other.
    static const DlgTemplate tmpl = {
        IDD_READ_ENGLISH,
        "朗读文本",
        298,
        189,
        "宋体",
        9,
        0,
        {
            {DlgCtrlKind::Static, IDC_READ_ALOUD_HINT, {8, 16, 282, 10}, "请输入或粘贴英文短句", 0, ""},
            {DlgCtrlKind::Edit, IDC_READ_ALOUD_TEXT, {8, 28, 282, 128}, "", Multiline | VScroll | TabStop, ""},
            {DlgCtrlKind::Radio, IDC_READ_ALOUD_MALE, {8, 161, 40, 10}, "男声", Group | AutoRadio | TabStop, ""},
            {DlgCtrlKind::Radio, IDC_READ_ALOUD_FEMALE, {52, 161, 40, 10}, "女声", AutoRadio, ""},
        },
    };
    return tmpl;
}

const DlgTemplate& ReadExportMp3Template()
{
    // The status and progress ids, 1008 and 1023, are the same values as the sharing dialog's, so
    // code written against one pair of ids fits both layouts.
    static const DlgTemplate tmpl = {
        IDD_READ_EXPORT_MP3,
        "导出MP3",
        307,
        59,
        "宋体",
        9,
        0,
        {
            {DlgCtrlKind::Static, IDC_READ_EXPORT_STATUS, {10, 16, 287, 10}, "", 0, ""},
            {DlgCtrlKind::Progress, IDC_READ_EXPORT_PROGRESS, {10, 29, 287, 9}, "", 0, ""},
        },
    };
    return tmpl;
}
