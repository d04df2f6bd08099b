#include "resources/words/records/recorddialogs.h"

#include "resources/words/worddialogs.h"

namespace {

// A dialog whose HTML view fills the space between the title and the button bands.
DlgTemplate HtmlDialog(int nID, const char* pszCaption, int cx, int cy)
{
    return {nID, pszCaption, cx, cy, "宋体", 9, 0,
            {{DlgCtrlKind::Placeholder, IDC_WORD_HTML, {4, 16, cx - 8, cy - 34}, "", 0, ""}}};
}

}  // namespace

const DlgTemplate& WordReExamineTemplate()
{
    static const DlgTemplate tmpl = [] {
        DlgTemplate t = HtmlDialog(IDD_WORD_REEXAMINE, "单词测验", 439, 323);
        // Moved to the lower left corner when the dialog opens.
        t.controls.push_back(
            {DlgCtrlKind::CheckBox, IDC_SHOW_DICT_EXPLAIN, {7, 305, 90, 10}, "显示词典解释", DlgCtrlStyle::TabStop, ""});
        return t;
    }();
    return tmpl;
}

const DlgTemplate& WordRelearnTemplate()
{
    static const DlgTemplate tmpl = HtmlDialog(IDD_WORD_RELEARN, "重学单词", 412, 317);
    return tmpl;
}

const DlgTemplate& WordDetailRecordTemplate()
{
    static const DlgTemplate tmpl = HtmlDialog(IDD_WORD_DETAIL_RECORD, "详细学习记录", 450, 336);
    return tmpl;
}

const DlgTemplate& ShowKnewWordTemplate()
{
    static const DlgTemplate tmpl = HtmlDialog(IDD_SHOW_KNEW_WORD, "查看已掌握的单词", 435, 331);
    return tmpl;
}

const DlgTemplate& UnknewWordSetTemplate()
{
    using namespace DlgCtrlStyle;
    static const DlgTemplate tmpl = [] {
        DlgTemplate t = {IDD_UNKNEW_WORD_SET, "不熟悉的单词设置", 201, 91, "宋体", 9, 0, {}};
        const int ids[4] = {IDC_UNKNEW_FIRST_LEARN, IDC_UNKNEW_EXPLAIN_LEARN, IDC_UNKNEW_SPELL_LEARN,
                            IDC_UNKNEW_LISTEN_LEARN};
        // Each row names its learning step, so that the learner can tell the four apart.
        const char* labels[4] = {"初步记忆时间超过", "词义强化时间超过", "拼写强化时间超过", "听写强化时间超过"};
        for (int i = 0; i < 4; ++i) {
            const int y = 18 + i * 15;
            t.controls.push_back({DlgCtrlKind::Static, -1, {10, y + 2, 68, 9}, labels[i], 0, ""});
            t.controls.push_back({DlgCtrlKind::Edit, ids[i], {80, y, 30, 12}, "", TabStop, ""});
            t.controls.push_back({DlgCtrlKind::Static, -1, {114, y + 2, 80, 9}, "秒钟为不熟悉单词", 0, ""});
        }
        return t;
    }();
    return tmpl;
}
