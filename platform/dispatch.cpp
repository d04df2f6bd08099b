/*
 * Resolves the name to an id first, so an unknown name fails without reaching Invoke.
 */
#include "platform/dispatch.h"

HRESULT Dispatch::InvokeByName(std::string_view name, unsigned flags, const std::vector<Variant>& args,
                               Variant* pResult)
{
    const DISPID id = GetIDsOfNames(name);
    if (id == DISPID_UNKNOWN)
        return DISP_E_UNKNOWNNAME;
    return Invoke(id, flags, args, pResult);
}
