#pragma once

// Late-bound calls into a control: a member is found by name or dispatch id and
// invoked with variant arguments. A control declares its members once in a
// DispatchTable, with ids, names and member functions; the table converts the
// arguments to the C++ parameter types and the result back to a Variant.
//
// Arguments are passed first-to-last (not reversed as on the wire of the original
// platform). No exception leaves Invoke: a failure is an HRESULT.

#include "platform/variant.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

using DISPID = std::int32_t;
using HRESULT = std::int32_t;

inline constexpr DISPID DISPID_UNKNOWN = -1;

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005);
inline constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003);
inline constexpr HRESULT DISP_E_MEMBERNOTFOUND = static_cast<HRESULT>(0x80020003);
inline constexpr HRESULT DISP_E_TYPEMISMATCH = static_cast<HRESULT>(0x80020005);
inline constexpr HRESULT DISP_E_UNKNOWNNAME = static_cast<HRESULT>(0x80020006);
inline constexpr HRESULT DISP_E_EXCEPTION = static_cast<HRESULT>(0x80020009);
inline constexpr HRESULT DISP_E_BADPARAMCOUNT = static_cast<HRESULT>(0x8002000E);

constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }

// Invoke flags; a script call `obj.Name(...)` arrives as METHOD | PROPERTYGET.
inline constexpr unsigned DISPATCH_METHOD = 1;
inline constexpr unsigned DISPATCH_PROPERTYGET = 2;
inline constexpr unsigned DISPATCH_PROPERTYPUT = 4;

struct DispatchMember {
    DISPID id = DISPID_UNKNOWN;
    std::string strName;
    bool bProperty = false;  // false: a method
};

class Dispatch {
public:
    virtual ~Dispatch() = default;

    // Id of a member; the name's letter case is ignored. DISPID_UNKNOWN when none.
    virtual DISPID GetIDsOfNames(std::string_view name) const = 0;
    // `pResult` may be null when the caller wants no result.
    virtual HRESULT Invoke(DISPID id, unsigned flags, const std::vector<Variant>& args, Variant* pResult) = 0;
    // Every member, in id order; lets a script host tell methods from properties.
    virtual std::vector<DispatchMember> GetMembers() const = 0;

    // Invoke by name: DISP_E_UNKNOWNNAME when there is no such member.
    HRESULT InvokeByName(std::string_view name, unsigned flags, const std::vector<Variant>& args, Variant* pResult);
};

namespace dispatch_detail {

// Converts an argument to the parameter type; false when it does not convert.
template <class T>
bool FromVariant(const Variant& v, T& out)
{
    Variant c;
    if constexpr (std::is_same_v<T, Variant>) {
        out = v;
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!v.ChangeType(VarType::Bool, c)) return false;
        out = c.ToBool();
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        if (!v.ChangeType(VarType::Int32, c)) return false;
        out = c.ToInt32();
    } else if constexpr (std::is_same_v<T, std::uint32_t>) {
        if (!v.ChangeType(VarType::UInt32, c)) return false;
        out = c.ToUInt32();
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        if (!v.ChangeType(VarType::Int64, c)) return false;
        out = c.ToInt64();
    } else if constexpr (std::is_same_v<T, double>) {
        if (!v.ChangeType(VarType::Double, c)) return false;
        out = c.ToDouble();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!v.ChangeType(VarType::String, c)) return false;
        out = c.ToString();
    } else if constexpr (std::is_same_v<T, std::u16string>) {
        if (!v.ChangeType(VarType::WString, c)) return false;
        out = c.ToWString();
    } else if constexpr (std::is_same_v<T, Dispatch*>) {
        if (v.Type() != VarType::Dispatch) return false;
        out = v.ToDispatch();
    } else {
        static_assert(sizeof(T) == 0, "unsupported dispatch parameter type");
    }
    return true;
}

template <class F>
struct MemberTraits;
template <class O, class R, class... A>
struct MemberTraits<R (O::*)(A...)> {
    using Result = R;
    using Args = std::tuple<std::remove_cvref_t<A>...>;
};
template <class O, class R, class... A>
struct MemberTraits<R (O::*)(A...) const> : MemberTraits<R (O::*)(A...)> {};

