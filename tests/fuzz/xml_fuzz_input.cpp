#include "xml_fuzz_input.h"

#include "common/xml/xmldoc.h"
#include "platform/fileio.h"

#include <string>
#include <string_view>

namespace {

// The next element in document order, 0 after the last.
std::uint32_t NextInOrder(const CXmlDoc& doc, std::uint32_t i)
{
    if (doc.GetRecord(i).iFirstChild)
        return doc.GetRecord(i).iFirstChild;
    while (i && !doc.GetRecord(i).iNext)
        i = doc.GetRecord(i).iParent;
    return i ? doc.GetRecord(i).iNext : 0;
}

// Every linked record lies inside the text and inside its parent, after its previous
// sibling, starts at a "<", and the links agree with each other.
std::string CheckIndex(const CXmlDoc& doc)
{
    const std::string& text = doc.GetDoc();
    if (doc.GetRecord(0).nLength != text.size())
        return "document length";
    std::size_t nVisited = 0;
    for (std::uint32_t i = doc.GetRecord(0).iFirstChild; i; i = NextInOrder(doc, i)) {
        if (++nVisited > doc.GetRecordCount())
            return "cycle in the links";
        ElementRecord rec = doc.GetRecord(i);
        ElementRecord parent = doc.GetRecord(rec.iParent);
        if (rec.nFlags & ElementRecord::kReleased)
            return "released record linked";
        if (std::size_t(rec.nStart) + rec.nLength > text.size() || text[rec.nStart] != '<')
            return "record outside the text at " + std::to_string(rec.nStart);
        if (rec.StartTagLength() > rec.nLength)
            return "start tag longer than element";
        if (rec.iParent && (rec.nStart < parent.nStart || rec.nStart + rec.nLength > parent.nStart + parent.nLength))
            return "child outside parent";
        bool bFirst = rec.nFlags & ElementRecord::kFirstChild;
        if (bFirst != (parent.iFirstChild == i))
            return "first-child flag";
        if (!bFirst) {
            ElementRecord prev = doc.GetRecord(rec.iPrev);
            if (prev.iNext != i || prev.nStart + prev.nLength > rec.nStart)
                return "sibling order";
        }
    }
    return {};
}

// The patched index must be the one a fresh parse of the text gives.
std::string CheckAgainstReparse(const CXmlDoc& edited)
{
    CXmlDoc fresh(edited.GetDoc());
    std::uint32_t a = edited.GetRecord(0).iFirstChild;
    std::uint32_t b = fresh.GetRecord(0).iFirstChild;
    while (a && b) {
        ElementRecord ra = edited.GetRecord(a);
        ElementRecord rb = fresh.GetRecord(b);
        if (ra.nStart != rb.nStart || ra.nLength != rb.nLength || ra.nTagLengths != rb.nTagLengths ||
            ra.Depth() != rb.Depth())
            return "index differs from a parse of the text at " + std::to_string(ra.nStart);
        a = NextInOrder(edited, a);
        b = NextInOrder(fresh, b);
    }
    return a || b ? "element count differs from a parse of the text" : "";
}

// Walks every element with the cursor, reading attributes; no recursion.
void Walk(CXmlDoc& doc)
{
    int nDepth = 0;
    for (;;) {
        if (doc.FindElement()) {
            (void)doc.GetAttribute("a");
            (void)doc.GetAttribute("E");
            if (doc.EnterElement())
                ++nDepth;
            continue;
        }
        if (nDepth == 0 || !doc.LeaveElement())
            break;
        --nDepth;
    }
}

// Byte-driven edits of the parsed input: the index must stay sound.
std::string EditParsed(CXmlDoc& doc, std::string_view ops)
{
    doc.ParseDocument();
    for (unsigned char c : ops) {
        switch (c % 8) {
        case 0: doc.FindElement(); break;
        case 1: doc.EnterElement(); break;
        case 2: doc.LeaveElement(); break;
        case 3: doc.AddElement("N"); break;
        case 4: doc.SetAttribute("a", std::string(c % 5, static_cast<char>(c))); break;
        case 5: doc.RemoveElement(); break;
        case 6: doc.SetIntAttribute("E", c); break;
        default: doc.RemoveElementAt(c % (doc.GetRecordCount() + 1)); break;
        }
    }
    return CheckIndex(doc);
}

// A document written only through the editing calls, as the program writes its
// files: its index must equal a parse of its text, and it must read back the same.
std::string BuildDocument(std::string_view ops, CXmlDoc& doc)
{
    static const char* const kNames[] = {"Info", "Lesson", "I", "W", "3d"};
    std::size_t i = 0;
    while (i < ops.size()) {
        unsigned char c = static_cast<unsigned char>(ops[i++]);
        switch (c % 7) {
        case 0: doc.FindElement(c & 0x80 ? kNames[(c >> 3) % 5] : ""); break;
        case 1: doc.EnterElement(); break;
        case 2: doc.LeaveElement(); break;
        case 3:
        case 4: doc.AddElement(kNames[(c >> 3) % 5]); break;
        case 5: {
            // Values in the program's own text: printable ASCII (markup signs included)
            // and GBK characters.
            std::size_t n = std::min<std::size_t>(c >> 4, ops.size() - i);
            std::string value;
            for (unsigned char v : ops.substr(i, n)) {
                if (v >= 0xF0)
                    value += "词";
                else
                    value += static_cast<char>(' ' + v % 95);
            }
            doc.SetAttribute(c & 8 ? "E" : "C", value);
            i += n;
            break;
        }
        default: doc.RemoveElement(); break;
        }
    }
    std::string strError = CheckIndex(doc);
    return strError.empty() ? CheckAgainstReparse(doc) : strError;
}

} // namespace

std::string FuzzXmlInput(const std::uint8_t* pData, std::size_t nSize, const std::string& strFolder, bool bFiles)
{
    std::string_view input(reinterpret_cast<const char*>(pData), nSize);
    CXmlDoc doc;
    doc.SetDoc(input);
    if (std::string strError = CheckIndex(doc); !strError.empty())
        return "parse: " + strError;
    Walk(doc);
    std::string_view ops = input.substr(0, std::min<std::size_t>(input.size(), 64));
    if (std::string strError = EditParsed(doc, ops); !strError.empty())
        return "edit: " + strError;

    CXmlDoc built;
    if (std::string strError = BuildDocument(input, built); !strError.empty())
        return "build: " + strError;

    if (bFiles) {
        // Files with the input's bytes, after each kind of byte-order mark.
        static const std::string_view kPrefixes[] = {"", "\xef\xbb\xbf", "\xff\xfe", "\xfe\xff"};
        std::string strPath = strFolder + "fuzz.xml";
        std::string strBytes = std::string(kPrefixes[nSize % 4]) + std::string(input);
        if (!WriteFileAtomic(strPath, strBytes))
            return "cannot write " + strPath;
        doc.Load(strPath);
        if (std::string strError = CheckIndex(doc); !strError.empty())
            return "load: " + strError;

        // What the program writes it reads back unchanged.
        if (!built.Save(strPath))
            return "save of built document failed";
        CXmlDoc back;
        back.Load(strPath);
        if (back.GetDoc() != built.GetDoc())
            return "built document changed on the way through a file";
    }
    return {};
}
