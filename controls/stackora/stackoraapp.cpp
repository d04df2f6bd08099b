// The entry points of the Stackora control library.

#include "controls/stackora/stackoraids.h"
#include "controls/stackora/stackoraocxctrl.h"
#include "platform/component.h"
#include "platform/controlexport.h"
#include "platform/strutil.h"

#include <new>

HRESULT DllRegisterServer()
{
    return RegisterControlServer(stackora::kClsid, stackora::kProgId,
                                 reinterpret_cast<const void*>(&DllRegisterServer));
}

HRESULT DllUnregisterServer()
{
    return UnregisterControlServer(stackora::kClsid, stackora::kProgId);
}

// A control is created only for the Stackora class id, compared ignoring case. Null arguments or
// any other id return FALSE and leave out untouched.
BOOL KorvCreateControl(const char* clsid, QWidget* parent, KorvControl* out)
{
    if (!clsid || !out || !str::EqualsNoCase(clsid, stackora::kClsid))
        return FALSE;
    // An exception, such as bad_alloc from new, becomes FALSE instead of leaving the exported
    // function, and out is written only on success.
    try {
        auto* control = new CStackoraOcxCtrl(parent);
        *out = {control, control};
        return TRUE;
    } catch (...) {
        return FALSE;
    }
}
