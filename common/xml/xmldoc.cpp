/*
 * Keeps an XML text together with an index of element records that point into it by offset and
 * length. A cursor of current element, parent and remembered child drives walking and editing.
 * Reading methods slice the text through the current record. Editing methods change the text, then
 * repair the index: ShiftFollowing moves the offsets of later elements and resizes each ancestor,
 * and the sibling links are spliced again. Siblings chain through iNext and end at 0, while the
 * first child's iPrev holds the last child, so appending needs no walk. Every text change bumps
 * m_nTextVersion, which drops the attribute list that GetAttribute caches.
 */
#include "common/xml/xmldoc.h"
#include "common/xml/xmldoc_p.h"

#include <algorithm>
#include <string>

using namespace xmldoc;

namespace {

// Bytes of an element's name, read from its start tag.
std::size_t NameLength(std::string_view text, std::size_t nStart)
{
    // Starts past the '<' and steps by CharSize rather than by byte. Example: "<Item a=...>" at
    // offset 0 stops at the blank at 5 and gives 4.
    std::size_t q = nStart + 1;
    while (q < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[q]);
        if (IsBlank(c) || c == '/' || c == '>')
            break;
        q += CharSize(text, q);
    }
    return q - nStart - 1;
}

// Where an insertion after offset q goes: past blanks and line ends when only they
// stand before the next tag or the end of the text.
std::size_t SkipBlankRun(std::string_view text, std::size_t q)
{
    // Example: in "<a/>\r\n  <b/>" with q after "<a/>", the run stops at '<' and the offset of
    // "<b/>" is returned. If text such as "x" follows the blanks, q comes back unchanged, so
    // content text is never passed over.
    std::size_t r = q;
    while (r < text.size() && IsBlank(static_cast<unsigned char>(text[r])))
        ++r;
    return r == text.size() || text[r] == '<' ? r : q;
}

} // namespace

CXmlDoc::CXmlDoc() : m_pIndex(std::make_unique<ElementIndex>())
{
    SetDoc();
}

CXmlDoc::CXmlDoc(std::string_view strText) : m_pIndex(std::make_unique<ElementIndex>())
{
    SetDoc(strText);
}

CXmlDoc::~CXmlDoc() = default;

bool CXmlDoc::SetDoc()
{
    m_strDoc.clear();
    m_pIndex->Release();
    m_strResult.clear();
    return ParseDocument();
}

bool CXmlDoc::SetDoc(std::string_view strText)
{
    m_strDoc.assign(strText);
    m_strResult.clear();
    return ParseDocument();
}

ElementRecord CXmlDoc::GetRecord(std::uint32_t iPos) const
{
    // Positions at or past m_iPosFree were never handed out and read as an empty record.
    return iPos < m_iPosFree ? (*m_pIndex)[iPos] : ElementRecord();
}

bool CXmlDoc::FindElement(std::string_view strName)
{
    if (m_pIndex->Size() == 0)
        return false;
    // A name followed by "/" or a bracketed condition is matched on the name alone; a
    // blank or "=" after it, or a leading "/", can match no element.
    std::string_view name = strName;
    // Example: "Item[2]" and "Item/Sub" both search for "Item", "Item=3" finds nothing, and an
    // empty name takes the next element whatever its name.
    if (!name.empty()) {
        if (name[0] == '/')
            return false;
        std::size_t q = 0;
        while (q < name.size() && std::string_view(" =/[]").find(name[q]) == std::string_view::npos)
            q += CharSize(name, q);
        if (q < name.size() && (name[q] == ' ' || name[q] == '='))
            return false;
        name = name.substr(0, q);
    }
    const ElementIndex& index = *m_pIndex;
    // The search starts after the current element, or at the parent's first child when the cursor
    // stands before the first child. Record 0 is the document level.
    std::uint32_t i = m_iPos ? index[m_iPos].iNext : index[m_iPosParent].iFirstChild;
    for (; i; i = index[i].iNext) {
        if (name.empty())
            break;
        std::size_t nStart = index[i].nStart;
        // The tag name is read from the text each time, not stored in the record.
        if (TokenMatchesName(std::string_view(m_strDoc).substr(nStart + 1, NameLength(m_strDoc, nStart)), name))
            break;
    }
    if (!i)
        return false;
    // A hit also makes the hit's parent the cursor's parent and forgets the remembered child.
    m_iPos = i;
    m_iPosParent = index[i].iParent;
    m_iPosChild = 0;
    m_nNodeType = 1;
    return true;
}

