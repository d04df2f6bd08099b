// Attributes inside a start tag: scanning, escaping, reference decoding, and the
// diagnostics text that is written as attributes too.

#include "common/xml/xmldoc.h"
#include "common/xml/xmldoc_p.h"
#include "platform/gbk.h"

#include <cstring>
#include <string>

using namespace xmldoc;

namespace {

// ASCII-only case folding. Bytes 'A'–'Z' are lowered, and every other byte, including both bytes
// of a GBK character, must match exactly. Names of different lengths fail at once.
bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z')
            x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

// The GBK form of one Unicode character; false when it has none.
bool CodePointToGbk(std::uint32_t nCode, std::string& out)
{
    // Code points below 0x80 are the same single byte in GBK, so no converter is needed.
    if (nCode < 0x80) {
        out.assign(1, static_cast<char>(nCode));
        return true;
    }
    std::u16string wide;
    // A code point above the Basic Multilingual Plane becomes a UTF-16 surrogate pair. For
    // example, 0x1F600 less 0x10000 is 0xF600, which gives 0xD800 + 0x3D = 0xD83D and 0xDC00 +
    // 0x200 = 0xDE00.
    if (nCode > 0xFFFF) {
        nCode -= 0x10000;
        wide.push_back(static_cast<char16_t>(0xD800 + (nCode >> 10)));
        wide.push_back(static_cast<char16_t>(0xDC00 + (nCode & 0x3FF)));
    } else {
        wide.push_back(static_cast<char16_t>(nCode));
    }
    // The char16_t units are handed to the converter as their raw bytes, two per unit. An empty
    // output counts as no GBK form, just as a failed conversion does.
    std::string_view bytes(reinterpret_cast<const char*>(wide.data()), wide.size() * 2);
    return ConvertEncoding(bytes, "UTF-16LE", "CP936", out) && !out.empty();
}

// Decodes the reference starting at the "&" at value[i]; returns its length, or 0 when
// it is not one that decodes.
std::size_t DecodeOne(std::string_view value, std::size_t i, std::string& out)
{
    std::size_t q = i + 1;
    std::uint32_t nCode = 0;
    // The numeric forms are "&#...;" and "&#x...;". Anything else after the "&" is tried as a
    // named reference.
    if (q < value.size() && value[q] == '#') {
        ++q;
        bool bHex = q < value.size() && (value[q] == 'x' || value[q] == 'X');
        if (bHex)
            ++q;
        std::size_t nDigits = q;
        while (q < value.size()) {
            char c = value[q];
            int nDigit;
            if (c >= '0' && c <= '9')
                nDigit = c - '0';
            else if (bHex && c >= 'a' && c <= 'f')
                nDigit = c - 'a' + 10;
            else if (bHex && c >= 'A' && c <= 'F')
                nDigit = c - 'A' + 10;
            else
                break;
            nCode = nCode * (bHex ? 16 : 10) + static_cast<std::uint32_t>(nDigit);
            // This is checked after each digit, so a long run of digits never overflows nCode: it
            // is rejected as soon as it passes the Unicode maximum.
            if (nCode > 0x10FFFF)
                return 0;
            ++q;
        }
        // At least one digit and a closing ';' are required, so "&#;" and "&#65" stay as text.
        // Example: for "&#x41;" at i = 0, the digits end at the ';' at 5, nCode is 0x41, and the
        // length returned is 5 + 1 - 0 = 6.
        if (q == nDigits || q >= value.size() || value[q] != ';')
            return 0;
    } else {
        std::size_t nName = q;
        // The name is scanned at most ten bytes ahead, so a stray "&" in long text costs little.
        // Empty names, names longer than nine bytes and names without ';' are not decoded.
        while (q < value.size() && q - nName <= 9 && value[q] != ';')
            ++q;
        if (q >= value.size() || value[q] != ';' || q == nName || q - nName > 9)
            return 0;
        // NamedReference gives the code point of the name. A result of 0 leaves the reference as
        // text below.
        nCode = NamedReference(value.substr(nName, q - nName));
    }
    std::string ch;
    // NUL, surrogate code points and characters with no GBK form are left undecoded, and the
    // caller copies the "&" as it stands.
    if (nCode == 0 || (nCode >= 0xD800 && nCode <= 0xDFFF) || !CodePointToGbk(nCode, ch))
        return 0;
    out += ch;
    return q + 1 - i;
}

} // namespace

