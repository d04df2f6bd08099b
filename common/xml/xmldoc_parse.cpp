// The node reader and the one-pass parse that builds the element index.

#include "common/xml/xmldoc.h"
#include "common/xml/xmldoc_p.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

using namespace xmldoc;

namespace {

// Most documents are small: their one segment grows from a few records to a full
// 2 MB segment as soon as it fills. A few full segments per thread are kept back when
// an index is released (a reader, a writer and a diagnostics text may be alive at
// once), so that loading file after file does not hand the same megabytes back and
// forth with the system.
struct SegmentCache {
    static constexpr int kKept = 4;
    // Holds only full segments of kSegmentSize records, as FreeSegment admits no other kind, so
    // FullSegment can hand any of them out as a full segment.
    ElementRecord* segments[kKept] = {};
    int nCount = 0;
    // Runs at thread exit and gives the kept segments back to the system.
    ~SegmentCache()
    {
        for (int i = 0; i < nCount; ++i)
            std::free(segments[i]);
    }
};
// Each thread has its own cache, so segments are taken and returned without any locking.
thread_local SegmentCache t_cache;

// Returns room for kSegmentSize records, taking the most recently kept segment first and
// allocating only when the cache is empty. The records are not initialized, and a failed
// allocation throws std::bad_alloc.
ElementRecord* FullSegment()
{
    if (t_cache.nCount > 0)
        return t_cache.segments[--t_cache.nCount];
    void* p = std::malloc(ElementIndex::kSegmentSize * sizeof(ElementRecord));
    if (!p)
        throw std::bad_alloc();
    return static_cast<ElementRecord*>(p);
}

// bFull says the block holds kSegmentSize records; a partial block, or any block once four are
// kept, is freed at once.
void FreeSegment(ElementRecord* p, bool bFull)
{
    if (bFull && t_cache.nCount < SegmentCache::kKept)
        t_cache.segments[t_cache.nCount++] = p;
    else
        std::free(p);
}

} // namespace

ElementIndex::~ElementIndex()
{
    Release();
}

// Segments are counted by rounding up. For example, m_nSize 70000 gives two segments: the first is
// full and goes to the cache, while the second holds 70000 & 65535 = 4464 records and is freed.
// After the call the index is empty and GrowTo can build it again.
void ElementIndex::Release()
{
    std::uint32_t nSegments = (m_nSize + kSegmentSize - 1) >> kSegmentBits;
    for (std::uint32_t i = 0; i < nSegments; ++i)
        FreeSegment(m_ppSegments[i], i + 1 < nSegments || (m_nSize & (kSegmentSize - 1)) == 0);
    std::free(m_ppSegments);
    m_ppSegments = nullptr;
    m_nSize = 0;
    m_nSegmentSlots = 0;
}