bool CXmlDoc::EnterElement()
{
    if (!m_iPos)
        return false;
    // The remembered child becomes current, so entering again after LeaveElement returns to where
    // the cursor was. With no remembered child, the cursor stands before the first child, and the
    // call still succeeds.
    m_iPosParent = m_iPos;
    m_iPos = m_iPosChild;
    m_iPosChild = 0;
    m_nNodeType = m_iPos ? 1 : 0;
    return true;
}

bool CXmlDoc::LeaveElement()
{
    if (!m_iPosParent)
        return false;
    // The element being left is remembered for the next EnterElement.
    m_iPosChild = m_iPos;
    m_iPos = m_iPosParent;
    m_iPosParent = (*m_pIndex)[m_iPos].iParent;
    m_nNodeType = 1;
    return true;
}

std::string CXmlDoc::GetAttribute(std::string_view strName) const
{
    // The same element in the same text was live when its attributes were listed.
    if (m_iAttrPos != m_iPos || m_nAttrVersion != m_nTextVersion) {
        if (!IsLiveElement(m_iPos))
            return {};
        const ElementRecord& rec = (*m_pIndex)[m_iPos];
        ListAttributes(std::string_view(m_strDoc.data() + rec.nStart, rec.StartTagLength()), m_attrEntries);
        m_iAttrPos = m_iPos;
        m_nAttrVersion = m_nTextVersion;
        // The tag's start is kept with the list because the entry offsets are relative to it.
        m_nAttrTagStart = rec.nStart;
    }
    // An empty name still refreshes the cache but matches nothing.
    if (strName.empty())
        return {};
    const char* pTag = m_strDoc.data() + m_nAttrTagStart;
    for (const AttrEntry& entry : m_attrEntries) {
        // Length is compared first, so the byte loop runs only on names of equal size.
        if (entry.nNameLength != strName.size())
            continue;
        // Names are a letter or two: compared in place rather than through memcmp.
        const char* pName = pTag + entry.nNameStart;
        std::size_t i = 0;
        while (i < strName.size() && pName[i] == strName[i])
            ++i;
        if (i == strName.size())
            return DecodeReferences(std::string_view(pTag + entry.nValueStart, entry.nValueLength));
    }
    return {};
}

std::string CXmlDoc::GetData() const
{
    if (!IsLiveElement(m_iPos))
        return {};
    const ElementRecord& rec = (*m_pIndex)[m_iPos];
    // An element without an end tag, such as "<a/>", has no data.
    if (rec.EndTagLength() == 0 || rec.nLength < rec.StartTagLength() + rec.EndTagLength())
        return {};
    std::string_view data(m_strDoc.data() + rec.nStart + rec.StartTagLength(),
                          rec.nLength - rec.StartTagLength() - rec.EndTagLength());
    constexpr std::string_view kCdataOpen = "<![CDATA[";
    constexpr std::string_view kCdataClose = "]]>";
    // Example: "<a><![CDATA[x<y]]></a>" gives "x<y" exactly as written. Data that is only partly a
    // CDATA section goes through DecodeReferences whole.
    if (data.starts_with(kCdataOpen) && data.ends_with(kCdataClose) &&
        data.size() >= kCdataOpen.size() + kCdataClose.size())
        return std::string(data.substr(kCdataOpen.size(), data.size() - kCdataOpen.size() - kCdataClose.size()));
    return DecodeReferences(data);
}

bool CXmlDoc::SetIntAttribute(std::string_view strName, int nValue)
{
    return SetAttribute(m_iPos, strName, std::to_string(nValue));
}

void CXmlDoc::ReplaceText(std::size_t nOffset, std::size_t nRemove, std::string_view strInsert)
{
    // Example: with 1000 bytes, capacity 1000 and a 10-byte insert, 1010 bytes are needed, so 1010
    // + 505 + 128 = 1643 is reserved.
    std::size_t nNeeded = m_strDoc.size() - nRemove + strInsert.size();
    // Repeated additions move the text only a few times.
    if (nNeeded > m_strDoc.capacity())
        m_strDoc.reserve(nNeeded + nNeeded / 2 + 128);
    m_strDoc.replace(nOffset, nRemove, strInsert);
    // Every text change bumps the version, so cached attribute offsets are dropped.
    ++m_nTextVersion;
}

