#pragma once

// The font records of "Font.ini": one section holds the font of one kind of text
// (subtitle or lesson, English or Chinese, per window) in seven keys: FaceName,
// Height, Weight, Italic, Underline, StrikeOut and Color. Each user reads its two
// sections with defaults of its own, lets the learner choose in the font dialog and
// writes the choice back at once.

#include "platform/fonts.h"
#include "platform/types.h"

#include <string>

class QWidget;

// What a section reads as when the file, the section or a key is missing.
struct FontRecordDefaults {
    std::string strFaceName;  // GBK
    int nHeight = 0;
    COLORREF color = 0;
    int nWeight = FW_NORMAL;
};

// The longest face name a font description holds, in bytes.
inline constexpr int kMaxFaceNameBytes = 31;

// Fills height, weight, italic, underline, strike-out and face name of `lf` (its
// other fields stay as the caller set them) and the colour.
void ReadFontRecord(const std::string& strIniPath, const std::string& strSection, const FontRecordDefaults& defaults,
                    LogFont& lf, COLORREF& color);
// Writes all seven keys; the height as its absolute value.
void WriteFontRecord(const std::string& strIniPath, const std::string& strSection, const LogFont& lf, COLORREF color);

// Reads the record into `lf` and `color`, opens the font dialog on them and, when the
// learner confirms, writes the choice back and returns true with `lf` and `color`
// holding it. On cancel nothing changes and the result is false.
bool ChooseFontRecord(QWidget* pOwner, const std::string& strIniPath, const std::string& strSection,
                      const FontRecordDefaults& defaults, LogFont& lf, COLORREF& color);
