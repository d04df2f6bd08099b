/*
 * Builds the forgetting-time dialog: one row per learning stage with a label, a seconds edit and a
 * unit label, then an explanation line. The template is built once in a lambda as a function-local
 * static.
 */
#include "resources/words/learn/learndialogs.h"

#include <array>

namespace {

// Order must match the edit ids: row i gets IDC_FORGET_TIME_FIRST + i.
constexpr std::array<const char*, 4> kLearnNames = {"初步记忆", "词义强化", "拼写强化", "听写强化"};

}  // namespace

const DlgTemplate& ForgetTimeSetTemplate()
{
    static const DlgTemplate tmpl = [] {
        using namespace DlgCtrlStyle;
        DlgTemplate t{IDD_FORGET_TIME_SET, "遗忘时间设置", 200, 122, "宋体", 9, 0, {}};
        for (int i = 0; i < 4; ++i) {
            // Rows are 18 units apart from y 24: the third row (i = 2) sits at y 60, and the last
            // ends above the note at y 98.
            const int y = 24 + i * 18;
            t.controls.push_back({DlgCtrlKind::Static, -1, {12, y + 2, 84, 9},
                                  std::string(kLearnNames[static_cast<std::size_t>(i)]) + "遗忘时间", 0, ""});
            t.controls.push_back({DlgCtrlKind::Edit, IDC_FORGET_TIME_FIRST + i, {98, y, 50, 12}, "", TabStop, ""});
            t.controls.push_back({DlgCtrlKind::Static, -1, {152, y + 2, 14, 9}, "秒", 0, ""});
        }
        t.controls.push_back(
            {DlgCtrlKind::Static, -1, {12, 98, 180, 9}, "遗忘时间: 学习一个单词后，过了这个时间就会忘记。", 0, ""});
        return t;
    }();
    return tmpl;
}