void CXmlDoc::ShiftFollowing(std::uint32_t iPos, std::int64_t nDelta, bool bChildren)
{
    ElementIndex& index = *m_pIndex;
    // Walks a subtree in preorder without a stack: down through first children, along iNext, and
    // back up through iParent when a branch ends.
    auto shiftTree = [&](std::uint32_t iTop) {
        std::uint32_t i = iTop;
        for (;;) {
            index[i].nStart = static_cast<std::uint32_t>(index[i].nStart + nDelta);
            if (index[i].iFirstChild) {
                i = index[i].iFirstChild;
                continue;
            }
            while (i != iTop && !index[i].iNext)
                i = index[i].iParent;
            if (i == iTop)
                return;
            i = index[i].iNext;
        }
    };
    // bChildren serves edits inside iPos's start tag, which move its children too. The start and
    // length of iPos itself are for the caller to update.
    if (bChildren)
        for (std::uint32_t c = index[iPos].iFirstChild; c; c = index[c].iNext)
            shiftTree(c);
    // Each level shifts the siblings after x and resizes their parent by the delta. Record 0's
    // length is then taken from the text size directly.
    for (std::uint32_t x = iPos; x; x = index[x].iParent) {
        for (std::uint32_t s = index[x].iNext; s; s = index[s].iNext)
            shiftTree(s);
        std::uint32_t iParent = index[x].iParent;
        if (iParent)
            index[iParent].nLength = static_cast<std::uint32_t>(index[iParent].nLength + nDelta);
    }
    index[0].nLength = static_cast<std::uint32_t>(m_strDoc.size());
}

std::size_t CXmlDoc::ContentEnd(std::uint32_t iPos) const
{
    // A parent without end tag (unended) ends with its last child, so blanks after the
    // child may already lie outside it.
    const ElementRecord& rec = (*m_pIndex)[iPos];
    // Record 0 stands for the whole text, so its content ends where the text ends.
    return iPos ? rec.nStart + rec.nLength - rec.EndTagLength() : m_strDoc.size();
}

bool CXmlDoc::IsLiveElement(std::uint32_t iPos) const
{
    // Record 0, records at or past m_iPosFree and released records are not live.
    return iPos != 0 && iPos < m_iPosFree && !((*m_pIndex)[iPos].nFlags & ElementRecord::kReleased);
}

bool CXmlDoc::SetAttribute(std::uint32_t iPos, std::string_view strName, std::string_view strValue)
{
    // Needs a current element as well as a live target.
    if (!m_iPos || !IsLiveElement(iPos))
        return false;
    ElementRecord& rec = (*m_pIndex)[iPos];
    std::string_view tag(m_strDoc.data() + rec.nStart, rec.StartTagLength());
    std::string strNew;
    std::size_t nOffset;
    std::size_t nRemove = 0;
    AttrSpan span;
    std::size_t nInsertAt = 0;
    // When the attribute exists, its span is replaced by the new quoted value. Otherwise '
    // name="value"' goes in where ScanAttributes says. Example: changing x="1" to 22 replaces 3
    // bytes with 4, a delta of +1.
    if (ScanAttributes(tag, strName, false, &span, &nInsertAt)) {
        nOffset = span.nSpanStart;
        nRemove = span.nSpanEnd - span.nSpanStart;
    } else {
        nOffset = nInsertAt;
        strNew = ' ';
        strNew += strName;
        strNew += '=';
    }
    strNew += '"';
    AppendEscaped(strNew, strValue);
    strNew += '"';
    std::int64_t nDelta = static_cast<std::int64_t>(strNew.size()) - static_cast<std::int64_t>(nRemove);
    std::int64_t nTagLength = rec.StartTagLength() + nDelta;
    // Refuses, before anything changes, a start tag too long for its bits in nTagLengths or a text
    // past 32-bit offsets.
    if (nTagLength > ElementRecord::kStartTagMax || m_strDoc.size() + nDelta > 0xFFFFFFFFu)
        return false;
    ReplaceText(rec.nStart + nOffset, nRemove, strNew);
    // Only the start-tag bits are replaced; the end-tag length above them stays.
    rec.nTagLengths = (rec.nTagLengths & ~ElementRecord::kStartTagMax) | static_cast<std::uint32_t>(nTagLength);
    rec.nLength = static_cast<std::uint32_t>(rec.nLength + nDelta);
    // Children shift as well, since they follow the start tag that changed size.
    ShiftFollowing(iPos, nDelta, true);
    return true;
}

std::uint32_t CXmlDoc::NewRecord()
{
    ElementIndex& index = *m_pIndex;
    if (m_iPosFree >= index.Size())
        index.GrowTo(std::uint64_t(index.Size()) * 3 / 2 + 1);
    return m_iPosFree++;
}