template <class Obj, class F, std::size_t... I>
HRESULT Call(Obj& obj, F fn, const std::vector<Variant>& args, Variant* pResult, std::index_sequence<I...>)
{
    using R = typename MemberTraits<F>::Result;
    typename MemberTraits<F>::Args values;
    if (!(FromVariant(args[I], std::get<I>(values)) && ...))
        return DISP_E_TYPEMISMATCH;
    if constexpr (std::is_void_v<R>) {
        (obj.*fn)(std::move(std::get<I>(values))...);
        if (pResult) *pResult = Variant();
    } else {
        R r = (obj.*fn)(std::move(std::get<I>(values))...);
        if (pResult) *pResult = Variant(std::move(r));
    }
    return S_OK;
}

inline bool EqualsAsciiNoCase(std::string_view a, std::string_view b)
{
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace dispatch_detail

// The members of one control class, declared once:
//   static const auto table = DispatchTable<CTestCtrl>()
//       .Method(1, "Add", &CTestCtrl::Add)
//       .Property(3, "Value", &CTestCtrl::GetValue, &CTestCtrl::SetValue);
// Parameter types: bool, int32 (also BOOL), uint32, int64, double, std::string (GBK),
// std::u16string, Variant, Dispatch*; by value or const reference. Results: the
// same or void. Member functions may be const.
template <class Obj>
class DispatchTable {
public:
    using Thunk = std::function<HRESULT(Obj&, const std::vector<Variant>&, Variant*)>;

    template <class F>
    DispatchTable& Method(DISPID id, std::string_view name, F fn)
    {
        m_entries.push_back({id, std::string(name), false, MakeThunk(fn), nullptr});
        return *this;
    }

    template <class G>
    DispatchTable& Property(DISPID id, std::string_view name, G getter)
    {
        m_entries.push_back({id, std::string(name), true, MakeThunk(getter), nullptr});
        return *this;
    }

    template <class G, class S>
    DispatchTable& Property(DISPID id, std::string_view name, G getter, S setter)
    {
        m_entries.push_back({id, std::string(name), true, MakeThunk(getter), MakeThunk(setter)});
        return *this;
    }

    DISPID GetIDsOfNames(std::string_view name) const
    {
        for (const Entry& e : m_entries)
            if (dispatch_detail::EqualsAsciiNoCase(e.strName, name))
                return e.id;
        return DISPID_UNKNOWN;
    }

    std::vector<DispatchMember> GetMembers() const
    {
        std::vector<DispatchMember> members;
        for (const Entry& e : m_entries)
            members.push_back({e.id, e.strName, e.bProperty});
        std::sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
        return members;
    }

    HRESULT Invoke(Obj& obj, DISPID id, unsigned flags, const std::vector<Variant>& args, Variant* pResult) const
    {
        for (const Entry& e : m_entries) {
            if (e.id != id)
                continue;
            if ((flags & DISPATCH_PROPERTYPUT) && e.bProperty)
                return e.put ? e.put(obj, args, pResult) : DISP_E_MEMBERNOTFOUND;
            if (flags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET))
                return e.call(obj, args, pResult);
            return DISP_E_MEMBERNOTFOUND;
        }
        return DISP_E_MEMBERNOTFOUND;
    }

private:
    struct Entry {
        DISPID id;
        std::string strName;
        bool bProperty;
        Thunk call;  // the method, or the property's getter
        Thunk put;
    };

    template <class F>
    static Thunk MakeThunk(F fn)
    {
        return [fn](Obj& obj, const std::vector<Variant>& args, Variant* pResult) -> HRESULT {
            constexpr std::size_t count = std::tuple_size_v<typename dispatch_detail::MemberTraits<F>::Args>;
            if (args.size() != count)
                return DISP_E_BADPARAMCOUNT;
            try {
                return dispatch_detail::Call(obj, fn, args, pResult, std::make_index_sequence<count>{});
            } catch (...) {
                return DISP_E_EXCEPTION;
            }
        };
    }

    std::vector<Entry> m_entries;
};

// Base of a control that answers through a static table:
//   class CTestCtrl : public QWidget, public DispatchObject<CTestCtrl> {
//       static const DispatchTable<CTestCtrl>& GetDispatchTable();
//   };
template <class Obj>
class DispatchObject : public Dispatch {
public:
    DISPID GetIDsOfNames(std::string_view name) const override { return Obj::GetDispatchTable().GetIDsOfNames(name); }
    HRESULT Invoke(DISPID id, unsigned flags, const std::vector<Variant>& args, Variant* pResult) override
    {
        return Obj::GetDispatchTable().Invoke(static_cast<Obj&>(*this), id, flags, args, pResult);
    }
    std::vector<DispatchMember> GetMembers() const override { return Obj::GetDispatchTable().GetMembers(); }
};
