/*
 * Implements the Variant conversions. ChangeType is the single conversion path, and each To*
 * accessor except ToDispatch runs it into a scratch Variant and returns `def` when it fails.
 * ChangeType first turns a text source into GBK bytes. It then either formats the source as text,
 * reads it as a Bool, or reduces it through ToNumber to a double that is rounded into the
 * requested integer type. The helpers in the anonymous namespace parse and print numbers without
 * the process locale and round half to even.
 */
#include "platform/variant.h"

#include "platform/gbk.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

// Only ASCII 'A'..'Z' is folded, so the bytes of GBK characters must match exactly.
bool EqualsAsciiNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

// Only spaces and tabs are stripped; line breaks remain and make a number fail to parse.
std::string_view TrimBlanks(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// Locale-independent: the process locale may use a decimal comma.
bool ParseNumber(std::string_view text, double& out)
{
    text = TrimBlanks(text);
    // from_chars accepts a leading '-' but not a '+', so the '+' is dropped here. The whole
    // trimmed text must be consumed and the value must be finite, so " 12 " parses, while "12abc",
    // "inf" and "nan" fail.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

std::string FormatDouble(double d)
{
    char buf[64];
    // Up to 15 significant digits, in fixed or exponent form like %g: 0.1 prints as "0.1" and 1e20
    // as "1e+20". A conversion error gives an empty string.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::general, 15);
    return ec == std::errc() ? std::string(buf, end) : std::string();
}

// Numbers go to integers rounded half to even, as the automation conversions do.
template <class Int>
bool RoundToInt(double d, Int& out)
{
    if (!std::isfinite(d))
        return false;
    // nearbyint follows the current rounding mode, which is round-to-nearest-even by default: 2.5
    // gives 2 and 3.5 gives 4. The range test applies to the rounded value, so -0.4 fits a uint32
    // as 0, while -0.6 rounds to -1 and fails.
    double r = std::nearbyint(d);
    if (r < double(std::numeric_limits<Int>::min()) || r > double(std::numeric_limits<Int>::max()))
        return false;
    out = static_cast<Int>(r);
    return true;
}

}  // namespace

bool Variant::ChangeType(VarType to, Variant& out) const
{
    const VarType from = Type();
    // A same-type request is a plain copy, and it is the only way a Dispatch value converts.
    if (from == to) {
        out = *this;
        return true;
    }
    if (from == VarType::Dispatch || to == VarType::Dispatch)
        return false;

    // Text first: it is the only source that may fail to be a number.
    std::string text;
    // A WString source is converted to GBK once here so every later branch reads the same bytes;
    // for any other source `text` stays empty.
    if (from == VarType::String)
        text = std::get<std::string>(m_value);
    else if (from == VarType::WString)
        text = Utf16ToGbk(std::get<std::u16string>(m_value));

    switch (to) {
    case VarType::Empty:
        out = Variant();
        return true;
    case VarType::String:
    case VarType::WString: {
        switch (from) {
        // Empty gives "" and a Bool gives "True" or "False". A text source keeps `text` as read,
        // so String to WString goes through GBK.
        case VarType::Empty: text.clear(); break;
        case VarType::Int32: text = std::to_string(std::get<std::int32_t>(m_value)); break;
        case VarType::UInt32: text = std::to_string(std::get<std::uint32_t>(m_value)); break;
        case VarType::Int64: text = std::to_string(std::get<std::int64_t>(m_value)); break;
        case VarType::Double: text = FormatDouble(std::get<double>(m_value)); break;
        case VarType::Bool: text = std::get<bool>(m_value) ? "True" : "False"; break;
        default: break;
        }
        out = to == VarType::String ? Variant(std::move(text)) : Variant(GbkToUtf16(text));
        return true;
    }
    case VarType::Bool: {
        if (from == VarType::String || from == VarType::WString) {
            std::string_view t = TrimBlanks(text);
            // The text is trimmed only for this word test. Anything else goes through ToNumber, so
            // "1" or "-1" gives true, "0" gives false, and "yes" fails.
            if (EqualsAsciiNoCase(t, "true") || EqualsAsciiNoCase(t, "false")) {
                out = Variant(EqualsAsciiNoCase(t, "true"));
                return true;
            }
        }
        double d = 0;
        if (!ToNumber(text, d))
            return false;
        // Any nonzero number is true, 0.5 included.
        out = Variant(d != 0.0);
        return true;
    }
    default:
        break;
    }

    double d = 0;
    // Only Double, Int32, Int64 and UInt32 targets reach this point; every other target has
    // already returned.
    if (!ToNumber(text, d))
        return false;
    switch (to) {
    case VarType::Double:
        out = Variant(d);
        return true;
    case VarType::Int32: {
        std::int32_t n = 0;
        if (!RoundToInt(d, n))
            return false;
        out = Variant(n);
        return true;
    }
    case VarType::Int64: {
        std::int64_t n = 0;
        if (!RoundToInt(d, n))
            return false;
        out = Variant(n);
        return true;
    }
    case VarType::UInt32: {
        std::uint32_t n = 0;
        // TRUE is all bits set, as the automation boolean is.
        if (from == VarType::Bool)
            n = std::get<bool>(m_value) ? 0xFFFFFFFFu : 0u;
        else if (!RoundToInt(d, n))
            return false;
        out = Variant(n);
        return true;
    }
    default:
        return false;
    }
}

// The numeric value of a non-text source, or of `text` for a text source.
bool Variant::ToNumber(const std::string& text, double& out) const
{
    switch (Type()) {
    // A Bool reads as -1 or 0, so converting TRUE to Int32 gives -1. An Int64 beyond 2^53 loses
    // precision as a double.
    case VarType::Empty: out = 0; return true;
    case VarType::Int32: out = std::get<std::int32_t>(m_value); return true;
    case VarType::UInt32: out = std::get<std::uint32_t>(m_value); return true;
    case VarType::Int64: out = static_cast<double>(std::get<std::int64_t>(m_value)); return true;
    case VarType::Double: out = std::get<double>(m_value); return true;
    case VarType::Bool: out = std::get<bool>(m_value) ? -1.0 : 0.0; return true;
    case VarType::String:
    case VarType::WString: return ParseNumber(text, out);
    case VarType::Dispatch: return false;
    }
    return false;
}

std::int32_t Variant::ToInt32(std::int32_t def) const
{
    Variant v;
    // On success, v holds exactly the requested alternative, because ChangeType either copies a
    // same-type value or constructs the target type. That makes std::get here unable to throw.
    return ChangeType(VarType::Int32, v) ? std::get<std::int32_t>(v.m_value) : def;
}

std::uint32_t Variant::ToUInt32(std::uint32_t def) const
{
    Variant v;
    return ChangeType(VarType::UInt32, v) ? std::get<std::uint32_t>(v.m_value) : def;
}

std::int64_t Variant::ToInt64(std::int64_t def) const
{
    Variant v;
    return ChangeType(VarType::Int64, v) ? std::get<std::int64_t>(v.m_value) : def;
}

double Variant::ToDouble(double def) const
{
    Variant v;
    return ChangeType(VarType::Double, v) ? std::get<double>(v.m_value) : def;
}

bool Variant::ToBool(bool def) const
{
    Variant v;
    return ChangeType(VarType::Bool, v) ? std::get<bool>(v.m_value) : def;
}

std::string Variant::ToString(std::string_view def) const
{
    Variant v;
    return ChangeType(VarType::String, v) ? std::get<std::string>(v.m_value) : std::string(def);
}

std::u16string Variant::ToWString(std::u16string_view def) const
{
    Variant v;
    return ChangeType(VarType::WString, v) ? std::get<std::u16string>(v.m_value) : std::u16string(def);
}

Dispatch* Variant::ToDispatch() const
{
    // Unlike the other accessors, no conversion is attempted.
    return Type() == VarType::Dispatch ? std::get<Dispatch*>(m_value) : nullptr;
}