// Each pass either completes a partial last segment or appends one segment of up to kSegmentSize
// records. For example, from size 0, GrowTo(40) allocates a 40-record segment. A later GrowTo(61)
// copies those 40 records into a full segment, so the size jumps to 65536 and the loop ends. New
// records are left uninitialized.
void ElementIndex::GrowTo(std::uint64_t n)
{
    // Offsets are 32-bit, so a document never holds more records than that.
    n = std::min<std::uint64_t>(n, 0xFFFFFFFFu);
    while (m_nSize < n) {
        std::uint32_t nSegments = (m_nSize + kSegmentSize - 1) >> kSegmentBits;
        std::uint32_t nInLast = m_nSize & (kSegmentSize - 1);
        if (nInLast != 0) {
            // A partial last segment is first completed to its full size.
            ElementRecord* pFull = FullSegment();
            std::memcpy(static_cast<void*>(pFull), m_ppSegments[nSegments - 1], nInLast * sizeof(ElementRecord));
            // The partial segment was allocated at its exact size, so it is freed rather than
            // cached.
            std::free(m_ppSegments[nSegments - 1]);
            m_ppSegments[nSegments - 1] = pFull;
            m_nSize += kSegmentSize - nInLast;
            continue;
        }
        if (nSegments == m_nSegmentSlots) {
            // The slot array grows 0, 4, 12, 28 and so on; only pointers move, never records.
            std::uint32_t nSlots = 2 * nSegments + 4;
            void* p = std::realloc(m_ppSegments, nSlots * sizeof(ElementRecord*));
            if (!p)
                throw std::bad_alloc();
            m_ppSegments = static_cast<ElementRecord**>(p);
            m_nSegmentSlots = nSlots;
        }
        // The remainder is at least 1 here, and anything beyond one segment is left to the next
        // pass.
        std::uint32_t nNew = static_cast<std::uint32_t>(std::min<std::uint64_t>(n - m_nSize, kSegmentSize));
        ElementRecord* pNew;
        if (nNew == kSegmentSize) {
            pNew = FullSegment();
        } else {
            pNew = static_cast<ElementRecord*>(std::malloc(nNew * sizeof(ElementRecord)));
            if (!pNew)
                throw std::bad_alloc();
        }
        m_ppSegments[nSegments] = pNew;
        m_nSize += nNew;
    }
}

