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
    static const DlgTemplate tmpl = {
        IDD_READ_MAIN, "", 521, 331, "宋体", 9, DlgStyle::Child,
        {{DlgCtrlKind::Placeholder, IDC_READ_TREE, {1, 1, 89, 316}, "", 0, ""},
         {DlgCtrlKind::Placeholder, IDC_READ_HTML, {92, 14, 427, 314}, "", 0, ""},
         Radio(IDC_READ_ENGLISH, 94, 28, "英语", Group),
         Radio(IDC_READ_BOTH, 122, 34, "中英文"),
         Radio(IDC_READ_MALE, 160, 28, "男声", Group),
         Radio(IDC_READ_FEMALE, 188, 28, "女声"),
         Button(IDC_READ_DOWNLOAD, 218, 44, "下载教材"),
         Button(IDC_READ_CREATE, 263, 44, "创建教材"),
         Button(IDC_READ_MODIFY, 308, 44, "修改教材"),
         Button(IDC_READ_EXTRACT, 353, 44, "提取单词"),
         Button(IDC_READ_PRINT, 398, 28, "打印"),
         Button(IDC_READ_FOLDER, 427, 58, "设置下载目录"),
         {DlgCtrlKind::Radio, IDC_READ_NEWEST, {1, 318, 44, 10}, "新教材在前", AutoRadio | TabStop | Group, ""},
         {DlgCtrlKind::Radio, IDC_READ_BY_NAME, {46, 318, 44, 10}, "按名称排序", AutoRadio | TabStop, ""}}};
    return tmpl;
}
