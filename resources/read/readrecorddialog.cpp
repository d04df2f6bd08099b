#include "resources/read/readrecorddialog.h"

const DlgTemplate& ReadRecordDlgTemplate()
{
    // The wave view ends above the skin's bottom band, which holds the "退出" button.
    static const DlgTemplate tmpl = {
        IDD_READ_RECORD, "跟读", 424, 300, "宋体", 9, 0,
        {{DlgCtrlKind::Placeholder, IDC_READ_RECORD_TEXT, {4, 15, 416, 200}, "", 0, ""},
         {DlgCtrlKind::Placeholder, IDC_READ_RECORD_WAVE, {4, 216, 416, 70}, "", 0, ""}}};
    return tmpl;
}