bool CXmlDoc::AddElement(std::string_view strName)
{
    ElementIndex& index = *m_pIndex;
    std::string strElement = "<";
    strElement += strName;
    strElement += "/>\r\n";
    // "<Name/>" is 3 bytes longer than the name. The line end after it counts in the text but not
    // in the record.
    const std::uint32_t nElementTag = static_cast<std::uint32_t>(strName.size() + 3);
    // A generous bound that covers the longest text written here, the parent rewrite, checked
    // before any change.
    if (m_strDoc.size() + strElement.size() * 2 + strName.size() > 0xFFFFFFFFu ||
        nElementTag > ElementRecord::kStartTagMax)
        return false;
    const std::uint32_t iParent = m_iPosParent;
    const std::uint32_t iAfter = m_iPos;
    // A cursor left on an element removed by index has nowhere to add.
    if ((iParent && !IsLiveElement(iParent)) || (iAfter && !IsLiveElement(iAfter)))
        return false;
    std::uint32_t nDepth = 0;
    if (iParent)
        nDepth = std::min(index[iParent].Depth() + 1, ElementRecord::kDepthMask);

    std::size_t nInsert;
    std::size_t nElementStart;
    bool bRewriteParent = false;
    std::size_t nParentNameLength = 0;
    std::string strText;
    if (iAfter) {
        const ElementRecord& cur = index[iAfter];
        // After the current element: past a following blank run, but never past the parent's
        // content end, so the new element stays inside the parent.
        nInsert = std::min(SkipBlankRun(m_strDoc, cur.nStart + cur.nLength), ContentEnd(iParent));
        nElementStart = nInsert;
        strText = strElement;
    } else if (!iParent) {
        // With no current element and no parent, the element is appended at the end of the text at
        // top level.
        nInsert = nElementStart = m_strDoc.size();
        strText = strElement;
    } else {
        const ElementRecord& parent = index[iParent];
        std::uint32_t nStartTag = parent.StartTagLength();
        bool bShort = !(parent.nFlags & ElementRecord::kUnended) && parent.EndTagLength() == 0 &&
                      nStartTag >= 2 && m_strDoc[parent.nStart + nStartTag - 2] == '/';
        if (bShort) {
            // "<P .../>" becomes "<P ...>", a line end, the child, and "</P>".
            nParentNameLength = NameLength(m_strDoc, parent.nStart);
            if (nParentNameLength + 3 > ElementRecord::kEndTagMax)
                return false;
            bRewriteParent = true;
            // nInsert is the '/' of "/>". It is replaced, and the old '>' then closes the new end
            // tag. Example: "<P/>" with child C becomes "<P>\r\n<C/>\r\n</P>".
            nInsert = parent.nStart + nStartTag - 2;
            strText = ">\r\n";
            strText += strElement;
            strText += "</";
            strText.append(m_strDoc, parent.nStart + 1, nParentNameLength);
            // The child starts after ">\r\n".
            nElementStart = nInsert + 3;
        } else {
            nInsert = parent.nStart + parent.nLength - parent.EndTagLength();
            // An empty "<P></P>" gets a line end first, giving "<P>\r\n<N/>\r\n</P>".
            if (parent.EndTagLength() && parent.nLength == nStartTag + parent.EndTagLength())
                strText = "\r\n";
            nElementStart = nInsert + strText.size();
            strText += strElement;
        }
    }

    std::uint32_t iNew = NewRecord();
    ElementRecord& rec = index[iNew];
    rec.nStart = static_cast<std::uint32_t>(nElementStart);
    rec.nLength = nElementTag;
    rec.nTagLengths = nElementTag;
    rec.nFlags = nDepth;
    rec.iParent = iParent;
    rec.iFirstChild = 0;
    rec.iNext = 0;
    ElementRecord& parent = index[iParent];
    if (iAfter) {
        ElementRecord& cur = index[iAfter];
        // The new record is spliced in after the current element. If that element was the last
        // child, the first child's iPrev, which holds the last child, moves to the new one.
        rec.iPrev = iAfter;
        rec.iNext = cur.iNext;
        if (cur.iNext)
            index[cur.iNext].iPrev = iNew;
        else
            index[parent.iFirstChild].iPrev = iNew;
        cur.iNext = iNew;
    } else if (!parent.iFirstChild) {
        parent.iFirstChild = iNew;
        rec.nFlags |= ElementRecord::kFirstChild;
        // An only child's iPrev points to itself.
        rec.iPrev = iNew;
    } else {
        ElementRecord& first = index[parent.iFirstChild];
        // Otherwise the new record becomes the last child, taking the tail from the first child's
        // iPrev.
        rec.iPrev = first.iPrev;
        index[first.iPrev].iNext = iNew;
        first.iPrev = iNew;
    }

    if (bRewriteParent) {
        ReplaceText(nInsert, 1, strText);
        std::int64_t nDelta = static_cast<std::int64_t>(strText.size()) - 1;
        // The start tag loses its '/'. The end tag is "</" + name + ">", and its length is stored
        // from bit 22 of nTagLengths.
        std::uint32_t nStartTag = parent.StartTagLength() - 1;
        std::uint32_t nEndTag = static_cast<std::uint32_t>(nParentNameLength + 3);
        parent.nTagLengths = nStartTag | nEndTag << 22;
        parent.nLength = static_cast<std::uint32_t>(parent.nLength + nDelta);
        // The parent's later siblings and ancestors move; its new child already has its final
        // start.
        ShiftFollowing(iParent, nDelta, false);
    } else {
        ReplaceText(nInsert, 0, strText);
        // The new record's start and length are already final, so only later siblings and
        // ancestors move.
        ShiftFollowing(iNew, static_cast<std::int64_t>(strText.size()), false);
    }
    m_iPos = iNew;
    m_iPosChild = 0;
    m_nNodeType = 1;
    return true;
}

