// The entry points of the media player control library OCX/Vidrona.so.

#include "common/system/filehelpers.h"
#include "controls/vidrona/vidronaids.h"
#include "controls/vidrona/vidronaocxctrl.h"
#include "platform/component.h"
#include "platform/controlexport.h"
#include "platform/strutil.h"

HRESULT DllRegisterServer()
{
    return RegisterControlServer(vidrona::kClsid, vidrona::kProgId, reinterpret_cast<const void*>(&DllRegisterServer));
}

HRESULT DllUnregisterServer()
{
    return UnregisterControlServer(vidrona::kClsid, vidrona::kProgId);
}

BOOL KorvCreateControl(const char* clsid, QWidget* parent, KorvControl* out)
{
    if (!clsid || !out || !str::EqualsNoCase(clsid, vidrona::kClsid))
        return FALSE;
    try {
        // The skin pages and "Font.ini" are those of the program that hosts the control.
        auto* pControl = new CVidronaOcxCtrl(GetAppFolder(), parent);
        *out = {pControl, pControl};
        return TRUE;
    } catch (...) {
        return FALSE;
    }
}
