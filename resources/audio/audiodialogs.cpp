#include "resources/audio/audiodialogs.h"

namespace {

using namespace DlgCtrlStyle;

// The band of radios and buttons above the playback row and the subtitle panel.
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

const DlgTemplate& AudioMainPageTemplate()
{
    // The category bar, tree, playback row and panel are placed by the page from its
    // size; the band above keeps these places.
    static const DlgTemplate tmpl = {
        IDD_AUDIO_MAIN, "", 607, 348, "宋体", 9, DlgStyle::Child,
        {Radio(IDC_AUDIO_ENGLISH, 94, 28, "英语", Group),
         Radio(IDC_AUDIO_BOTH, 122, 34, "中英文"),
         Button(IDC_AUDIO_DOWNLOAD, 160, 44, "下载教材"),
         Button(IDC_AUDIO_MODIFY, 205, 44, "修改教材"),
         Button(IDC_AUDIO_EXPORT, 250, 44, "导出MP3"),
         Button(IDC_AUDIO_EXTRACT, 295, 44, "提取单词"),
         Button(IDC_AUDIO_PRINT, 340, 28, "打印"),
         Button(IDC_AUDIO_FOLDER, 369, 58, "设置下载目录"),
         {DlgCtrlKind::Placeholder, IDC_AUDIO_PANEL, {92, 31, 510, 314}, "", 0, ""},
         {DlgCtrlKind::Placeholder, IDC_AUDIO_SLIDER, {144, 21, 400, 6}, "", 0, ""},
         {DlgCtrlKind::Static, IDC_AUDIO_POSITION, {125, 19, 18, 7}, "00:00", 0, ""},
         {DlgCtrlKind::Static, IDC_AUDIO_DURATION, {585, 19, 18, 7}, "00:00", 0, ""}}};
    return tmpl;
}
