#include "resources/read/readdialogs.h"

namespace {

using namespace DlgCtrlStyle;

constexpr int kBandY = 2;
constexpr int kBandHeight = 11;

DlgControl Radio(int nID, int x, int cx, const char* pszText, unsigned nStyle = 0)
{
    return {DlgCtrlKind::Radio, nID, {x, kBandY, cx, kBandHeight}, pszText, AutoRadio | TabStop | nStyle, ""};
}

DlgControl Button(int nID, int x, int cx, const char* pszText)
{
    return {DlgCtrlKind::Button, nID, {x, kBandY, cx, kBandHeight}, pszText, TabStop, ""};
}

}  // namespace

const DlgTemplate& ReadMainPageTemplate()
{
    // The tree, the sort radios and the lesson view are placed by the page from its
    // size; the band of radios and buttons above the lesson view keeps these places.
    // Each is as wide as its mark or icon and caption need in the CJK font, so that the
    // band ends inside the page of the smallest main window.
    static const DlgTemplate tmpl = {
        IDD_READ_MAIN, "", 521, 331, "宋体", 9, DlgStyle::Child,
        {{DlgCtrlKind::Placeholder, IDC_READ_TREE, {1, 1, 89, 316}, "", 0, ""},
         {DlgCtrlKind::Placeholder, IDC_READ_HTML, {92, 14, 427, 314}, "", 0, ""},
         Radio(IDC_READ_ENGLISH, 94, 25, "英语", Group),
         Radio(IDC_READ_BOTH, 120, 31, "中英文"),
         Radio(IDC_READ_MALE, 155, 25, "男声", Group),
         Radio(IDC_READ_FEMALE, 181, 25, "女声"),
         Button(IDC_READ_DOWNLOAD, 210, 38, "下载教材"),
         Button(IDC_READ_CREATE, 250, 38, "创建教材"),
         Button(IDC_READ_MODIFY, 290, 38, "修改教材"),
         Button(IDC_READ_EXTRACT, 330, 38, "提取单词"),
         Button(IDC_READ_PRINT, 370, 25, "打印"),
         Button(IDC_READ_FOLDER, 397, 50, "设置下载目录"),
         {DlgCtrlKind::Radio, IDC_READ_NEWEST, {1, 318, 44, 10}, "新教材在前", AutoRadio | TabStop | Group, ""},
         {DlgCtrlKind::Radio, IDC_READ_BY_NAME, {46, 318, 44, 10}, "按名称排序", AutoRadio | TabStop, ""}}};
    return tmpl;
}
