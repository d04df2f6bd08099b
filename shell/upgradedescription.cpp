#include "shell/upgradedescription.h"

#include "common/xml/xmldoc.h"
#include "platform/fileio.h"
#include "platform/gbk.h"

namespace {

constexpr const char* kMalformed = "升级信息不完整或格式不对，本次检查没有更新任何文件。";

bool IsHex(std::string_view text, std::size_t nLength)
{
    if (text.size() != nLength)
        return false;
    for (char c : text) {
        const bool digit = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!digit)
            return false;
    }
    return true;
}

}  // namespace

std::string CUpgradeDescription::Parse(std::string_view bytes)
{
    m_version.reset();
    m_lowest.reset();
    m_updaterVersion.reset();
    m_package = {};

    // The file holds two top-level elements; wrapped in one root, a well-formed
    // verdict also tells that nothing was cut off.
    const std::string text = "<Description>" + Utf8ToGbk(bytes) + "</Description>";
    // Positioned inside the named top-level element; the two may come in any order.
    auto enter = [&text](CXmlDoc& doc, std::string_view name) {
        return doc.SetDoc(text) && doc.FindElement("Description") && doc.EnterElement() && doc.FindElement(name) &&
               doc.EnterElement();
    };
    CXmlDoc doc;
    if (!doc.SetDoc(text))
        return kMalformed;
    if (!enter(doc, "Korvane") || !doc.FindElement("Version"))
        return kMalformed;
    m_version = CUpgradeVersion::Parse(doc.GetAttribute("V"));
    m_lowest = CUpgradeVersion::Parse(doc.GetAttribute("L"));
    if (!m_version || !m_lowest)
        return kMalformed;

    if (!enter(doc, "Upgrade"))
        return {};
    if (!doc.FindElement("Version"))
        return kMalformed;
    m_updaterVersion = CUpgradeVersion::Parse(doc.GetAttribute("V"));
    if (!m_updaterVersion)
        return kMalformed;
    m_package.strName = doc.GetAttribute("P");
    m_package.strDigest = doc.GetAttribute("D");
    m_package.strSignature = doc.GetAttribute("S");
    // A package without its digest and signature is never taken.
    if (!IsPlainName(m_package.strName) || !IsHex(m_package.strDigest, 64) || !IsHex(m_package.strSignature, 128))
        return "升级程序的更新包没有有效的签名，已拒绝使用。";
    return {};
}
