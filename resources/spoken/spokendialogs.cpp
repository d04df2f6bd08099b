/*
 * Builds a set of dialog templates as function-local statics, each created on its first call and
 * returned by reference. ChildPage gives the dialog and sentence pages the same child-style 430 by
 * 280 layout with one placeholder. The other templates spell out their own controls, or none.
 */
#include "resources/spoken/spokendialogs.h"

namespace {

DlgTemplate ChildPage(int nID)
{
    // The placeholder starts at 0, 0 with the page's full 430 by 280 extent, so it covers the
    // whole page.
    return {nID, "", 430, 280, "宋体", 9, DlgStyle::Child,
            {{DlgCtrlKind::Placeholder, IDC_SPOKEN_HTML, {0, 0, 430, 280}, "", 0, ""}}};
}

}  // namespace

const DlgTemplate& SpokenMainPageTemplate()
{
    // The main page is 520 wide, 90 more than the child pages, and has no controls of its own.
    static const DlgTemplate tmpl = {IDD_SPOKEN_MAIN, "", 520, 280, "宋体", 9, DlgStyle::Child, {}};
    return tmpl;
}

const DlgTemplate& DialogPageTemplate()
{
    static const DlgTemplate tmpl = ChildPage(IDD_DIALOG_PAGE);
    return tmpl;
}

const DlgTemplate& SentencePageTemplate()
{
    static const DlgTemplate tmpl = ChildPage(IDD_SENTENCE_PAGE);
    return tmpl;
}

const DlgTemplate& DialogSetTemplate()
{
    using namespace DlgCtrlStyle;
    // The two rows sit at y 22 to 24 and 40 to 42. Their labels all share id -1, and each combo is
    // given a height of 120 with VScroll.
    static const DlgTemplate tmpl = {
        IDD_DIALOG_SET,
        "设置",
        170,
        82,
        "宋体",
        9,
        0,
        {
            {DlgCtrlKind::Static, -1, {14, 24, 56, 10}, "朗读口语次数", 0, ""},
            {DlgCtrlKind::Combo, IDC_DIALOG_SET_ENGLISH_TIMES, {74, 22, 40, 120}, "", TabStop | VScroll, ""},
            {DlgCtrlKind::Static, -1, {118, 24, 12, 10}, "次", 0, ""},
            {DlgCtrlKind::CheckBox, IDC_DIALOG_SET_CHINESE, {14, 42, 56, 10}, "朗读中文", TabStop, ""},
            {DlgCtrlKind::Combo, IDC_DIALOG_SET_CHINESE_TIMES, {74, 40, 40, 120}, "", TabStop | VScroll, ""},
            {DlgCtrlKind::Static, -1, {118, 42, 12, 10}, "次", 0, ""},
        },
    };
    return tmpl;
}

const DlgTemplate& ModifySpokenLessonTemplate()
{
    // No controls are listed for this window.
    static const DlgTemplate tmpl = {IDD_MODIFY_SPOKEN_LESSON, "修改教材(双击表格修改文本)", 330, 240, "宋体", 9, 0, {}};
    return tmpl;
}

const DlgTemplate& ModifySpokenTextTemplate()
{
    using namespace DlgCtrlStyle;
    // The two multiline edits are stacked with a gap of 4 units: the first ends at 60 and the
    // second starts at 64.
    static const DlgTemplate tmpl = {
        IDD_MODIFY_SPOKEN_TEXT,
        "修改文本",
        300,
        124,
        "宋体",
        9,
        0,
        {
            {DlgCtrlKind::Edit, IDC_SPOKEN_TEXT_ENGLISH, {8, 20, 284, 40}, "", Multiline | VScroll | TabStop, ""},
            {DlgCtrlKind::Edit, IDC_SPOKEN_TEXT_CHINESE, {8, 64, 284, 36}, "", Multiline | VScroll | TabStop, ""},
        },
    };
    return tmpl;
}

const DlgTemplate& SpokenExportMp3Template()
{
    using namespace DlgCtrlStyle;
    // The repeat-count edit takes the Number style and sits on the check box's row, with its label
    // between them at x 80.
    static const DlgTemplate tmpl = {
        IDD_SPOKEN_EXPORT_MP3,
        "导出MP3",
        300,
        77,
        "宋体",
        9,
        0,
        {
            {DlgCtrlKind::Static, 1008, {10, 14, 280, 10}, "", 0, ""},
            {DlgCtrlKind::Progress, 1023, {10, 26, 280, 9}, "", 0, ""},
            {DlgCtrlKind::CheckBox, 1026, {10, 40, 54, 10}, "导出中文", TabStop, ""},
            {DlgCtrlKind::Static, -1, {80, 41, 36, 10}, "重复次数", Group, ""},
            {DlgCtrlKind::Edit, 1028, {118, 39, 30, 12}, "", Number | TabStop, ""},
        },
    };
    return tmpl;
}
