#pragma once

// The value that crosses a dispatch call: the argument and result types the
// controls' interfaces use, with the conversions automation callers rely on
// (a number handed over as text, a BOOL read as a number, ...).

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

class Dispatch;

enum class VarType {
    Empty,
    Int32,
    UInt32,
    Double,
    Bool,
    String,   // GBK bytes
    WString,  // UTF-16
    Dispatch,
    Int64,    // pointer-sized values, such as the address of a record the host reads in place
};

class Variant {
public:
    Variant() = default;
    Variant(std::int32_t n) : m_value(n) {}
    Variant(std::uint32_t n) : m_value(n) {}
    Variant(std::int64_t n) : m_value(n) {}
    Variant(double d) : m_value(d) {}
    Variant(bool b) : m_value(b) {}
    Variant(std::string gbk) : m_value(std::move(gbk)) {}
    Variant(const char* gbk) : m_value(std::string(gbk ? gbk : "")) {}
    Variant(std::u16string wide) : m_value(std::move(wide)) {}
    // Not owned: the object lives as long as the control that handed it out.
    Variant(Dispatch* pDispatch) : m_value(pDispatch) {}

    VarType Type() const { return static_cast<VarType>(m_value.index()); }
    bool IsEmpty() const { return Type() == VarType::Empty; }

    // Converts as the automation change-type does for these types: numbers round
    // half to even into integers and fail when out of range, text is parsed as a
    // number (surrounding blanks allowed) or as "True"/"False", a BOOL is -1 or 0
    // as a number and "True"/"False" as text, Empty becomes 0, "" or FALSE. Text
    // types convert into each other through GBK. A dispatch pointer converts only
    // to itself. Returns false and leaves `out` untouched when there is no value.
    [[nodiscard]] bool ChangeType(VarType to, Variant& out) const;

    // Shorthands over ChangeType that give `def` when the value does not convert.
    std::int32_t ToInt32(std::int32_t def = 0) const;
    std::uint32_t ToUInt32(std::uint32_t def = 0) const;
    std::int64_t ToInt64(std::int64_t def = 0) const;
    double ToDouble(double def = 0.0) const;
    bool ToBool(bool def = false) const;
    std::string ToString(std::string_view def = {}) const;  // GBK
    std::u16string ToWString(std::u16string_view def = {}) const;
    Dispatch* ToDispatch() const;  // null unless the value is a dispatch pointer

    // Same type and same value; no conversion.
    bool operator==(const Variant& other) const { return m_value == other.m_value; }

private:
    bool ToNumber(const std::string& text, double& out) const;

    // The order follows VarType.
    std::variant<std::monostate, std::int32_t, std::uint32_t, double, bool, std::string, std::u16string,
                 Dispatch*, std::int64_t>
        m_value;
};
