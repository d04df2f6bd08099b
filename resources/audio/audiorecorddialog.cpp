#include "resources/audio/audiorecorddialog.h"

const DlgTemplate& AudioRecordDlgTemplate()
{
    // The line's text above the waveform; both between the skin's title band and its
    // bottom band with the "再次跟读" and "退出" buttons.
    static const DlgTemplate tmpl = {
        IDD_AUDIO_RECORD, "跟读", 437, 181, "宋体", 9, 0,
        {{DlgCtrlKind::Placeholder, IDC_AUDIO_RECORD_TEXT, {1, 13, 435, 54}, "", 0, ""},
         {DlgCtrlKind::Placeholder, IDC_AUDIO_RECORD_WAVE, {1, 69, 435, 96}, "", 0, ""}}};
    return tmpl;
}
