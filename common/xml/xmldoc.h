#pragma once

// The XML document class through which every XML file of Korvane is read and
// written. The document is one GBK string, exactly as it will be written; a parse
// indexes its elements by offsets into that string (nothing is copied), a cursor
// walks the index one level at a time, and edits change the string in place while
// patching the index.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One element of the index. Offsets and lengths count bytes of the document text.
struct ElementRecord {
    std::uint32_t nStart = 0;       // offset of the "<" of the start tag
    std::uint32_t nLength = 0;      // start tag through end tag (start tag alone when self-closing)
    std::uint32_t nTagLengths = 0;  // bits 0-21 start-tag length, bits 22-31 end-tag length
    std::uint32_t nFlags = 0;       // bits 0-15 depth; see the flag constants below
    std::uint32_t iParent = 0;      // 0 for a top-level element
    std::uint32_t iFirstChild = 0;
    std::uint32_t iNext = 0;
    std::uint32_t iPrev = 0;        // the first child's field holds the last child

    static constexpr std::uint32_t kDepthMask = 0xFFFF;
    static constexpr std::uint32_t kReleased = 1u << 17;
    static constexpr std::uint32_t kFirstChild = 1u << 19;
    static constexpr std::uint32_t kUnended = 1u << 20;
    static constexpr std::uint32_t kDocHasUnended = 1u << 23;  // record 0 only

    static constexpr std::uint32_t kStartTagMax = (1u << 22) - 1;
    static constexpr std::uint32_t kEndTagMax = (1u << 10) - 1;

    std::uint32_t StartTagLength() const { return nTagLengths & kStartTagMax; }
    std::uint32_t EndTagLength() const { return nTagLengths >> 22; }
    std::uint32_t Depth() const { return nFlags & kDepthMask; }
};

class ElementIndex;
namespace xmldoc {
struct AttrEntry;
}

// Windows code page of an encoding name: 0 for the empty name (the in-memory code
// page, GBK), a known name's number, 65005 for a name beginning with "UTF-32" in
// capitals, -1 for a name that is not recognised. Letter case of the name is ignored.
int GetEncodingCodePage(std::string_view strEncoding);
// True only when both names are recognised and name different code pages.
bool EncodingsDiffer(std::string_view strEncoding1, std::string_view strEncoding2);
// The encoding an XML declaration or an HTML meta element names, or empty.
std::string GetDeclaredEncoding(std::string_view strText);
// The UTF-8 test of files without BOM or declaration; counts the multi-byte
// sequences accepted when pnMultiByte is given.
bool IsUtf8Text(const char* pText, std::size_t nLength, int* pnMultiByte = nullptr);

class CXmlDoc {
public:
    // Document flags: the byte-order mark of the file last loaded, written back on save.
    static constexpr int kBomUtf16Le = 0x1;
    static constexpr int kBomUtf8 = 0x4;
    static constexpr int kBomUtf16Be = 0x80;
    // UTF-32 files of other programs, so that saving keeps their encoding and BOM.
    static constexpr int kBomUtf32Le = 0x10000;
    static constexpr int kBomUtf32Be = 0x20000;

    CXmlDoc();
    // Takes the text and parses it (used for the diagnostics text).
    explicit CXmlDoc(std::string_view strText);
    ~CXmlDoc();
    CXmlDoc(const CXmlDoc&) = delete;
    CXmlDoc& operator=(const CXmlDoc&) = delete;

    // Indexes the current text; true when it is well-formed: no unended element and
    // exactly one top-level element.
    bool ParseDocument();
    // Replaces the text (none: empties it and releases the index), clears the result
    // text and parses.
    bool SetDoc();
    bool SetDoc(std::string_view strText);

    // The text in GBK, exactly as it will be written.
    const std::string& GetDoc() const { return m_strDoc; }
    // Diagnostics of the last load, parse or save, as XML.
    const std::string& GetResult() const { return m_strResult; }
    int GetDocFlags() const { return m_nDocFlags; }
    void SetDocFlags(int nDocFlags) { m_nDocFlags = nDocFlags; }

