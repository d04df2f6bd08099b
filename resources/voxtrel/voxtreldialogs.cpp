/*
 * Builds the speech settings template once, as a static. It holds an American or British
 * pronunciation radio pair, four voice lists for the English and Chinese male and female voices,
 * and an edit for the real-voice folder.
 */
#include "resources/voxtrel/voxtreldialogs.h"

const DlgTemplate& SpeechSetDlgTemplate()
{
    using namespace DlgCtrlStyle;
    // The four voice lists share these flags: a sorted drop-down with a vertical scroll bar that
    // tab can reach.
    constexpr unsigned kCombo = DropDown | Sort | VScroll | TabStop;
    // Only the American radio sets Group and TabStop, so the British radio joins its group and tab
    // lands on the pair once.
    static const DlgTemplate tmpl = {
        IDD_SPEECH_SET,
        "语音设置",
        205,
        106,
        "Microsoft Sans Serif",
        9,
        0,
        {
            {DlgCtrlKind::Static, IDC_STATIC, {6, 18, 36, 8}, "英语使用", 0, ""},
            {DlgCtrlKind::Radio, IDC_SPEECH_US, {43, 17, 47, 10}, "美式发音", AutoRadio | Group | TabStop, ""},
            {DlgCtrlKind::Radio, IDC_SPEECH_UK, {92, 17, 48, 10}, "英式发音", AutoRadio, ""},
            {DlgCtrlKind::Static, IDC_STATIC, {6, 33, 36, 8}, "英语男声", 0, ""},
            {DlgCtrlKind::Combo, IDC_SPEECH_EN_MALE, {42, 32, 160, 100}, "", kCombo, ""},
            {DlgCtrlKind::Static, IDC_STATIC, {6, 47, 36, 8}, "英语女声", 0, ""},
            {DlgCtrlKind::Combo, IDC_SPEECH_EN_FEMALE, {42, 46, 160, 100}, "", kCombo, ""},
            {DlgCtrlKind::Static, IDC_STATIC, {6, 62, 36, 8}, "中文男声", 0, ""},
            {DlgCtrlKind::Combo, IDC_SPEECH_CN_MALE, {42, 60, 160, 100}, "", kCombo, ""},
            {DlgCtrlKind::Static, IDC_STATIC, {6, 76, 36, 8}, "中文女声", 0, ""},
            {DlgCtrlKind::Combo, IDC_SPEECH_CN_FEMALE, {42, 74, 160, 100}, "", kCombo, ""},
            {DlgCtrlKind::Static, IDC_STATIC, {6, 90, 36, 8}, "真人发音", 0, ""},
            {DlgCtrlKind::Edit, IDC_SPEECH_REAL_FOLDER, {42, 89, 143, 12}, "", HScroll | TabStop, ""},
        },
    };
    return tmpl;
}
