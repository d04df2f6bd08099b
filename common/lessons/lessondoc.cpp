#include "common/lessons/lessondoc_p.h"

#include "common/xml/xmldoc.h"

#include <cstdint>
#include <string>

namespace {

// Whether the top-level element at iPos is one that FindElement(strName) stops at:
// its name token equals the name, or continues after it with "=", "[" or "]".
bool NameMatches(const CXmlDoc& doc, std::uint32_t iPos, std::string_view strName)
{
    const std::string_view text = doc.GetDoc();
    std::size_t q = doc.GetRecord(iPos).nStart + 1;
    const std::size_t nNameStart = q;
    // Trail bytes of GBK are 0x40 and above, so none of these delimiters is one.
    while (q < text.size() && std::string_view(" \t\r\n/>").find(text[q]) == std::string_view::npos)
        ++q;
    const std::string_view token = text.substr(nNameStart, q - nNameStart);
    if (!token.starts_with(strName))
        return false;
    return token.size() == strName.size() || std::string_view("=[]").find(token[strName.size()]) != std::string_view::npos;
}

std::uint32_t FirstMatch(const CXmlDoc& doc, std::string_view strName)
{
    std::uint32_t i = doc.GetRecord(0).iFirstChild;
    if (strName.empty())
        return i;
    for (; i; i = doc.GetRecord(i).iNext)
        if (NameMatches(doc, i, strName))
            return i;
    return 0;
}

} // namespace

namespace lessondoc {

bool ReadDocument(std::string_view strPath, CXmlDoc& doc)
{
    std::string strText;
    std::string strResult;
    int nDocFlags = 0;
    if (!CXmlDoc::ReadTextFile(strPath, strText, strResult, nDocFlags)) {
        doc.SetDoc();
        return false;
    }
    doc.SetDoc(strText);
    doc.SetDocFlags(nDocFlags);
    return true;
}

bool FindTopLevel(CXmlDoc& doc, std::string_view strName)
{
    // Lesson element names are scrambled capitals; a name with a delimiter of the
    // cursor's name syntax is no lesson's name.
    if (strName.find_first_of(" =/[]") != std::string_view::npos)
        return false;
    while (doc.LeaveElement()) {
    }
    const std::uint32_t iTarget = FirstMatch(doc, strName);
    if (!iTarget)
        return false;
    const std::uint32_t iCurrent = doc.GetCurrentPos();
    if (iCurrent && doc.GetRecord(iCurrent).nStart >= doc.GetRecord(iTarget).nStart) {
        // Behind the cursor: a fresh parse puts the cursor back before the first element.
        const std::string strText = doc.GetDoc();
        doc.SetDoc(strText);
    }
    return doc.FindElement(strName);
}

std::vector<std::string> ReadStoredLessonNames(CXmlDoc& doc)
{
    std::vector<std::string> names;
    if (!FindTopLevel(doc, "Lesson"))
        return names;
    doc.EnterElement();
    while (doc.FindElement("I"))
        names.push_back(doc.GetAttribute("N"));
    return names;
}

} // namespace lessondoc