namespace {

// A lead byte in the last position of the text counts as a single byte.
inline std::size_t Step(const unsigned char* t, std::size_t q, std::size_t n)
{
    return IsLead(t[q]) && q + 1 < n ? 2 : 1;
}

// Position of the first occurrence of `what` at or after q, stepping over
// double-byte characters; npos when there is none.
std::size_t FindDelimiter(const unsigned char* t, std::size_t q, std::size_t n, std::string_view what)
{
    while (q < n) {
        if (t[q] == static_cast<unsigned char>(what[0]) && n - q >= what.size() &&
            std::memcmp(t + q, what.data(), what.size()) == 0)
            return q;
        q += Step(t, q, n);
    }
    return std::string::npos;
}

void Unterminated(std::string* pResult, const char* type, std::size_t nOffset)
{
    if (pResult)
        AddResult(*pResult, "unterminated_tag_syntax", {{"type", type}, {"offset", std::to_string(nOffset)}});
}

// A faulty tag: recorded, and the node runs to the next ">" (or the end of the text).
XmlNode SyntaxError(const unsigned char* t, std::size_t nStart, std::size_t nAt, std::size_t n,
                    std::string* pResult, const char* event)
{
    // The search for ">" starts after nAt, so the node covers the faulty tag and the reader
    // resumes past it.
    if (pResult)
        AddResult(*pResult, event, {{"offset", std::to_string(nAt)}});
    std::size_t q = FindDelimiter(t, nAt + 1, n, ">");
    std::size_t nEnd = q == std::string::npos ? n : q + 1;
    return {kNodeError, nStart, nEnd - nStart, 0, false};
}

// The node runs to the end of the text, so the reading loop ends after it.
XmlNode UnterminatedNode(std::size_t nStart, std::size_t n, std::string* pResult, const char* type)
{
    Unterminated(pResult, type, nStart);
    return {kNodeError, nStart, n - nStart, 0, false};
}

// "<" + delimited node + closing text, such as comments and CDATA sections.
XmlNode Delimited(const unsigned char* t, std::size_t p, std::size_t nFrom, std::size_t n, std::string_view close,
                  int nKind, std::string* pResult, const char* type)
{
    // nFrom is where the search for the close starts. For a comment it is p + 4, so "<!---->"
    // closes at p + 4 and the node is 7 bytes long, while "<!-->" does not close itself.
    std::size_t q = FindDelimiter(t, nFrom, n, close);
    if (q == std::string::npos)
        return UnterminatedNode(p, n, pResult, type);
    return {nKind, p, q + close.size() - p, 0, false};
}

// Starts after "<!". Quoted strings are skipped whole, so ">" or "[" inside quotes counts for
// nothing. Between "[" and "]" a ">" does not end the node, and each "<!" there must be followed
// by E, A or N. A quote that never closes makes the node unterminated.
XmlNode ReadDocType(const unsigned char* t, std::size_t p, std::size_t n, std::string* pResult)
{
    bool bInSubset = false;
    std::size_t q = p + 2;
    while (q < n) {
        unsigned char c = t[q];
        if (c == '"' || c == '\'') {
            // The quote byte itself, taken as a one-byte delimiter, finds the matching closing
            // quote.
            std::size_t e = FindDelimiter(t, q + 1, n, std::string_view(reinterpret_cast<const char*>(&t[q]), 1));
            if (e == std::string::npos)
                break;
            q = e + 1;
            continue;
        }
        if (c == '[')
            bInSubset = true;
        else if (c == ']')
            bInSubset = false;
        else if (c == '>' && !bInSubset)
            return {kNodeDocType, p, q + 1 - p, 0, false};
        else if (c == '<' && bInSubset && q + 1 < n && t[q + 1] == '!') {
            if (q + 2 >= n)
                break;
            unsigned char d = t[q + 2];
            if (d != 'E' && d != 'A' && d != 'N')
                return SyntaxError(t, p, q, n, pResult, "doctype_tag_syntax");
        }
        q += Step(t, q, n);
    }
    return UnterminatedNode(p, n, pResult, "document_type");
}

// The name runs to a blank, "/" or ">". The loop that follows skips quoted values with SkipToByte,
// so a ">" inside quotes does not end the tag. nNameLength counts the bytes after "<".
inline XmlNode ReadStartTag(const unsigned char* t, std::size_t p, std::size_t n, std::string* pResult)
{
    std::size_t q = p + 1;
    while (q < n) {
        unsigned char c = t[q];
        if (IsBlank(c) || c == '/' || c == '>')
            break;
        q += Step(t, q, n);
    }
    const std::size_t nNameEnd = q;
    std::size_t nQuoteEnd = 0;  // just after the last closing quote
    bool bAfterEquals = false;
    while (q < n) {
        unsigned char c = t[q];
        if (c == '>') {
            // Self-closing when the "/" stands directly after the name, a blank or a closing quote.
            bool bSelf = t[q - 1] == '/' && (q - 1 == nNameEnd || q - 1 == nQuoteEnd || IsBlank(t[q - 2]));
            return {kNodeStartTag, p, q + 1 - p, nNameEnd - p - 1, bSelf};
        }
        if (IsBlank(c)) {
            ++q;
            continue;
        }
        if (c == '=') {
            bAfterEquals = true;
            ++q;
            continue;
        }
        if (bAfterEquals) {
            bAfterEquals = false;
            if (c == '"' || c == '\'') {
                q = SkipToByte(t, q + 1, n, c);
                if (q >= n)
                    break;
                // The quote was found, so q steps past it; a missing quote leaves the tag
                // unterminated.
                nQuoteEnd = ++q;
                continue;
            }
            // An unquoted value runs to a blank or ">", taking a "/" before ">" with it.
            while (q < n && !IsBlank(t[q]) && t[q] != '>')
                q += Step(t, q, n);
            continue;
        }
        q += Step(t, q, n);
    }
    return UnterminatedNode(p, n, pResult, "start_tag");
}

// Dispatches on the first one or two bytes. Any run without "<" is one node, and it is whitespace
// when every byte is blank. For example, "  \n<" gives a 3-byte whitespace node.
inline XmlNode ReadNodeAt(const unsigned char* t, std::size_t p, std::size_t n, std::string* pResult)
{
    if (p >= n)
        return {kNodeEnd, p, 0, 0, false};
    if (t[p] != '<') {
        bool bText = false;
        std::size_t q = p;
        while (q < n && t[q] != '<') {
            if (!IsBlank(t[q]))
                bText = true;
            q += Step(t, q, n);
        }
        return {bText ? kNodeText : kNodeWhitespace, p, q - p, 0, false};
    }
    if (p + 1 >= n)
        return UnterminatedNode(p, n, pResult, "tag");
    unsigned char c = t[p + 1];
    switch (c) {
    // The name ends at a blank or ">". For example, "</a >" gives a name length of 1 and a node
    // length of 5.
    case '/': {
        std::size_t q = p + 2;
        while (q < n && !IsBlank(t[q]) && t[q] != '>')
            q += Step(t, q, n);
        std::size_t nNameLength = q - p - 2;
        q = FindDelimiter(t, q, n, ">");
        if (q == std::string::npos)
            return UnterminatedNode(p, n, pResult, "end_tag");
        return {kNodeEndTag, p, q + 1 - p, nNameLength, false};
    }
    case '?':
        return Delimited(t, p, p + 2, n, "?>", kNodeProcessing, pResult, "processing_instruction");
    case '!': {
        if (p + 2 >= n)
            return UnterminatedNode(p, n, pResult, "tag");
        unsigned char d = t[p + 2];
        if (d == '-') {
            if (p + 3 >= n)
                return UnterminatedNode(p, n, pResult, "comment");
            if (t[p + 3] != '-')
                return SyntaxError(t, p, p, n, pResult, "comment_tag_syntax");
            return Delimited(t, p, p + 4, n, "-->", kNodeComment, pResult, "comment");
        }
        if (d == '[') {
            if (p + 3 >= n)
                return UnterminatedNode(p, n, pResult, "cdata_section");
            // Only the "C" is checked; the rest of "[CDATA[" is taken as part of the section.
            if (t[p + 3] != 'C')
                return SyntaxError(t, p, p, n, pResult, "cdata_section_syntax");
            return Delimited(t, p, p + 3, n, "]]>", kNodeCData, pResult, "cdata_section");
        }
        if (d == 'D')
            return ReadDocType(t, p, n, pResult);
        return SyntaxError(t, p, p, n, pResult, "exclamation_tag_syntax");
    }
    default:
        // Any byte that can begin no other node begins an element name, so that names
        // made from words such as "3d" or ".net" read back.
        if (IsBlank(c) || c == '>' || c == '<')
            return SyntaxError(t, p, p, n, pResult, "first_tag_syntax");
        return ReadStartTag(t, p, n, pResult);
    }
}

// An element still open during the parse: its name's place in the text (after "<") and its record
// index.
struct OpenTag {
    std::size_t nNameStart;
    std::size_t nNameLength;
    std::uint32_t iPos;
};

} // namespace

