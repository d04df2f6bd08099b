/*
 * Builds three dialog templates: editing one subtitle's English and Chinese text, shifting
 * subtitle times, and a dictation page. Each template is a function-local static, built on the
 * first call and returned by reference from then on. Each control entry gives its kind, an id (-1
 * for plain labels), a four-number rectangle, a caption, style flags and a final string.
 */
#include "resources/film/filmtooldialogs.h"

const DlgTemplate& ModifyLyricTemplate()
{
    using namespace DlgCtrlStyle;
    // Both edit boxes are multi-line with vertical scrolling. Each label sits 2 units below its
    // box's top.
    static const DlgTemplate tmpl = {
        IDD_MODIFY_LYRIC,
        "修改字幕",
        266,
        147,
        "宋体",
        9,
        0,
        {
            {DlgCtrlKind::Static, -1, {7, 18, 22, 10}, "英文", 0, ""},
            {DlgCtrlKind::Edit, IDC_LYRIC_ENGLISH, {31, 16, 228, 44}, "", TabStop | Multiline | VScroll, ""},
            {DlgCtrlKind::Static, -1, {7, 68, 22, 10}, "中文", 0, ""},
            {DlgCtrlKind::Edit, IDC_LYRIC_CHINESE, {31, 66, 228, 44}, "", TabStop | Multiline | VScroll, ""},
        },
    };
    return tmpl;
}

const DlgTemplate& ModifyLyricTimeTemplate()
{
    using namespace DlgCtrlStyle;
    // The five time edits take only digits: start index, hours, minutes, seconds and milliseconds.
    static const DlgTemplate tmpl = {
        IDD_MODIFY_LYRIC_TIME,
        "修改字幕时间",
        240,
        105,
        "宋体",
        9,
        0,
        {
            {DlgCtrlKind::Static, -1, {7, 18, 36, 10}, "起始序号", 0, ""},
            {DlgCtrlKind::Edit, IDC_SHIFT_START, {45, 16, 40, 12}, "", TabStop | Number, ""},
            {DlgCtrlKind::Edit, IDC_SHIFT_HOURS, {7, 34, 26, 12}, "", TabStop | Number, ""},
            {DlgCtrlKind::Static, -1, {35, 36, 20, 10}, "小时", 0, ""},
            {DlgCtrlKind::Edit, IDC_SHIFT_MINUTES, {59, 34, 26, 12}, "", TabStop | Number, ""},
            {DlgCtrlKind::Static, -1, {87, 36, 20, 10}, "分钟", 0, ""},
            {DlgCtrlKind::Edit, IDC_SHIFT_SECONDS, {111, 34, 26, 12}, "", TabStop | Number, ""},
            {DlgCtrlKind::Static, -1, {139, 36, 12, 10}, "秒", 0, ""},
            {DlgCtrlKind::Edit, IDC_SHIFT_MILLISECONDS, {155, 34, 32, 12}, "", TabStop | Number, ""},
            {DlgCtrlKind::Static, -1, {189, 36, 20, 10}, "毫秒", 0, ""},
            // After the five numbers, so that Enter walks through them in reading order.
            {DlgCtrlKind::Radio, IDC_SHIFT_EARLIER, {110, 17, 56, 10}, "向前调整", Group | TabStop | AutoRadio, ""},
            {DlgCtrlKind::Radio, IDC_SHIFT_LATER, {170, 17, 56, 10}, "向后调整", AutoRadio, ""},
            {DlgCtrlKind::Static, -1, {7, 52, 226, 36},
             "说明:\n1. 如果先听到声音，后看到字幕，则向前调整；如果先看到字幕，后听到声音，则向后调整；\n2. 1秒=1000毫秒。",
             0, ""},
        },
    };
    return tmpl;
}

const DlgTemplate& MediaExamineTemplate()
{
    // A single placeholder control fills nearly the whole dialog. It has no style flags, so no
    // using directive is needed.
    static const DlgTemplate tmpl = {
        IDD_MEDIA_EXAMINE,
        "听写",
        383,
        300,
        "宋体",
        9,
        0,
        {
            {DlgCtrlKind::Placeholder, IDC_EXAMINE_HTML, {2, 13, 379, 272}, "", 0, ""},
        },
    };
    return tmpl;
}
