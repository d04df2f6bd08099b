/*
 * Hosts a control made from a class id and forwards calls to its dispatch object.
 * CreateHostedControl stores the dispatch pointer on the control's widget as a Qt property, and
 * FindHostedDispatch reads it back, so BindDlgItem can adopt a control that a dialog template
 * made. Create instead builds the control inside this wrapper. Either way m_pControl and
 * m_pDispatch are set together. Every call goes through Call, which invokes the dispatch object,
 * and then Finish, which converts the result to the type the caller named.
 */
#include "common/wrappers/controlwrapper.h"

#include "platform/component.h"
#include "platform/gbk.h"

#include <QVBoxLayout>

namespace {

constexpr DWORD kVisibleStyle = 0x10000000;
// The pointer is kept as an integer property on the widget itself, so it lives and dies with the
// widget.
constexpr const char* kDispatchProperty = "korvHostedDispatch";

} // namespace

QWidget* CreateHostedControl(const std::string& strClsid, QWidget* pParent)
{
    std::optional<CreatedControl> control = CreateControl(strClsid, pParent);
    // A control created without a widget counts as a failure, the same as no control at all.
    if (!control || !control->Widget())
        return nullptr;
    QWidget* pWidget = control->Widget();
    SetHostedDispatch(pWidget, control->GetDispatch());
    return pWidget;
}

void SetHostedDispatch(QWidget* pControl, ::Dispatch* pDispatch)
{
    if (pControl)
        pControl->setProperty(kDispatchProperty, QVariant::fromValue(reinterpret_cast<quintptr>(pDispatch)));
}

::Dispatch* FindHostedDispatch(const QWidget* pControl)
{
    if (!pControl)
        return nullptr;
    const QVariant v = pControl->property(kDispatchProperty);
    return v.isValid() ? reinterpret_cast<::Dispatch*>(v.value<quintptr>()) : nullptr;
}

CControlWrapper::CControlWrapper(std::string strClsid, QWidget* pParent) : Window(pParent), m_strClsid(std::move(strClsid))
{
}

BOOL CControlWrapper::Create(const std::string& strWindowName, DWORD dwStyle, const QRect& rect, QWidget* pParentWnd, UINT nID)
{
    // A wrapper holds at most one control: a second Create fails and keeps the first.
    if (m_pControl)
        return FALSE;
    std::optional<CreatedControl> control = CreateControl(m_strClsid, this);
    if (!control || !control->Widget())
        return FALSE;
    setParent(pParentWnd);
    // The wrapper stands for the control's own window, so what the control tells its
    // parent reaches the window that made the wrapper.
    if (auto* pControlWnd = dynamic_cast<Window*>(control->Widget()))
        pControlWnd->SetLogicalParent(GetParent());
    SetDlgCtrlID(int(nID));
    SetWindowText(strWindowName);
    setGeometry(rect);
    // A layout with zero margins makes the control fill the wrapper and follow its size.
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addWidget(control->Widget());
    m_pControl = control->Widget();
    m_pDispatch = control->GetDispatch();
    setVisible((dwStyle & kVisibleStyle) != 0);
    return TRUE;
}

BOOL CControlWrapper::BindDlgItem(int nID, QWidget* pOwner)
{
    // The binding fails, and any earlier binding stays, when the item is missing or has no
    // dispatch. An item has a dispatch only if CreateHostedControl made it or SetHostedDispatch
    // marked it.
    QWidget* pControl = FindDlgItem(pOwner, nID);
    ::Dispatch* pDispatch = FindHostedDispatch(pControl);
    if (!pDispatch)
        return FALSE;
    m_pControl = pControl;
    m_pDispatch = pDispatch;
    return TRUE;
}

::Dispatch* CControlWrapper::GetControlDispatch() const
{
    // m_pControl is a QPointer and reads null once the widget is destroyed; the raw dispatch
    // pointer is then withheld with it.
    return m_pControl ? m_pDispatch : nullptr;
}

void CControlWrapper::AddTextArgument(std::string_view gbk, std::vector<Variant>& values)
{
    // Text is GBK inside the program and reaches the control as UTF-16.
    values.push_back(Variant(GbkToUtf16(gbk)));
}

HRESULT CControlWrapper::Call(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet, const std::vector<Variant>& args)
{
    ::Dispatch* pDispatch = GetControlDispatch();
    if (!pDispatch)
        return Finish(E_POINTER, vtRet, pvRet, Variant());
    Variant result;
    // No result variant is requested when the caller wants none.
    const HRESULT hr = pDispatch->Invoke(dwDispID, wFlags, args, vtRet == VT_EMPTY ? nullptr : &result);
    return Finish(hr, vtRet, pvRet, FAILED(hr) ? Variant() : result);
}

// Results convert as the automation change-type does; one that does not convert
// is a type mismatch, with the zero value.
HRESULT CControlWrapper::Finish(HRESULT hr, VARTYPE vtRet, void* pvRet, const Variant& result)
{
    // With no place to store a result, the code from the call comes back as it is.
    if (!pvRet || vtRet == VT_EMPTY)
        return hr;
    // Any other code converts to text; an unlisted code other than VT_BSTR is never stored,
    // because the switch below ignores it.
    const VarType to = vtRet == VT_BOOL ? VarType::Bool
        : vtRet == VT_I4                ? VarType::Int32
        : vtRet == VT_UI4               ? VarType::UInt32
        : vtRet == VT_I8                ? VarType::Int64
        : vtRet == VT_R8                ? VarType::Double
                                        : VarType::String;
    Variant value;
    // A failed call leaves value empty, so the switch writes each type's zero.
    if (SUCCEEDED(hr) && !result.ChangeType(to, value))
        hr = DISP_E_TYPEMISMATCH;
    switch (vtRet) {
    case VT_BOOL: *static_cast<BOOL*>(pvRet) = value.ToBool() ? TRUE : FALSE; break;
    case VT_I4: *static_cast<LONG*>(pvRet) = value.ToInt32(); break;
    case VT_UI4: *static_cast<DWORD*>(pvRet) = value.ToUInt32(); break;
    case VT_I8: *static_cast<std::int64_t*>(pvRet) = value.ToInt64(); break;
    case VT_R8: *static_cast<double*>(pvRet) = value.ToDouble(); break;
    case VT_BSTR: *static_cast<std::string*>(pvRet) = value.ToString(); break;
    default: break;
    }
    return hr;
}