    // Cursor. Positions are element indexes; 0 is the document (parent) or "before
    // the first child" (current).
    bool FindElement(std::string_view strName = {});
    bool EnterElement();
    bool LeaveElement();
    std::uint32_t GetParentPos() const { return m_iPosParent; }
    std::uint32_t GetCurrentPos() const { return m_iPos; }
    std::uint32_t GetChildPos() const { return m_iPosChild; }

    // Attributes of the current element. Values are GBK; references are decoded on
    // reading and the five XML characters escaped on writing.
    std::string GetAttribute(std::string_view strName) const;
    // The text between the current element's tags, references decoded (a CDATA
    // section is given as it stands); empty for a self-closing element.
    std::string GetData() const;
    bool SetAttribute(std::uint32_t iPos, std::string_view strName, std::string_view strValue);
    bool SetAttribute(std::string_view strName, std::string_view strValue)
    {
        return SetAttribute(m_iPos, strName, strValue);
    }
    bool SetIntAttribute(std::string_view strName, int nValue);

    // Editing: "<name/>" and a line end after the current element (or at the end of
    // the parent's children); removal of the current element or of any element.
    bool AddElement(std::string_view strName);
    bool RemoveElement();
    // Returns the previous sibling of the removed element, 0 when there was none.
    std::uint32_t RemoveElementAt(std::uint32_t iPos);

    // Files. Paths are GBK. Load returns false when the file cannot be read, else the
    // well-formed verdict of the parse.
    bool Load(std::string_view strPath);
    bool Save(std::string_view strPath);
    bool SaveChecked(std::string_view strPath);
    // Reads and decodes a file into strDoc (GBK) without parsing; strResult is replaced
    // by the file events and nDocFlags gets the byte-order mark found. False when the
    // file could not be opened or read.
    static bool ReadTextFile(std::string_view strPath, std::string& strDoc, std::string& strResult,
                             int& nDocFlags);
    // Encodes strDoc as its BOM flags or its declaration say (UTF-8 by default) and
    // writes the file whole, replacing the old one only once all is written; strResult
    // is replaced by the file events. False when it could not be written.
    static bool Save(std::string_view strPath, const std::string& strDoc, std::string& strResult,
                     int nDocFlags);

    // The index as built by the last parse and patched by edits (for diagnosis and
    // tests): records 0 (the document) to GetRecordCount() - 1.
    ElementRecord GetRecord(std::uint32_t iPos) const;
    std::uint32_t GetRecordCount() const { return m_iPosFree; }

private:
    bool IsLiveElement(std::uint32_t iPos) const;
    // Where the content of an element (or of the document, for 0) ends: its end tag.
    std::size_t ContentEnd(std::uint32_t iPos) const;
    std::uint32_t NewRecord();
    // Replaces bytes of the text, growing its buffer by half again when it must grow.
    void ReplaceText(std::size_t nOffset, std::size_t nRemove, std::string_view strInsert);
    // Moves every element after iPos (and its children, when asked) by nDelta and
    // resizes the elements that enclose it.
    void ShiftFollowing(std::uint32_t iPos, std::int64_t nDelta, bool bChildren);

    std::string m_strDoc;
    std::string m_strResult;
    std::uint32_t m_iPosParent = 0;
    std::uint32_t m_iPos = 0;
    std::uint32_t m_iPosChild = 0;
    std::uint32_t m_iPosFree = 1;
    std::uint32_t m_iPosDeleted = 0;
    int m_nNodeType = 0;  // 1 while a current element is set
    // Kept for nodes other than elements, which this program never visits: always 0.
    int m_nNodeOffset = 0;
    int m_nNodeLength = 0;
    int m_nDocFlags = 0;
    std::unique_ptr<ElementIndex> m_pIndex;
    // Counts the changes of the text (parses and edits), so that what was read from it
    // can be kept until it changes.
    std::uint64_t m_nTextVersion = 0;
    // The attributes of the start tag read last, found in one pass: readers ask for
    // several attributes of each element in turn. Kept for that element and that
    // version of the text.
    mutable std::uint32_t m_iAttrPos = 0;
    mutable std::uint64_t m_nAttrVersion = 0;
    mutable std::uint32_t m_nAttrTagStart = 0;
    mutable std::vector<xmldoc::AttrEntry> m_attrEntries;
};
