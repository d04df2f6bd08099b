// The entry points of the Undulon control library.

#include "controls/undulon/undulonids.h"
#include "controls/undulon/undulonocxctrl.h"
#include "platform/component.h"
#include "platform/controlexport.h"
#include "platform/strutil.h"

#include <new>

HRESULT DllRegisterServer()
{
    // Registers the class id under its prog id, handing the registrar an address inside this
    // library.
    return RegisterControlServer(undulon::kClsid, undulon::kProgId,
                                 reinterpret_cast<const void*>(&DllRegisterServer));
}

HRESULT DllUnregisterServer()
{
    return UnregisterControlServer(undulon::kClsid, undulon::kProgId);
}

BOOL KorvCreateControl(const char* clsid, QWidget* parent, KorvControl* out)
{
    // Refuses null arguments and any class id but this control's, compared without regard to case.
    if (!clsid || !out || !str::EqualsNoCase(clsid, undulon::kClsid))
        return FALSE;
    // An exception from construction becomes FALSE, so none crosses out of the library.
    try {
        auto* control = new CUndulonOcxCtrl(parent);
        *out = {control, control};
        return TRUE;
    } catch (...) {
        return FALSE;
    }
}
