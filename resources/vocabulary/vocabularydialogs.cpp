/*
 * Describes four vocabulary dialogs as static templates, each built once on its first call. Page
 * areas are Placeholder controls that only reserve a rectangle under an id. The dictionary's word
 * list is a Custom control that carries the kWordListClsid string in its last field.
 */
#include "resources/vocabulary/vocabularydialogs.h"

namespace {

// The class identifier string that the word-list Custom control carries.
constexpr const char* kWordListClsid = "{FA3E0456-88E0-4001-A99F-53AC044FB57F}";

}  // namespace

// The search box and its 15-wide button share row y 15. The word list (x 3, width 89) and the page
// (from x 94, width 302) share y 30 and height 267. The page's right edge therefore meets the
// button's at x 396, one unit inside the 397-wide dialog.
const DlgTemplate& DictionaryDlgTemplate()
{
    using namespace DlgCtrlStyle;
    // Taller than the controls by the skinned bottom band, which holds "退出".
    static const DlgTemplate tmpl = {
        IDD_DICTIONARY,
        "单词查询",
        397,
        312,
        "Microsoft Sans Serif",
        9,
        0,
        {
            {DlgCtrlKind::Edit, IDC_DICT_SEARCH_EDIT, {3, 15, 378, 12}, "", TabStop | HScroll, ""},
            {DlgCtrlKind::Button, IDC_DICT_SEARCH_BUTTON, {381, 15, 15, 12}, "", TabStop, ""},
            {DlgCtrlKind::Custom, IDC_DICT_WORD_LIST, {3, 30, 89, 267}, "", TabStop, kWordListClsid},
            {DlgCtrlKind::Placeholder, IDC_DICT_HTML, {94, 30, 302, 267}, "", 0, ""},
        },
    };
    return tmpl;
}

// The pop-up's only control is its page, which covers the whole 138 by 89 dialog; the title is
// empty.
const DlgTemplate& HuaCiDlgTemplate()
{
    static const DlgTemplate tmpl = {
        IDD_WORD_POPUP_DIALOG,
        "",
        138,
        89,
        "Microsoft Sans Serif",
        9,
        0,
        {
            {DlgCtrlKind::Placeholder, IDC_POPUP_HTML, {0, 0, 138, 89}, "", 0, ""},
        },
    };
    return tmpl;
}

// Five buttons sit in a row at y 15, starting at x 4 and spaced 62 apart; each is 58 wide except
// the last, which is 66. Below them the page runs from y 33 to 323, followed by the count line at
// y 327.
const DlgTemplate& NewWordDlgTemplate()
{
    using namespace DlgCtrlStyle;
    static const DlgTemplate tmpl = {
        IDD_NEW_WORD_BOOK,
        "生词本",
        371,
        354,
        "宋体",
        9,
        0,
        {
            {DlgCtrlKind::Button, IDC_NEWWORD_ADD, {4, 15, 58, 14}, "添加生词", TabStop, ""},
            {DlgCtrlKind::Button, IDC_NEWWORD_IMPORT, {66, 15, 58, 14}, "导入生词", TabStop, ""},
            {DlgCtrlKind::Button, IDC_NEWWORD_EXPORT_TEXT, {128, 15, 58, 14}, "导出生词", TabStop, ""},
            {DlgCtrlKind::Button, IDC_NEWWORD_EXPORT_MP3, {190, 15, 58, 14}, "导出MP3", TabStop, ""},
            {DlgCtrlKind::Button, IDC_NEWWORD_CLEAR, {252, 15, 66, 14}, "清空生词本", TabStop, ""},
            {DlgCtrlKind::Placeholder, IDC_NEWWORD_HTML, {4, 33, 363, 290}, "", 0, ""},
            {DlgCtrlKind::Static, IDC_NEWWORD_COUNT, {6, 327, 160, 10}, "", 0, ""},
        },
    };
    return tmpl;
}

// Each label sits at x 4 beside its field at x 21. The phonetic field is a Placeholder rather than
// an Edit, so the template reserves only its rectangle. The explanation edit is multiline and
// scrolls vertically.
const DlgTemplate& AddNewWordDlgTemplate()
{
    using namespace DlgCtrlStyle;
    static const DlgTemplate tmpl = {
        IDD_ADD_NEW_WORD,
        "添加生词",
        224,
        176,
        "宋体",
        9,
        0,
        {
            {DlgCtrlKind::Static, -1, {4, 19, 18, 10}, "单词", 0, ""},
            {DlgCtrlKind::Edit, IDC_ADDWORD_WORD, {21, 17, 199, 13}, "", TabStop, ""},
            {DlgCtrlKind::Static, -1, {4, 36, 18, 10}, "音标", 0, ""},
            {DlgCtrlKind::Placeholder, IDC_ADDWORD_PHONETIC, {21, 34, 199, 12}, "", 0, ""},
            {DlgCtrlKind::Static, -1, {4, 51, 18, 10}, "解释", 0, ""},
            {DlgCtrlKind::Edit, IDC_ADDWORD_EXPLAIN, {21, 50, 199, 111}, "", TabStop | Multiline | VScroll, ""},
        },
    };
    return tmpl;
}
