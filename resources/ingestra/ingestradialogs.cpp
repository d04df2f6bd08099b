/*
 * Builds the import tool's template once: a centred status line above a progress bar, both 241
 * units wide.
 */
#include "resources/ingestra/ingestradialogs.h"

const DlgTemplate& IngestraTemplate()
{
    using namespace DlgCtrlStyle;
    static const DlgTemplate tmpl = {
        IDD_INGESTRA,
        "Ingestra",
        250,
        77,
        "宋体",
        9,
        0,
        {
            {DlgCtrlKind::Static, IDC_INGESTRA_STATUS, {6, 25, 241, 14}, "", Center, ""},
            {DlgCtrlKind::Progress, IDC_INGESTRA_PROGRESS, {6, 45, 241, 17}, "", 0, ""},
        },
    };
    return tmpl;
}
