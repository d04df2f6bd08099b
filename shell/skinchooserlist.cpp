/*
 * Reads the Skin elements of an XML file into SkinInfo values keyed by folder. It renders them as
 * an HTML table, four previews to a row. A positioned div marks the current skin. WriteSkinChoice
 * stores a chosen skin's colours, as decimal numbers, and its folder in Skin.ini. It also writes
 * the section name to the sections that share it. The chooser dialog calls BuildSkinTable to fill
 * its page and WriteSkinChoice when a skin is picked.
 */
#include "shell/skinchooserlist.h"

#include "common/text/scrambler.h"
#include "common/xml/xmldoc.h"
#include "platform/fileio.h"
#include "platform/gbk.h"
#include "platform/profile.h"
#include "platform/strutil.h"
#include "uikit/html/htmltext.h"

#include <QString>
#include <QUrl>

#include <algorithm>
#include <charconv>

namespace {

// "SkinPath" is read into a buffer of 50 characters.
constexpr std::size_t kMaxSkinFolder = 49;
// Each cell is 105 pixels wide and 81 high in the highlight arithmetic of BuildSkinTable.
constexpr int kColumns = 4;

// Program titles whose skin choice the download programs follow: the first makes both
// follow, the second Pagevault only, the third Sonvault only.
constexpr const char* kBothFollow = "BGIGHHFVBKCPDC";
constexpr const char* kPagevaultFollows = "BGIGHHFVBKCPDCCPGGBA";
constexpr const char* kSonvaultFollows = "BGIGHHFVBKCPDCDIGIJB";

// The preview as a file URL, so that blanks and Chinese in the program's folder survive.
std::string PreviewUrl(const std::string& strAppFolder, const std::string& strFolder)
{
    const std::string path = strAppFolder + "Skin/" + strFolder + "/Skin.bmp";
    // The path is in the program's code page; it becomes Qt text first and then a percent-encoded
    // file URL.
    return QUrl::fromLocalFile(GbkToQString(path)).toString(QUrl::FullyEncoded).toStdString();
}

}  // namespace

COLORREF SkinColorFromHex(std::string_view hex)
{
    std::size_t i = 0;
    while (i < hex.size() && (hex[i] == ' ' || hex[i] == '\t'))
        ++i;
    // The leading hex digits, at most eight; none reads as black.
    std::uint32_t value = 0;
    // Only the first eight characters after the blanks reach from_chars, which stops at the first
    // non-hex character and leaves value at 0 when there is none.
    const std::string_view digits = hex.substr(std::min(i, hex.size()), 8);
    std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    // Example: "336699" gives value 0x336699 and RGB(0x33, 0x66, 0x99), which is 0x00996633. With
    // eight digits the top byte is masked away.
    return RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

bool IsUsableSkinFolder(std::string_view folder)
{
    // Both conditions must hold; a 50-character name fails the length test.
    return IsPlainName(folder) && folder.size() <= kMaxSkinFolder;
}

std::string BuildSkinTable(const std::string& strXmlPath, const std::string& strCurrent,
                           const std::string& strAppFolder, std::map<std::string, SkinInfo>& skins)
{
    // Emptied even when the file does not load, so no skin from an earlier table survives.
    skins.clear();
    CXmlDoc doc;
    doc.Load(strXmlPath);

    std::string html = "<table border=0 cellpadding=0 cellspacing=0><tr>";
    std::string highlight;
    while (doc.FindElement("Skin")) {
        SkinInfo skin;
        skin.strName = doc.GetAttribute("Name");
        skin.strFolder = doc.GetAttribute("Folder");
        // A skipped element takes no cell and no index, so the cells after it close up.
        if (!IsUsableSkinFolder(skin.strFolder))
            continue;
        skin.crTitleBK = SkinColorFromHex(doc.GetAttribute("TitleBK"));
        skin.crButtonBK = SkinColorFromHex(doc.GetAttribute("ButtonBK"));
        skin.crPageBK = SkinColorFromHex(doc.GetAttribute("PageBK"));

        // n is the map's size before this skin goes in. Example: n = 5 gives column 1, row 1, with
        // left 1*105+70 = 175 and top 1*81+12 = 93.
        const int n = static_cast<int>(skins.size());
        // When several folders match, the last one's highlight is kept.
        if (str::EqualsNoCase(skin.strFolder, strCurrent))
            highlight = str::Format("<div class=\"Select\" style=\"left:%dpx;top:%dpx;\"></div>",
                                    (n % kColumns) * 105 + 70, (n / kColumns) * 81 + 12);
        skins[skin.strFolder] = skin;

        // The "Type_" prefix is what the chooser's command handler strips to find the folder.
        const std::string link = "app:Type_" + PercentEncode(skin.strFolder);
        html += "<td class=\"subItem\">\t\t\t\t\t  <p class=\"smallPic\"><a href=\"" + link + "\"><img src=\"" +
                HtmlEscape(PreviewUrl(strAppFolder, skin.strFolder)) +
                "\" width=97 height=62 /></a></p>\t\t\t\t\t  <p class=\"name\"><a href=\"" + link + "\">" +
                HtmlEscape(skin.strName) + "</a></p>\t\t\t\t\t  </td>";
        if (skins.size() % kColumns == 0)
            html += "</tr><tr>";
    }
    // The row break just added, or the opening row of an empty table, leaves a trailing "<tr>".
    // Its four characters are cut. With no skins the result is the bare table tags.
    if (skins.size() % kColumns == 0)
        html.resize(html.size() - 4);
    html += "</table>" + highlight;
    return html;
}

BOOL WriteSkinChoice(const SkinInfo& skin, const std::string& strSkinIniPath, const std::string& strSection)
{
    // Example: 0x00996633 is written as "10053171".
    const auto decimal = [](COLORREF cr) { return std::to_string(cr); };
    BOOL bOk = WritePrivateProfileString(strSection, "TitleBK", decimal(skin.crTitleBK), strSkinIniPath);
    // With &= a failed write leaves bOk FALSE, but the writes after it are still tried.
    bOk &= WritePrivateProfileString(strSection, "ButtonBK", decimal(skin.crButtonBK), strSkinIniPath);
    bOk &= WritePrivateProfileString(strSection, "PageBK", decimal(skin.crPageBK), strSkinIniPath);
    bOk &= WritePrivateProfileString(strSection, "SkinPath", skin.strFolder, strSkinIniPath);
    bOk &= WritePrivateProfileString("SubWindow", "Skin", strSection, strSkinIniPath);
    // The titles are decoded and compared without regard to case; a match on the first title
    // writes both download sections.
    const bool bBoth = str::EqualsNoCase(strSection, DecodeText(kBothFollow, 0));
    if (bBoth || str::EqualsNoCase(strSection, DecodeText(kPagevaultFollows, 0)))
        bOk &= WritePrivateProfileString("Pagevault", "Skin", strSection, strSkinIniPath);
    if (bBoth || str::EqualsNoCase(strSection, DecodeText(kSonvaultFollows, 0)))
        bOk &= WritePrivateProfileString("Sonvault", "Skin", strSection, strSkinIniPath);
    return bOk ? TRUE : FALSE;
}
