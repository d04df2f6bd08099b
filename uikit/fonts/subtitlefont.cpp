/*
 * Reads, writes and lets the learner choose one font record: seven keys in one settings section,
 * mapped to a LogFont and a colour. ChooseFontRecord reads through ReadFontRecord, opens the font
 * dialog and writes a confirmed choice through WriteFontRecord. After a confirm, the file and the
 * caller's values hold the same choice.
 */
#include "uikit/fonts/subtitlefont.h"

#include "platform/commondialogs.h"
#include "platform/profile.h"
#include "platform/strutil.h"

#include <cstdlib>

namespace {

// The face name as a buffer of 100 characters reads it, then as much of it as the
// font description holds, never half a double-byte character.
std::string ReadFaceName(const std::string& strIniPath, const std::string& strSection, const std::string& strDefault)
{
    const std::string strRead = GetPrivateProfileString(strSection, "FaceName", strDefault, 100, strIniPath);
    std::size_t nKeep = 0;
    while (nKeep < strRead.size()) {
        const std::size_t nNext = nKeep + str::CharLength(strRead, nKeep);
        // With the 31-byte limit, a name of 30 single-byte characters followed by a double-byte
        // one stops at 30, since 30 + 2 = 32 exceeds it.
        if (nNext > static_cast<std::size_t>(kMaxFaceNameBytes))
            break;
        nKeep = nNext;
    }
    return strRead.substr(0, nKeep);
}

}  // namespace

void ReadFontRecord(const std::string& strIniPath, const std::string& strSection, const FontRecordDefaults& defaults,
                    LogFont& lf, COLORREF& color)
{
    lf.lfFaceName = ReadFaceName(strIniPath, strSection, defaults.strFaceName);
    lf.lfHeight = GetPrivateProfileInt(strSection, "Height", defaults.nHeight, strIniPath);
    lf.lfWeight = GetPrivateProfileInt(strSection, "Weight", defaults.nWeight, strIniPath);
    lf.lfItalic = static_cast<BYTE>(GetPrivateProfileInt(strSection, "Italic", 0, strIniPath));
    lf.lfUnderline = static_cast<BYTE>(GetPrivateProfileInt(strSection, "Underline", 0, strIniPath));
    lf.lfStrikeOut = static_cast<BYTE>(GetPrivateProfileInt(strSection, "StrikeOut", 0, strIniPath));
    color = static_cast<COLORREF>(GetPrivateProfileInt(strSection, "Color", static_cast<int>(defaults.color), strIniPath));
}

void WriteFontRecord(const std::string& strIniPath, const std::string& strSection, const LogFont& lf, COLORREF color)
{
    WritePrivateProfileString(strSection, "FaceName", lf.lfFaceName, strIniPath);
    // A negative height, e.g. -16, is written as 16, so the record reads back positive.
    WritePrivateProfileString(strSection, "Height", str::Format("%d", std::abs(lf.lfHeight)), strIniPath);
    WritePrivateProfileString(strSection, "Weight", str::Format("%d", lf.lfWeight), strIniPath);
    WritePrivateProfileString(strSection, "Italic", str::Format("%d", lf.lfItalic), strIniPath);
    WritePrivateProfileString(strSection, "Underline", str::Format("%d", lf.lfUnderline), strIniPath);
    WritePrivateProfileString(strSection, "StrikeOut", str::Format("%d", lf.lfStrikeOut), strIniPath);
    WritePrivateProfileString(strSection, "Color", str::Format("%d", static_cast<int>(color)), strIniPath);
}

bool ChooseFontRecord(QWidget* pOwner, const std::string& strIniPath, const std::string& strSection,
                      const FontRecordDefaults& defaults, LogFont& lf, COLORREF& color)
{
    // Reading into a copy keeps the caller's fields that the record does not hold, and leaves lf
    // and color untouched on cancel.
    LogFont read = lf;
    COLORREF readColor = 0;
    ReadFontRecord(strIniPath, strSection, defaults, read, readColor);
    const std::optional<FontChoice> choice = ChooseFontWithColor(pOwner, read, readColor);
    if (!choice)
        return false;
    // The choice is saved before it is handed back to the caller.
    WriteFontRecord(strIniPath, strSection, choice->font, choice->color);
    lf = choice->font;
    color = choice->color;
    return true;
}
