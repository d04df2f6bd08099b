#include "modules/film/panes/keylinefile.h"

#include "common/xml/xmldoc.h"
#include "platform/fileio.h"
#include "platform/strutil.h"

#include <cstdint>
#include <cstdlib>

namespace {

// FNV-1a over the folder's bytes: stable across runs and machines, so a film keeps
// finding its marks.
std::uint32_t FolderDigest(std::string_view folder)
{
    std::uint32_t h = 2166136261u;
    for (unsigned char c : folder) {
        h ^= c == '\\' ? '/' : c;
        h *= 16777619u;
    }
    return h;
}

std::string ElementName(int nNumber)
{
    return str::Format("Index%d", nNumber);
}

}  // namespace

std::string KeyLinePath(const std::string& strAppFolder, const std::string& strSubtitlePath)
{
    // '/' and '\\' are never trail bytes that end a name here: a '\\' trail byte
    // follows a lead byte, which a separator never does.
    std::size_t nSlash = std::string::npos;
    for (std::size_t i = 0; i < strSubtitlePath.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(strSubtitlePath[i]);
        if (c >= 0x81 && c <= 0xFE && i + 1 < strSubtitlePath.size()) {
            ++i;
            continue;
        }
        if (c == '/' || c == '\\')
            nSlash = i;
    }
    const std::string strFolder = nSlash == std::string::npos ? std::string() : strSubtitlePath.substr(0, nSlash);
    std::string strName = nSlash == std::string::npos ? strSubtitlePath : strSubtitlePath.substr(nSlash + 1);
    const std::size_t nDot = strName.rfind('.');
    if (nDot != std::string::npos)
        strName.erase(nDot);
    return strAppFolder + "Report/Media/" + strName + str::Format("_%08x.xml", FolderDigest(strFolder));
}

void ReadKeyLines(const std::string& strPath, LyricLineMap& lines)
{
    if (lines.empty())
        return;
    if (!FileExists(strPath)) {
        WriteKeyLines(strPath, lines);
        return;
    }
    CXmlDoc doc;
    doc.Load(strPath);
    for (auto& [nStart, line] : lines)
        if (doc.FindElement(ElementName(line.nNumber)))
            line.nData = std::atoi(doc.GetAttribute("V").c_str());
}

bool WriteKeyLines(const std::string& strPath, const LyricLineMap& lines)
{
    // Written as one text: a long film has thousands of lines, and the text is what
    // the document class would make of them one element at a time.
    std::string strDoc;
    strDoc.reserve(lines.size() * 24);
    for (const auto& [nStart, line] : lines)
        strDoc += "<" + ElementName(line.nNumber) + (line.nData ? " V=\"1\"/>\r\n" : " V=\"0\"/>\r\n");
    const std::size_t nSlash = strPath.rfind('/');
    if (nSlash != std::string::npos)
        CreateFolders(strPath.substr(0, nSlash));
    std::string strResult;
    return CXmlDoc::Save(strPath, strDoc, strResult, 0);
}

bool WriteKeyLine(const std::string& strPath, int nNumber, bool bKey)
{
    CXmlDoc doc;
    doc.Load(strPath);
    if (!doc.FindElement(ElementName(nNumber)) && !doc.AddElement(ElementName(nNumber)))
        return false;
    doc.SetAttribute("V", bKey ? "1" : "0");
    const std::size_t nSlash = strPath.rfind('/');
    if (nSlash != std::string::npos)
        CreateFolders(strPath.substr(0, nSlash));
    return doc.Save(strPath);
}
