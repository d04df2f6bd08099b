/*
 * Exports the registration entry points and the factory a host calls to create the control. The
 * factory answers only the control's own class id, compared without regard to case.
 */
#include "controls/lexidrum/lexidrumocxctrl.h"

#include "platform/component.h"
#include "platform/controlexport.h"
#include "platform/strutil.h"

#include <new>

HRESULT DllRegisterServer()
{
    return RegisterControlServer(lexidrum::kClsid, lexidrum::kProgId, reinterpret_cast<const void*>(&DllRegisterServer));
}

HRESULT DllUnregisterServer()
{
    return UnregisterControlServer(lexidrum::kClsid, lexidrum::kProgId);
}

BOOL KorvCreateControl(const char* clsid, QWidget* parent, KorvControl* out)
{
    if (!clsid || !out || !str::EqualsNoCase(clsid, lexidrum::kClsid))
        return FALSE;
    try {
        // nothrow new turns an allocation failure into null, and the catch covers anything the
        // constructor throws.
        auto* control = new (std::nothrow) CLexidrumOcxCtrl(parent);
        if (!control)
            return FALSE;
        *out = {control, control};
        return TRUE;
    } catch (...) {
        return FALSE;
    }
}
