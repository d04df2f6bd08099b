/*
 * Builds the dialog templates of the word book chooser: the outer dialog with a tab placeholder
 * and two check boxes, and three child pages. Each template is a function-local static, built on
 * first call and returned by reference afterwards. The lesson and new-word pages share one
 * part-size row from PartSizeControls, placed under their HTML placeholder.
 */
#include "resources/words/bookchooser/bookchooserdialogs.h"

namespace {

// The part size row under a page's word list: label, four sizes and the edit.
std::vector<DlgControl> PartSizeControls(int nLeft, int nTop)
{
    using namespace DlgCtrlStyle;
    // The first radio carries Group to start the radio group, and the edit's Group ends it. The
    // radios sit 22 units apart from nLeft + 40, and the edit follows at nLeft + 132.
    return {
        {DlgCtrlKind::Static, IDC_PART_LABEL, {nLeft, nTop + 2, 36, 9}, "每次学习:", 0, ""},
        {DlgCtrlKind::Radio, IDC_PART_10, {nLeft + 40, nTop, 22, 10}, "10", Group | TabStop | AutoRadio, ""},
        {DlgCtrlKind::Radio, IDC_PART_20, {nLeft + 62, nTop, 22, 10}, "20", AutoRadio, ""},
        {DlgCtrlKind::Radio, IDC_PART_30, {nLeft + 84, nTop, 22, 10}, "30", AutoRadio, ""},
        {DlgCtrlKind::Radio, IDC_PART_50, {nLeft + 106, nTop, 22, 10}, "50", AutoRadio, ""},
        {DlgCtrlKind::Edit, IDC_PART_SIZE, {nLeft + 132, nTop - 1, 22, 12}, "", Group | TabStop | Number, ""},
    };
}

}  // namespace

const DlgTemplate& SelectBookTemplate()
{
    using namespace DlgCtrlStyle;
    // Built once on first call; every caller gets the same object.
    static const DlgTemplate tmpl = {
        IDD_SELECT_BOOK,
        "选择教材",
        399,
        354,
        "宋体",
        9,
        0,
        {
            {DlgCtrlKind::Placeholder, IDC_BOOK_TABS, {2, 12, 395, 16}, "", 0, ""},
            {DlgCtrlKind::CheckBox, IDC_LEARN_ALL, {6, 340, 76, 10}, "词组也要会拼写", TabStop, ""},
            {DlgCtrlKind::CheckBox, IDC_SHOW_KNOWN, {84, 340, 76, 10}, "显示已掌握单词", TabStop, ""},
        },
    };
    return tmpl;
}

const DlgTemplate& SelectLessonTemplate()
{
    using namespace DlgCtrlStyle;
    // Built in a lambda because the shared part-size row must come before the other controls are
    // pushed.
    static const DlgTemplate tmpl = [] {
        DlgTemplate t{IDD_SELECT_LESSON, "", 462, 348, "宋体", 9, DlgStyle::Child, {}};
        // At y 334 the row sits under the HTML placeholder, which runs from y 2 to 330, and right
        // of the tree at x 2..100.
        t.controls = PartSizeControls(102, 334);
        t.controls.push_back({DlgCtrlKind::Placeholder, IDC_PAGE_HTML, {102, 2, 358, 328}, "", 0, ""});
        t.controls.push_back({DlgCtrlKind::Placeholder, IDC_BOOK_TREE, {2, 2, 98, 344}, "", 0, ""});
        t.controls.push_back({DlgCtrlKind::CheckBox, IDC_WHOLE_LESSON, {262, 334, 44, 10}, "整个课程", TabStop, ""});
        t.controls.push_back({DlgCtrlKind::CheckBox, IDC_WHOLE_BOOK, {308, 334, 44, 10}, "整个教材", TabStop, ""});
        return t;
    }();
    return tmpl;
}

const DlgTemplate& SelectWordTypeTemplate()
{
    static const DlgTemplate tmpl = {IDD_SELECT_WORD_TYPE,
                                     "",
                                     396,
                                     323,
                                     "宋体",
                                     9,
                                     DlgStyle::Child,
                                     {{DlgCtrlKind::Placeholder, IDC_PAGE_HTML, {2, 2, 392, 319}, "", 0, ""}}};
    return tmpl;
}

const DlgTemplate& SelectNewWordTemplate()
{
    static const DlgTemplate tmpl = [] {
        DlgTemplate t{IDD_SELECT_NEW_WORD, "", 396, 323, "宋体", 9, DlgStyle::Child, {}};
        // At y 309 the row sits under the HTML placeholder, which ends at y 305.
        t.controls = PartSizeControls(2, 309);
        t.controls.push_back({DlgCtrlKind::Placeholder, IDC_PAGE_HTML, {2, 2, 392, 303}, "", 0, ""});
        return t;
    }();
    return tmpl;
}