namespace {

// Calls onAttribute(nNameStart, nNameLength, nValueStart, nValueEnd, nSpanStart,
// nSpanEnd) for each attribute of a start tag in order, until it returns true; gives
// the end of the last attribute read (or of the tag name).
template <class OnAttribute>
std::size_t ForEachAttribute(std::string_view tag, OnAttribute onAttribute)
{
    // Raw bytes: this runs for every attribute a reader asks for.
    const auto* t = reinterpret_cast<const unsigned char*>(tag.data());
    const std::size_t n = tag.size();
    // step moves over a GBK lead byte together with its trail byte, so a trail byte is never taken
    // for a blank, '=', '/' or '>'. A lead byte at the tag's last byte moves one only.
    auto step = [t, n](std::size_t q) { return IsLead(t[q]) && q + 1 < n ? q + 2 : q + 1; };
    // The scan starts after the "<" and skips the tag name. nInsertAt starts at the end of the
    // name, so a tag with no attributes takes a new one right after its name.
    std::size_t q = 1;
    while (q < n && !IsBlank(t[q]) && t[q] != '/' && t[q] != '>')
        q = step(q);
    std::size_t nInsertAt = q;
    for (;;) {
        while (q < n && IsBlank(t[q]))
            ++q;
        if (q >= n || t[q] == '>')
            break;
        // A '/' between attributes, as in "<a x='1'/>", is stepped over rather than read as a
        // name.
        if (t[q] == '/') {
            ++q;
            continue;
        }
        const std::size_t nNameStart = q;
        while (q < n && !IsBlank(t[q]) && t[q] != '=' && t[q] != '>' && t[q] != '/')
            q = step(q);
        const std::size_t nNameLength = q - nNameStart;
        std::size_t r = q;
        while (r < n && IsBlank(t[r]))
            ++r;
        // q already stands past the name, so the scan goes on from there: the bare name is skipped
        // and the next word is read as a fresh attribute.
        if (r >= n || t[r] != '=')
            continue;  // a name without a value is no attribute

        ++r;
        while (r < n && IsBlank(t[r]))
            ++r;
        std::size_t nValueStart = r;
        std::size_t nValueEnd;
        // A quoted value ends at the matching quote. Without one, the value runs to the end of the
        // tag. The span passed on runs from the opening quote to just past the closing one.
        if (r < n && (t[r] == '"' || t[r] == '\'')) {
            const unsigned char quote = t[r];
            const std::size_t v = SkipToByte(t, r + 1, n, quote);
            nValueStart = r + 1;
            nValueEnd = std::min(v, n);
            q = v < n ? v + 1 : n;
        } else {
            std::size_t v = r;
            while (v < n && !IsBlank(t[v]) && t[v] != '>')
                v = step(v);
            nValueEnd = v;
            q = v;
        }
        // This moves to the end of each attribute read. A caller that finds nothing therefore
        // learns where the last attribute ends, which is where a new one can go, before any "/" or
        // ">".
        nInsertAt = q;
        if (onAttribute(nNameStart, nNameLength, nValueStart, nValueEnd, r, q))
            break;
    }
    return nInsertAt;
}

} // namespace