XmlNode xmldoc::ReadNode(std::string_view text, std::size_t nPos, std::string* pResult)
{
    return ReadNodeAt(reinterpret_cast<const unsigned char*>(text.data()), nPos, text.size(), pResult);
}

// Builds the whole tree in one pass. Record 0 is the document, and new elements take records from
// m_iPosFree upwards. Children form a list in which the first child's iPrev points to the last
// child and the last child's iNext is 0. For example, children 1, 2, 3 have iPrev values 3, 1, 2
// and iNext values 2, 3, 0. Returns true only when no element is unended and there is exactly one
// top-level element.
bool CXmlDoc::ParseDocument()
{
    m_iPosParent = m_iPos = m_iPosChild = 0;
    m_nNodeType = 0;
    m_iPosFree = 1;
    m_iPosDeleted = 0;
    ++m_nTextVersion;

    ElementIndex& index = *m_pIndex;
    const std::size_t n = m_strDoc.size();
    // The first estimate allows one record per 64 bytes: a 6400-byte text gets 108 records.
    index.GrowTo(n / 64 + 8);
    // Record 0 is reset before the size check, so an empty or oversized text leaves an empty
    // document record.
    index[0] = ElementRecord();
    // Offsets are 32-bit: a larger text is not indexed.
    if (n == 0 || n > 0xFFFFFFFFu)
        return false;

    const auto* t = reinterpret_cast<const unsigned char*>(m_strDoc.data());
    std::vector<OpenTag> stack;
    stack.reserve(7);

    // Closes the stack entries from nFrom upwards. Each element's length shrinks to its start tag,
    // and its children are spliced in right after it as siblings. For example, in
    // "<r><a><b/><c/></r>" the children of r become a, b, c. Working outermost first means each
    // inner element already has its final parent when its own children move.
    auto closeUnended = [&](std::size_t nFrom, std::size_t nOffset2) {
        // Reported innermost first; relinked outermost first, so that each element's
        // children move once, straight to the level where they end up.
        for (std::size_t i = stack.size(); i-- > nFrom;) {
            // Reports stop once the diagnostics text passes 999 characters, but the relinking
            // still runs.
            if (m_strResult.size() > 999)
                break;
            AddResult(m_strResult, "unended_start_tag",
                      {{"tagname", std::string(m_strDoc, stack[i].nNameStart, stack[i].nNameLength)},
                       {"offset", std::to_string(index[stack[i].iPos].nStart)},
                       {"offset2", std::to_string(nOffset2)}});
        }
        for (std::size_t i = nFrom; i < stack.size(); ++i) {
            std::uint32_t iElem = stack[i].iPos;
            ElementRecord& rec = index[iElem];
            rec.nFlags |= ElementRecord::kUnended;
            rec.nLength = rec.StartTagLength();
            std::uint32_t iChild = rec.iFirstChild;
            if (!iChild)
                continue;
            std::uint32_t iParent = rec.iParent;
            std::uint32_t iLast = index[iChild].iPrev;
            for (std::uint32_t c = iChild; c; c = index[c].iNext)
                index[c].iParent = iParent;
            // The old first child now follows iElem, so it loses its first-child flag.
            index[iChild].nFlags &= ~ElementRecord::kFirstChild;
            index[iChild].iPrev = iElem;
            index[iLast].iNext = rec.iNext;
            // When the unended element was last, the list's last pointer is the first sibling's
            // iPrev, and it now points to iLast.
            if (rec.iNext)
                index[rec.iNext].iPrev = iLast;
            else
                index[index[iParent].iFirstChild].iPrev = iLast;
            rec.iNext = iChild;
            rec.iFirstChild = 0;
        }
        if (nFrom < stack.size())
            index[0].nFlags |= ElementRecord::kDocHasUnended;
        stack.resize(nFrom);
    };

    std::size_t p = 0;
    for (;;) {
        XmlNode node = ReadNodeAt(t, p, n, &m_strResult);
        if (node.nKind == kNodeEnd)
            break;
        p = node.nStart + node.nLength;
        if (node.nKind == kNodeStartTag) {
            // A start tag longer than the record can hold gets no record. Its content joins the
            // enclosing element, and its end tag is then matched against the elements left open.
            if (node.nLength > ElementRecord::kStartTagMax) {
                // The index cannot hold a start tag this long; it is passed over as faulty.
                AddResult(m_strResult, "first_tag_syntax", {{"offset", std::to_string(node.nStart)}});
                continue;
            }
            // The index grows by half its size plus one.
            if (m_iPosFree >= index.Size())
                index.GrowTo(std::uint64_t(index.Size()) * 3 / 2 + 1);
            std::uint32_t iElem = m_iPosFree++;
            std::uint32_t iParent = stack.empty() ? 0 : stack.back().iPos;
            ElementRecord& rec = index[iElem];
            ElementRecord& parent = index[iParent];
            rec.nStart = static_cast<std::uint32_t>(node.nStart);
            rec.nTagLengths = static_cast<std::uint32_t>(node.nLength);
            rec.nLength = static_cast<std::uint32_t>(node.nLength);
            // Top-level elements have depth 0, and the depth is capped at kDepthMask.
            rec.nFlags = static_cast<std::uint32_t>(std::min<std::size_t>(stack.size(), ElementRecord::kDepthMask));
            rec.iParent = iParent;
            rec.iFirstChild = 0;
            rec.iNext = 0;
            if (!parent.iFirstChild) {
                parent.iFirstChild = iElem;
                rec.nFlags |= ElementRecord::kFirstChild;
                rec.iPrev = iElem;
            } else {
                ElementRecord& first = index[parent.iFirstChild];
                rec.iPrev = first.iPrev;
                index[first.iPrev].iNext = iElem;
                first.iPrev = iElem;
            }
            // Self-closing elements are never pushed, so their length stays that of the start tag.
            if (!node.bSelfClosing)
                stack.push_back({node.nStart + 1, node.nNameLength, iElem});
        } else if (node.nKind == kNodeEndTag) {
            if (node.nLength > ElementRecord::kEndTagMax) {
                AddResult(m_strResult, "first_tag_syntax", {{"offset", std::to_string(node.nStart)}});
                continue;
            }
            const unsigned char* pName = t + node.nStart + 2;
            std::size_t i = stack.size();
            // Searches from the innermost open element outwards for one whose name the end tag
            // matches. For example, "</a/>" has the name "a/" and still closes "<a>".
            while (i > 0) {
                const OpenTag& open = stack[i - 1];
                if (TokenMatchesName(std::string_view(reinterpret_cast<const char*>(pName), node.nNameLength),
                                     std::string_view(m_strDoc).substr(open.nNameStart, open.nNameLength)))
                    break;
                --i;
            }
            // An end tag that matches nothing is reported and ignored, and the stack is left as it
            // was.
            if (i == 0) {
                AddResult(m_strResult, "lone_end_tag",
                          {{"tagname", std::string(reinterpret_cast<const char*>(pName), node.nNameLength)},
                           {"offset", std::to_string(node.nStart)}});
                continue;
            }
            // Every element above the match is unended, which leaves the matched element on top.
            closeUnended(i, node.nStart + 1);
            ElementRecord& rec = index[stack.back().iPos];
            rec.nLength = static_cast<std::uint32_t>(p - rec.nStart);
            // The end tag length is packed from bit 22 upwards, next to the start tag length.
            rec.nTagLengths |= static_cast<std::uint32_t>(node.nLength) << 22;
            stack.pop_back();
        }
    }
    // Elements still open when the text ends are all unended.
    closeUnended(0, n);

    ElementRecord& root = index[0];
    root.nLength = static_cast<std::uint32_t>(n);
    // The tree is walked in document order through iFirstChild and iNext, climbing through
    // iParent. The walk ends when the climb reaches record 0.
    if (root.nFlags & ElementRecord::kDocHasUnended) {
        // Relinking moved elements up; their depths follow from the final tree.
        std::uint32_t i = root.iFirstChild;
        std::uint32_t nDepth = 0;
        while (i) {
            ElementRecord& rec = index[i];
            rec.nFlags = (rec.nFlags & ~ElementRecord::kDepthMask) | std::min(nDepth, ElementRecord::kDepthMask);
            if (rec.iFirstChild) {
                i = rec.iFirstChild;
                ++nDepth;
                continue;
            }
            while (i && !index[i].iNext) {
                i = index[i].iParent;
                --nDepth;
            }
            if (i)
                i = index[i].iNext;
        }
    }
    // Both no top-level element and more than one are reported, and either makes the return value
    // false.
    if (!root.iFirstChild)
        AddResult(m_strResult, "no_root_element");
    else if (index[root.iFirstChild].iNext)
        AddResult(m_strResult, "root_has_sibling");

    m_iPosParent = m_iPos = m_iPosChild = 0;
    m_nNodeType = 0;
    return !(root.nFlags & ElementRecord::kDocHasUnended) && root.iFirstChild && !index[root.iFirstChild].iNext;
}
