/*
 * Escapes text for HTML and percent-encodes or decodes text for addresses, for GBK strings and,
 * when escaping, for UTF-16 too. Percent-encoding works on the UTF-8 form of the GBK text, and
 * decoding turns the bytes it collects back from UTF-8 into GBK.
 */
#include "uikit/html/htmltext.h"

#include "platform/gbk.h"

namespace {

// Returns -1 for anything that is not a hex digit, which PercentDecode treats as no escape.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool IsUnreserved(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

}  // namespace

namespace {

// Null for every other character, which Escaped then copies unchanged.
const char* CharacterReference(char32_t c)
{
    switch (c) {
    case U'&': return "&amp;";
    case U'<': return "&lt;";
    case U'>': return "&gt;";
    case U'"': return "&quot;";
    case U'\'': return "&#39;";
    default: return nullptr;
    }
}

// The reserve is only a lower bound, since each escaped character adds up to five more.
template <class Char>
std::basic_string<Char> Escaped(std::basic_string_view<Char> text)
{
    std::basic_string<Char> out;
    out.reserve(text.size());
    for (Char c : text) {
        // GBK trail bytes are 0x40 and above, so none of them is taken for one of these.
        if (const char* pszReference = CharacterReference(static_cast<char32_t>(c)))
            out.append(pszReference, pszReference + std::char_traits<char>::length(pszReference));
        else
            out += c;
    }
    return out;
}

}  // namespace

std::string HtmlEscape(std::string_view gbk)
{
    return Escaped(gbk);
}

std::u16string HtmlEscape(std::u16string_view text)
{
    return Escaped(text);
}

std::string PercentEncode(std::string_view gbk)
{
    static const char kHex[] = "0123456789ABCDEF";
    const std::string utf8 = GbkToUtf8(gbk);
    std::string out;
    // Three times the UTF-8 length is the worst case, when every byte becomes %XX.
    out.reserve(utf8.size() * 3);
    for (unsigned char c : utf8) {
        if (IsUnreserved(c)) {
            out += static_cast<char>(c);
        } else {
            // Upper-case hex digits: a space gives %20 and each byte of a multibyte UTF-8
            // character gets its own %XX.
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

std::string PercentDecode(std::string_view encoded)
{
    std::string utf8;
    utf8.reserve(encoded.size());
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        // A % without two hex digits after it is kept as a plain character: "%zz" and a trailing
        // "%4" stay as they are, while "a%20b" gives "a b".
        if (encoded[i] == '%' && i + 2 < encoded.size()) {
            const int hi = HexValue(encoded[i + 1]);
            const int lo = HexValue(encoded[i + 2]);
            if (hi >= 0 && lo >= 0) {
                utf8 += static_cast<char>(hi << 4 | lo);
                i += 2;
                continue;
            }
        }
        utf8 += encoded[i];
    }
    // The decoded bytes are read as UTF-8 and returned as GBK.
    return Utf8ToGbk(utf8);
}
