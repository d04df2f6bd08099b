// The entry points of the speech control library OCX/Voxtrel.so.

#include "common/system/filehelpers.h"
#include "controls/voxtrel/voxtrelocxctrl.h"
#include "platform/component.h"
#include "platform/controlexport.h"
#include "platform/strutil.h"

#include <new>

HRESULT DllRegisterServer()
{
    return RegisterControlServer(CVoxtrelOcxCtrl::kClsid, CVoxtrelOcxCtrl::kProgId,
                                 reinterpret_cast<const void*>(&DllRegisterServer));
}

HRESULT DllUnregisterServer()
{
    return UnregisterControlServer(CVoxtrelOcxCtrl::kClsid, CVoxtrelOcxCtrl::kProgId);
}

BOOL KorvCreateControl(const char* clsid, QWidget* parent, KorvControl* out)
{
    if (!clsid || !out || !str::EqualsNoCase(clsid, CVoxtrelOcxCtrl::kClsid))
        return FALSE;
    try {
        // The settings are those of the program that hosts the control, never of the
        // control's own folder.
        auto* pControl = new CVoxtrelOcxCtrl(GetAppFolder(), parent);
        *out = {pControl, pControl};
        return TRUE;
    } catch (...) {
        return FALSE;
    }
}
