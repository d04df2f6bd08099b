/*
 * Stands in for the four wrapped controls with one library. The register and unregister entry
 * points walk one class table. KorvCreateControl builds a CFakeCtrl widget for any class id in
 * that table, compared without regard to case, and hands back the same object as both widget and
 * Dispatch. Each Invoke call is recorded as one line of text with a fixed result per id. Tests
 * read the record back, and clear it, through DISPID_LOG. DISPID_FAIL fails before anything is
 * recorded.
 */
#include "fakewrapped.h"

#include "platform/component.h"
#include "platform/controlexport.h"
#include "platform/strutil.h"

#include <QWidget>

#include <new>

namespace {

struct ControlClass {
    const char* pszClsid;
    const char* pszProgId;
};

// Registration, unregistration and creation all walk this one table.
const ControlClass kClasses[] = {
    {"{C0E258A3-69B5-4194-8F8D-92E0B3CDD7C2}", "VOXTREL.VoxtrelOcxCtrl.1"},
    {"{FA3E0456-88E0-4001-A99F-53AC044FB57F}", "LEXIDRUM.LexidrumCtrl.1"},
    {"{812E37AC-F58F-43EF-9DCD-589E5E06C9BC}", "VIDRONA.VidronaCtrl.1"},
    {"{F3EF9D41-9864-41CC-B215-C3CD8ABB6F0D}", "POCKETUNE.PocketuneCtrl.1"},
};

// These are the type codes written into the log; any type not listed logs as "OTHER".
const char* TypeName(VarType type)
{
    switch (type) {
    case VarType::Int32: return "I4";
    case VarType::UInt32: return "UI4";
    case VarType::Double: return "R8";
    case VarType::Bool: return "BOOL";
    case VarType::String: return "STR";
    case VarType::WString: return "BSTR";
    default: return "OTHER";
    }
}

// Results of the members that have one, of several types so that callers convert.
Variant ResultOf(DISPID id)
{
    // Ids without a case, including unknown ones, give an empty Variant.
    switch (id) {
    case 2: return Variant(true);
    case 3: return Variant(std::int32_t(1));
    case 4: return Variant(true);
    case 5: return Variant(2.75);
    case 8: return Variant(12.5);
    case 17: return Variant(true);
    case 18: return Variant(false);
    case 21: return Variant(true);
    default: return Variant();
    }
}

class CFakeCtrl : public QWidget, public Dispatch {
public:
    explicit CFakeCtrl(QWidget* parent) : QWidget(parent) {}

    // No names or members are published, so callers must invoke by numeric id.
    DISPID GetIDsOfNames(std::string_view) const override { return DISPID_UNKNOWN; }
    std::vector<DispatchMember> GetMembers() const override { return {}; }

    HRESULT Invoke(DISPID id, unsigned flags, const std::vector<Variant>& args, Variant* pResult) override
    {
        // A failing call returns before logging, so it leaves the record unchanged.
        if (id == fakewrapped::DISPID_FAIL)
            return E_FAIL;
        // Reading the log clears it, so each read covers only the calls since the previous read.
        if (id == fakewrapped::DISPID_LOG) {
            if (pResult)
                *pResult = Variant(m_strLog);
            m_strLog.clear();
            return S_OK;
        }
        // For example, a method call to id 3 with flags 1 and arguments "b" and true logs "3
        // 1:BSTR=b,BOOL=True".
        m_strLog += std::to_string(id) + " " + std::to_string(flags) + ":";
        for (std::size_t i = 0; i < args.size(); ++i)
            m_strLog += (i ? "," : "") + std::string(TypeName(args[i].Type())) + "=" + args[i].ToString();
        m_strLog += "\n";
        if (pResult)
            *pResult = ResultOf(id);
        return S_OK;
    }

private:
    std::string m_strLog;
};

}  // namespace

// Registration stops at the first failing class and returns its error; classes later in the table
// are then left unregistered.
HRESULT DllRegisterServer()
{
    for (const ControlClass& c : kClasses) {
        const HRESULT hr = RegisterControlServer(c.pszClsid, c.pszProgId, reinterpret_cast<const void*>(&DllRegisterServer));
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

// Results of unregistering are ignored, and the function reports success whatever happens.
HRESULT DllUnregisterServer()
{
    for (const ControlClass& c : kClasses)
        UnregisterControlServer(c.pszClsid, c.pszProgId);
    return S_OK;
}

// A null class id or output, or an id not in the table, gives FALSE and leaves out untouched.
BOOL KorvCreateControl(const char* clsid, QWidget* parent, KorvControl* out)
{
    if (!clsid || !out)
        return FALSE;
    for (const ControlClass& c : kClasses) {
        if (!str::EqualsNoCase(clsid, c.pszClsid))
            continue;
        // nothrow turns an allocation failure into FALSE instead of an exception.
        auto* control = new (std::nothrow) CFakeCtrl(parent);
        if (!control)
            return FALSE;
        *out = KorvControl{control, control};
        return TRUE;
    }
    return FALSE;
}
