// The entry points of the Pocketune control library.

#include "controls/pocketune/pocketuneids.h"
#include "controls/pocketune/pocketuneocxctrl.h"
#include "common/system/filehelpers.h"
#include "platform/component.h"
#include "platform/controlexport.h"
#include "platform/strutil.h"

#include <new>

HRESULT DllRegisterServer()
{
    // Besides the two ids, the function passes its own address, a location inside this library.
    return RegisterControlServer(pocketune::kClsid, pocketune::kProgId,
                                 reinterpret_cast<const void*>(&DllRegisterServer));
}

HRESULT DllUnregisterServer()
{
    return UnregisterControlServer(pocketune::kClsid, pocketune::kProgId);
}

BOOL KorvCreateControl(const char* clsid, QWidget* parent, KorvControl* out)
{
    // A control is made only for this library's class id, compared without regard to case. A null
    // id, a null output or any other id gives FALSE and leaves out untouched.
    if (!clsid || !out || !str::EqualsNoCase(clsid, pocketune::kClsid))
        return FALSE;
    try {
        auto* control = new CPocketuneOcxCtrl(GetAppFolder(), parent);
        *out = {control, control};
        return TRUE;
    } catch (...) {
        return FALSE;
    }
}
