/*
 * Builds the main window's template and registers it together with the module pages, the
 * dictionary window and the word pop-up, so that windows can later look each one up by its id.
 */
#include "resources/korvane/korvanedialogs.h"

namespace {

// Returns by value, because the five module pages share this size and style and differ only in
// their id.
DlgTemplate PageTemplate(int nID)
{
    return {nID, "", 520, 280, "宋体", 9, DlgStyle::Child, {}};
}

}  // namespace

const DlgTemplate& KorvaneDialogTemplate()
{
    using namespace DlgCtrlStyle;
    // The speech control is hidden and one unit square at the origin; the custom string after its
    // style is passed on as written.
    static const DlgTemplate tmpl = {
        IDD_KORVANE_DIALOG,
        "Korvane",
        523,
        355,
        "宋体",
        9,
        0,
        {
            {DlgCtrlKind::Edit, IDC_SEARCH_EDIT, {340, 40, 160, 14}, "", Hidden | TabStop, ""},
            {DlgCtrlKind::Custom, IDC_SPEECH, {0, 0, 1, 1}, "", Hidden, "{C0E258A3-69B5-4194-8F8D-92E0B3CDD7C2}"},
            {DlgCtrlKind::Placeholder, IDC_VOLUME_PLACE, {40, 340, 40, 12}, "", 0, ""},
            {DlgCtrlKind::Static, IDC_VOLUME_LABEL, {6, 341, 18, 8}, "音量", Hidden, ""},
            {DlgCtrlKind::Static, IDC_RATE_LABEL, {83, 341, 37, 8}, "朗读速度", Hidden, ""},
        },
    };
    return tmpl;
}

void RegisterKorvaneDialogs()
{
    RegisterDialogTemplate(KorvaneDialogTemplate());
    // Each id gets its own template from PageTemplate, all 520 x 280 Child pages with no controls.
    for (int nID : {IDD_WORD_MAIN_PAGE, IDD_SPOKEN_MAIN_PAGE, IDD_READ_MAIN_PAGE,
                    IDD_AUDIO_MAIN_PAGE, IDD_MEDIA_MAIN_PAGE})
        RegisterDialogTemplate(PageTemplate(nID));
    // The dictionary and pop-up templates are passed as temporaries and carry no controls.
    RegisterDialogTemplate({IDD_DICTIONARY_DIALOG, "词典", 300, 220, "宋体", 9, 0, {}});
    RegisterDialogTemplate({IDD_WORD_POPUP, "", 200, 110, "宋体", 9, 0, {}});
}
