/*
 * Exports the control's registration entry points and a factory that builds a CGlyphoraOcxCtrl
 * when a host asks for it by class id.
 */
#include "controls/glyphora/glyphoraocxctrl.h"

#include "platform/component.h"
#include "platform/controlexport.h"
#include "platform/strutil.h"

#include <new>

HRESULT DllRegisterServer()
{
    return RegisterControlServer(glyphora::kClsid, glyphora::kProgId, reinterpret_cast<const void*>(&DllRegisterServer));
}

HRESULT DllUnregisterServer()
{
    return UnregisterControlServer(glyphora::kClsid, glyphora::kProgId);
}

BOOL KorvCreateControl(const char* clsid, QWidget* parent, KorvControl* out)
{
    // The class id comparison ignores letter case; any other id returns FALSE without creating
    // anything.
    if (!clsid || !out || !str::EqualsNoCase(clsid, glyphora::kClsid))
        return FALSE;
    try {
        auto* control = new (std::nothrow) CGlyphoraOcxCtrl(parent);
        if (!control)
            return FALSE;
        *out = {control, control};
        return TRUE;
    } catch (...) {
        return FALSE;
    }
}