bool CXmlDoc::RemoveElement()
{
    if (!m_iPos)
        return false;
    // The cursor falls back to the previous sibling. When the first child was removed it falls
    // back to 0, before the first child, so FindElement continues with what followed.
    m_iPos = RemoveElementAt(m_iPos);
    m_iPosChild = 0;
    m_nNodeType = m_iPos ? 1 : 0;
    return true;
}

std::uint32_t CXmlDoc::RemoveElementAt(std::uint32_t iPos)
{
    if (!IsLiveElement(iPos))
        return 0;
    ElementIndex& index = *m_pIndex;
    ElementRecord& rec = index[iPos];
    // The cut takes the element plus a following blank run up to the next tag, but stops at the
    // parent's content end.
    std::size_t nEnd = std::min(SkipBlankRun(m_strDoc, rec.nStart + rec.nLength), ContentEnd(rec.iParent));
    std::size_t nCut = nEnd - rec.nStart;
    // Read before the links change, because a first child's iPrev is the last child, not a
    // predecessor.
    std::uint32_t iPrevSibling = (rec.nFlags & ElementRecord::kFirstChild) ? 0 : rec.iPrev;

    m_strDoc.erase(rec.nStart, nCut);
    ++m_nTextVersion;
    // Offsets shift while the element is still linked, so its following siblings move with the
    // rest.
    ShiftFollowing(iPos, -static_cast<std::int64_t>(nCut), false);

    ElementRecord& parent = index[rec.iParent];
    // A removed first child hands the first-child flag and the tail pointer in iPrev to its next
    // sibling.
    if (parent.iFirstChild == iPos) {
        parent.iFirstChild = rec.iNext;
        if (rec.iNext) {
            index[rec.iNext].nFlags |= ElementRecord::kFirstChild;
            index[rec.iNext].iPrev = rec.iPrev;
        }
    } else {
        // Otherwise the predecessor skips over it. If it was the last child, the tail pointer
        // moves back.
        index[rec.iPrev].iNext = rec.iNext;
        if (rec.iNext)
            index[rec.iNext].iPrev = rec.iPrev;
        else
            index[parent.iFirstChild].iPrev = rec.iPrev;
    }

    // Released records are chained through their previous field and not reused before
    // the next parse.
    std::uint32_t i = iPos;
    // Walks the subtree in preorder, as ShiftFollowing does, so every descendant is marked
    // released too. m_iPosDeleted ends on the last record visited.
    for (;;) {
        ElementRecord& r = index[i];
        r.nFlags |= ElementRecord::kReleased;
        r.iPrev = m_iPosDeleted;
        m_iPosDeleted = i;
        if (r.iFirstChild) {
            i = r.iFirstChild;
            continue;
        }
        while (i != iPos && !index[i].iNext)
            i = index[i].iParent;
        if (i == iPos)
            break;
        i = index[i].iNext;
    }
    // Returns 0 when the removed element was a first child.
    return iPrevSibling;
}
