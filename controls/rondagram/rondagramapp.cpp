// The entry points of the Rondagram control library.

#include "controls/rondagram/rondagramids.h"
#include "controls/rondagram/rondagramocxctrl.h"
#include "platform/component.h"
#include "platform/controlexport.h"
#include "platform/strutil.h"

#include <new>

HRESULT DllRegisterServer()
{
    // Besides the two ids, the function passes its own address, a location inside this library.
    return RegisterControlServer(rondagram::kClsid, rondagram::kProgId,
                                 reinterpret_cast<const void*>(&DllRegisterServer));
}

HRESULT DllUnregisterServer()
{
    return UnregisterControlServer(rondagram::kClsid, rondagram::kProgId);
}

BOOL KorvCreateControl(const char* clsid, QWidget* parent, KorvControl* out)
{
    // A control is made only for Rondagram's class id, compared without regard to case. A null id,
    // a null output or any other id gives FALSE and leaves out untouched.
    if (!clsid || !out || !str::EqualsNoCase(clsid, rondagram::kClsid))
        return FALSE;
    try {
        auto* control = new CRondagramOcxCtrl(parent);
        *out = {control, control};
        return TRUE;
    } catch (...) {
        return FALSE;
    }
}
