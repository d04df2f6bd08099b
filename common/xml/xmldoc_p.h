#pragma once

// Internals shared by the .cpp files of CXmlDoc: the element index, the node reader,
// the attribute scanner and the diagnostics text.

#include "common/xml/xmldoc.h"

#include <cstddef>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Records in segments of 65536, so that a growing index never moves the records
// already placed except those of the last, partial segment.
class ElementIndex {
public:
    static constexpr std::uint32_t kSegmentBits = 16;
    static constexpr std::uint32_t kSegmentSize = 1u << kSegmentBits;

    ElementIndex() = default;
    ~ElementIndex();
    ElementIndex(const ElementIndex&) = delete;
    ElementIndex& operator=(const ElementIndex&) = delete;

    std::uint32_t Size() const { return m_nSize; }
    // Ensures room for at least n records; records keep their indexes.
    void GrowTo(std::uint64_t n);
    void Release();

    ElementRecord& operator[](std::uint32_t i) { return m_ppSegments[i >> kSegmentBits][i & (kSegmentSize - 1)]; }
    const ElementRecord& operator[](std::uint32_t i) const
    {
        return m_ppSegments[i >> kSegmentBits][i & (kSegmentSize - 1)];
    }

private:
    ElementRecord** m_ppSegments = nullptr;
    std::uint32_t m_nSize = 0;
    std::uint32_t m_nSegmentSlots = 0;
};

namespace xmldoc {

constexpr bool IsLead(unsigned char c) { return c >= 0x81 && c <= 0xFE; }
constexpr bool IsBlank(unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The first byte at or after q that is `stop` or a high byte (one that may begin a
// double-byte character); n when there is none. Runs of plain ASCII are passed a vector
// (or a word) at a time, as attribute values are mostly short and ASCII, and the byte is
// found from the run's mask rather than byte by byte.
inline std::size_t FirstStopOrHighByte(const unsigned char* t, std::size_t q, std::size_t n, unsigned char stop)
{
#if defined(__SSE2__)
    const __m128i pattern = _mm_set1_epi8(static_cast<char>(stop));
    for (; q + 16 <= n; q += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + q));
        const unsigned mask =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, pattern)) | _mm_movemask_epi8(v));
        if (mask)
            return q + static_cast<std::size_t>(std::countr_zero(mask));
    }
#else
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t kOnes = 0x0101010101010101ull;
        constexpr std::uint64_t kHigh = 0x8080808080808080ull;
        const std::uint64_t pattern = kOnes * stop;
        for (; q + 8 <= n; q += 8) {
            std::uint64_t word;
            std::memcpy(&word, t + q, 8);
            const std::uint64_t x = word ^ pattern;
            // A borrow only runs upwards from a byte equal to stop, so the lowest
            // flagged byte is exact: the first stop byte or the first high byte.
            const std::uint64_t mask = (((x - kOnes) & ~x) | word) & kHigh;
            if (mask)
                return q + (static_cast<std::size_t>(std::countr_zero(mask)) >> 3);
        }
    }
#endif
    while (q < n && t[q] != stop && t[q] < 0x80)
        ++q;
    return q;
}

// The first byte at or after q equal to `stop` that begins a character (a lead byte and
// its trail byte are stepped over as one); n when there is none.
inline std::size_t SkipToByte(const unsigned char* t, std::size_t q, std::size_t n, unsigned char stop)
{
    while (q < n) {
        q = FirstStopOrHighByte(t, q, n, stop);
        if (q >= n)
            break;
        if (t[q] == stop)
            return q;
        q += IsLead(t[q]) && q + 1 < n ? 2 : 1;
    }
    return n;
}

// Bytes of the character at p: a lead byte and its trail byte are one character.
inline std::size_t CharSize(std::string_view text, std::size_t p)
{
    return IsLead(static_cast<unsigned char>(text[p])) && p + 1 < text.size() ? 2 : 1;
}

// Whether a name token read from a tag stands for `name`: equal, or `name` followed in
// the token by one of " ", "=", "/", "[", "]".
inline bool TokenMatchesName(std::string_view token, std::string_view name)
{
    if (token.size() < name.size() || token.compare(0, name.size(), name) != 0)
        return false;
    return token.size() == name.size() || std::string_view(" =/[]").find(token[name.size()]) != std::string_view::npos;
}

enum NodeKind : int {
    kNodeEndTag = 0,
    kNodeStartTag = 1,
    kNodeText = 2,
    kNodeWhitespace = 4,
    kNodeCData = 8,
    kNodeProcessing = 16,
    kNodeComment = 32,
    kNodeDocType = 64,
    kNodeError = -1,
    kNodeEnd = -2,
};

struct XmlNode {
    int nKind = kNodeEnd;
    std::size_t nStart = 0;
    std::size_t nLength = 0;
    std::size_t nNameLength = 0;  // tags: bytes of the name after "<" or "</"
    bool bSelfClosing = false;
};

// Reads the node at nPos. Syntax errors are added to *pResult when it is given.
XmlNode ReadNode(std::string_view text, std::size_t nPos, std::string* pResult);

// One attribute found in a start tag (offsets relative to the tag's "<").
struct AttrSpan {
    std::size_t nValueStart = 0;  // first byte of the value (after its quote)
    std::size_t nValueLength = 0;
    std::size_t nSpanStart = 0;   // the value with its quotes
    std::size_t nSpanEnd = 0;
};

// Scans the attributes of a start tag. With a name, stops at the first attribute of
// that name and returns true. *pnInsertAt gets the end of the last attribute (or of
// the tag name): where a new attribute goes.
bool ScanAttributes(std::string_view tag, std::string_view name, bool bIgnoreCase, AttrSpan* pFound,
                    std::size_t* pnInsertAt);

// One attribute of a start tag: its name and its value, offsets from the tag's "<".
struct AttrEntry {
    std::size_t nNameStart = 0;
    std::size_t nNameLength = 0;
    std::size_t nValueStart = 0;
    std::size_t nValueLength = 0;
};

// Every attribute of a start tag in order, found as ScanAttributes finds them.
void ListAttributes(std::string_view tag, std::vector<AttrEntry>& entries);

// Escapes < & > ' and the double quote; every other byte is copied.
void AppendEscaped(std::string& out, std::string_view value);
// Decodes character and named references into GBK; a reference that cannot be
// decoded stays as written.
std::string DecodeReferences(std::string_view value);
// Unicode scalar of an HTML named reference (or apos), 0 when unknown.
std::uint32_t NamedReference(std::string_view name);

// The diagnostics text: one empty element per event, no line breaks, dropped once
// the text is longer than 999 characters.
using ResultAttr = std::pair<std::string_view, std::string>;
void AddResult(std::string& strResult, std::string_view event, std::initializer_list<ResultAttr> attrs = {});
// Sets an attribute on the first event of that name.
void UpdateResult(std::string& strResult, std::string_view event, std::string_view attr, std::string_view value);

} // namespace xmldoc
