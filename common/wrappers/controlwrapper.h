#pragma once

// The window through which the program calls a hosted control's methods by
// dispatch id, with the type codes of each argument and of the result.

#include "platform/dispatch.h"
#include "platform/window.h"

#include <QPointer>

#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Type codes of dispatch arguments and results, numbered as automation numbers them.
using VARTYPE = unsigned short;
inline constexpr VARTYPE VT_EMPTY = 0;  // no result
inline constexpr VARTYPE VT_I4 = 3;     // 32-bit integer (LONG)
inline constexpr VARTYPE VT_R8 = 5;     // double
inline constexpr VARTYPE VT_BSTR = 8;   // text: GBK here, handed over as UTF-16
inline constexpr VARTYPE VT_BOOL = 11;  // BOOL
inline constexpr VARTYPE VT_UI4 = 19;   // unsigned 32-bit integer (DWORD)
inline constexpr VARTYPE VT_I8 = 20;    // 64-bit integer: addresses handed out by a control

// Makes a control of a dialog template (`strClsid` is its class id or ProgID) and
// keeps its dispatch object with the widget, for BindDlgItem. Null on failure.
// Dialogs install it in their control factory for class-id entries.
QWidget* CreateHostedControl(const std::string& strClsid, QWidget* pParent);
// The dispatch object of a control made by CreateHostedControl, else null.
::Dispatch* FindHostedDispatch(const QWidget* pControl);
// Marks a widget as a hosted control answering through pDispatch, for BindDlgItem; a
// control made in process by other means (a stand-in in a test) is bound the same way.
void SetHostedDispatch(QWidget* pControl, ::Dispatch* pDispatch);

class CControlWrapper : public Window {
public:
    explicit CControlWrapper(std::string strClsid, QWidget* pParent = nullptr);

    // Creates the control inside this window, which becomes the child `nID` of
    // `pParentWnd` at `rect`; shown when `dwStyle` has the visible bit (0x10000000).
    BOOL Create(const std::string& strWindowName, DWORD dwStyle, const QRect& rect, QWidget* pParentWnd, UINT nID);
    // Binds to the control that `pOwner`'s dialog template made under `nID`.
    BOOL BindDlgItem(int nID, QWidget* pOwner);

    // Null while no control is bound, or once it is gone.
    ::Dispatch* GetControlDispatch() const;
    QWidget* GetControlWidget() const { return m_pControl.data(); }

    // Calls member `dwDispID` with `wFlags` (DISPATCH_METHOD, ...). `params` gives
    // the type code of each argument, in order; `pvRet` receives the result as the
    // type `vtRet` names (BOOL, LONG, DWORD, std::int64_t, double or std::string). A failed call
    // returns its code and leaves the result at zero (FALSE, 0, 0.0 or ""); no
    // exception leaves the call.
    template <class... A>
    HRESULT InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet,
                         std::initializer_list<VARTYPE> params, const A&... args)
    {
        if (params.size() != sizeof...(A))
            return Finish(DISP_E_BADPARAMCOUNT, vtRet, pvRet, Variant());
        std::vector<Variant> values;
        [[maybe_unused]] const VARTYPE* pType = params.begin();
        const bool bTyped = (MakeArgument(*pType++, args, values) && ...);
        if (!bTyped)
            return Finish(DISP_E_TYPEMISMATCH, vtRet, pvRet, Variant());
        return Call(dwDispID, wFlags, vtRet, pvRet, values);
    }

private:
    template <class T>
    static bool MakeArgument(VARTYPE vt, const T& value, std::vector<Variant>& values)
    {
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            if (vt != VT_BSTR)
                return false;
            AddTextArgument(std::string_view(value), values);
            return true;
        } else if constexpr (std::is_arithmetic_v<T>) {
            switch (vt) {
            case VT_BOOL: values.emplace_back(value != 0); return std::is_integral_v<T>;
            case VT_I4: values.emplace_back(static_cast<std::int32_t>(value)); return std::is_integral_v<T>;
            case VT_UI4: values.emplace_back(static_cast<std::uint32_t>(value)); return std::is_integral_v<T>;
            case VT_I8: values.emplace_back(static_cast<std::int64_t>(value)); return std::is_integral_v<T>;
            case VT_R8: values.emplace_back(static_cast<double>(value)); return true;
            default: return false;
            }
        } else {
            return false;
        }
    }

    static void AddTextArgument(std::string_view gbk, std::vector<Variant>& values);
    HRESULT Call(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet, const std::vector<Variant>& args);
    static HRESULT Finish(HRESULT hr, VARTYPE vtRet, void* pvRet, const Variant& result);

    std::string m_strClsid;
    QPointer<QWidget> m_pControl;
    ::Dispatch* m_pDispatch = nullptr;
};
