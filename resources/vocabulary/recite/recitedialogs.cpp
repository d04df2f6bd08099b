/*
 * Describes the two recitation settings dialogs as static templates, each built once on its first
 * call. The word dialog holds repeat-count lists, check boxes for what is shown and what is read
 * aloud, and a male or female voice choice. The spoken-phrase dialog holds the English count and a
 * Chinese check box with its own count. The helpers in the anonymous namespace fill in the fields
 * that are the same for each kind of control, so the tables below list only position, id and
 * caption.
 */
#include "resources/vocabulary/recite/recitedialogs.h"

namespace {

// Every label shares the id -1 and carries no style flags. Only the controls made by Check and
// List get TabStop.
DlgControl Label(DlgRect rect, const char* text) { return {DlgCtrlKind::Static, -1, rect, text, 0, ""}; }
DlgControl Check(int nID, DlgRect rect, const char* text)
{
    return {DlgCtrlKind::CheckBox, nID, rect, text, DlgCtrlStyle::TabStop, ""};
}
// Drop-down lists get their items "1" to "10" from the dialog.
DlgControl List(int nID, int x, int y, int cx) { return {DlgCtrlKind::Combo, nID, {x, y, cx, 120}, "", DlgCtrlStyle::TabStop, ""}; }

}  // namespace

// The word dialog is laid out in rows and columns. Show options sit at x 10 and read-aloud options
// at x 82. Each read-aloud row has its count list at x 146 and its 次 label at x 178, on the rows
// at y 64, 79 and 94. The top two count lists sit at x 67.
const DlgTemplate& ReciteWordSetTemplate()
{
    // Only the male radio sets Group, so the female radio joins its group and the two exclude each
    // other. Neither radio is a tab stop.
    static const DlgTemplate tmpl = {
        IDD_RECITE_WORD_SET,
        "设置",
        200,
        140,
        "宋体",
        9,
        0,
        {
            Label({10, 19, 51, 8}, "朗读单词次数"),
            List(IDC_RECITE_WORD_TIMES, 67, 17, 29),
            Label({99, 20, 10, 8}, "次"),
            Check(IDC_RECITE_SPELL, {10, 34, 51, 10}, "单词拼读"),
            List(IDC_RECITE_SPELL_TIMES, 67, 34, 29),
            Label({99, 36, 10, 8}, "次"),
            Check(IDC_RECITE_SHOW_PRONUNCIATION, {10, 49, 60, 10}, "显示音标"),
            Check(IDC_RECITE_SHOW_EXPLAIN, {10, 64, 60, 10}, "显示词义"),
            Check(IDC_RECITE_SHOW_EXAMPLE, {10, 79, 60, 10}, "显示例句"),
            Check(IDC_RECITE_SHOW_EXAMPLE_EXPLAIN, {10, 94, 70, 10}, "显示例句解释"),
            Check(IDC_RECITE_SPEECH_EXPLAIN, {82, 64, 62, 10}, "朗读词义"),
            Check(IDC_RECITE_SPEECH_EXAMPLE, {82, 79, 62, 10}, "朗读例句"),
            Check(IDC_RECITE_SPEECH_EXAMPLE_EXPLAIN, {82, 94, 62, 10}, "朗读例句解释"),
            List(IDC_RECITE_EXPLAIN_TIMES, 146, 61, 29),
            Label({178, 64, 10, 8}, "次"),
            List(IDC_RECITE_EXAMPLE_TIMES, 146, 77, 29),
            Label({178, 80, 10, 8}, "次"),
            List(IDC_RECITE_EXAMPLE_EXPLAIN_TIMES, 146, 93, 29),
            Label({178, 96, 10, 8}, "次"),
            Label({10, 110, 40, 8}, "发音模式"),
            {DlgCtrlKind::Radio, IDC_RECITE_MALE, {82, 109, 35, 10}, "男声", DlgCtrlStyle::Group | DlgCtrlStyle::AutoRadio, ""},
            {DlgCtrlKind::Radio, IDC_RECITE_FEMALE, {122, 109, 35, 10}, "女声", DlgCtrlStyle::AutoRadio, ""},
        },
    };
    return tmpl;
}

// The spoken dialog uses the same helpers on a 118 by 68 frame. Its count lists sit at x 66 and
// its 次 labels at x 98.
const DlgTemplate& ReciteSpokenSetTemplate()
{
    static const DlgTemplate tmpl = {
        IDD_RECITE_SPOKEN_SET,
        "设置",
        118,
        68,
        "宋体",
        9,
        0,
        {
            Label({13, 19, 51, 8}, "朗读口语次数"),
            List(IDC_RECITE_SPOKEN_ENGLISH_TIMES, 66, 16, 29),
            Label({98, 18, 10, 8}, "次"),
            Check(IDC_RECITE_SPOKEN_CHINESE, {13, 33, 50, 10}, "朗读中文"),
            List(IDC_RECITE_SPOKEN_CHINESE_TIMES, 66, 32, 29),
            Label({98, 35, 10, 8}, "次"),
        },
    };
    return tmpl;
}
