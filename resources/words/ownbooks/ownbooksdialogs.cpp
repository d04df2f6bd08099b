/*
 * Builds the templates for naming a book, sorting its lessons and creating a book, each a
 * function-local static built once and returned by reference.
 */
#include "resources/words/ownbooks/ownbooksdialogs.h"

const DlgTemplate& SetBookNameTemplate()
{
    using namespace DlgCtrlStyle;
    static const DlgTemplate tmpl = {
        IDD_SET_BOOK_NAME,
        "设置名字",
        210,
        53,
        "宋体",
        9,
        0,
        {
            {DlgCtrlKind::Static, IDC_BOOK_NAME_LABEL, {10, 22, 30, 9}, "教材名", 0, ""},
            {DlgCtrlKind::Edit, IDC_BOOK_NAME_EDIT, {44, 20, 156, 12}, "", TabStop, ""},
        },
    };
    return tmpl;
}

const DlgTemplate& SortWordLessonTemplate()
{
    // Holds no controls at all, only the caption and the size.
    static const DlgTemplate tmpl = {IDD_SORT_WORD_LESSON, "课程排序", 293, 237, "宋体", 9, 0, {}};
    return tmpl;
}

const DlgTemplate& ModifyWordLessonTemplate()
{
    using namespace DlgCtrlStyle;
    // Its only control is the lesson tree placeholder on the left.
    static const DlgTemplate tmpl = {
        IDD_MODIFY_WORD_LESSON,
        "创建教材",
        466,
        313,
        "宋体",
        9,
        0,
        {
            {DlgCtrlKind::Placeholder, IDC_LESSON_TREE, {4, 16, 96, 276}, "", 0, ""},
        },
    };
    return tmpl;
}