bool xmldoc::ScanAttributes(std::string_view tag, std::string_view name, bool bIgnoreCase, AttrSpan* pFound,
                            std::size_t* pnInsertAt)
{
    bool bFound = false;
    const std::size_t nInsertAt = ForEachAttribute(
        tag, [&](std::size_t nNameStart, std::size_t nNameLength, std::size_t nValueStart, std::size_t nValueEnd,
                 std::size_t nSpanStart, std::size_t nSpanEnd) {
            // Only the first attribute whose name matches ends the scan, and an empty name never
            // matches. With bIgnoreCase set, only ASCII letter case is ignored.
            if (nNameLength != name.size() || name.empty())
                return false;
            std::string_view attrName(tag.data() + nNameStart, nNameLength);
            if (bIgnoreCase ? !EqualsNoCase(attrName, name) : attrName != name)
                return false;
            if (pFound) {
                pFound->nValueStart = nValueStart;
                pFound->nValueLength = nValueEnd - nValueStart;
                pFound->nSpanStart = nSpanStart;
                pFound->nSpanEnd = nSpanEnd;
            }
            bFound = true;
            return true;
        });
    // The insert position is given only when nothing matched, since that is when a new attribute
    // must be placed.
    if (!bFound && pnInsertAt)
        *pnInsertAt = nInsertAt;
    return bFound;
}

// Every attribute that has a value is listed, duplicates included, in tag order. Offsets are
// relative to tag, and the quotes are not part of the value.
void xmldoc::ListAttributes(std::string_view tag, std::vector<AttrEntry>& entries)
{
    entries.clear();
    ForEachAttribute(tag, [&](std::size_t nNameStart, std::size_t nNameLength, std::size_t nValueStart,
                              std::size_t nValueEnd, std::size_t, std::size_t) {
        entries.push_back({nNameStart, nNameLength, nValueStart, nValueEnd - nValueStart});
        return false;
    });
}



// Unescaped stretches are copied with one append each. For example, a<b becomes "a&lt;b". A GBK
// trail byte is never one of these five characters, since trail bytes start at 0x40.
void xmldoc::AppendEscaped(std::string& out, std::string_view value)
{
    std::size_t nDone = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char* pRef;
        switch (value[i]) {
        case '<': pRef = "&lt;"; break;
        case '&': pRef = "&amp;"; break;
        case '>': pRef = "&gt;"; break;
        case '\'': pRef = "&apos;"; break;
        case '"': pRef = "&quot;"; break;
        default: continue;
        }
        out.append(value, nDone, i - nDone);
        out += pRef;
        nDone = i + 1;
    }
    out.append(value, nDone);
}

std::string xmldoc::DecodeReferences(std::string_view value)
{
    // Text without "&" is returned as a plain copy. Otherwise the part before the first "&" is
    // copied in one go.
    const void* pAmp = std::memchr(value.data(), '&', value.size());
    if (!pAmp)
        return std::string(value);
    const std::size_t nAmp = static_cast<std::size_t>(static_cast<const char*>(pAmp) - value.data());
    std::string out(value.substr(0, nAmp));
    std::size_t i = nAmp;
    while (i < value.size()) {
        // An "&" that does not start a decodable reference is kept as a literal byte, so "a & b"
        // stays as it is.
        if (value[i] == '&') {
            std::size_t nUsed = DecodeOne(value, i, out);
            if (nUsed) {
                i += nUsed;
                continue;
            }
        }
        out += value[i++];
    }
    return out;
}

void xmldoc::AddResult(std::string& strResult, std::string_view event, std::initializer_list<ResultAttr> attrs)
{
    // Once the diagnostics pass 999 bytes, further events are dropped. The event that crosses the
    // limit is still written whole, so the text can end somewhat longer than that.
    if (strResult.size() > 999)
        return;
    // Each event is one self-closing element. For example, event "read" with {{"length", "12"}}
    // appends <read length="12"/>.
    strResult += '<';
    strResult += event;
    for (const ResultAttr& attr : attrs) {
        strResult += ' ';
        strResult += attr.first;
        strResult += "=\"";
        AppendEscaped(strResult, attr.second);
        strResult += '"';
    }
    strResult += "/>";
}

void xmldoc::UpdateResult(std::string& strResult, std::string_view event, std::string_view attr,
                          std::string_view value)
{
    // The diagnostics text is parsed as XML itself. When FindElement finds an element named event,
    // the attribute is set through the normal edit path and the edited text is taken back.
    // Otherwise a new event carrying that one attribute is appended.
    CXmlDoc doc(strResult);
    if (!doc.FindElement(event)) {
        AddResult(strResult, event, {{attr, std::string(value)}});
        return;
    }
    doc.SetAttribute(attr, value);
    strResult = doc.GetDoc();
}
