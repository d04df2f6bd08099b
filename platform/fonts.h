#pragma once

// Fonts by the names and sizes the program was written with. Windows face names map
// to the installed fonts that stand in for them; sizes follow LOGFONT rules.

#include <QFont>

#include <string>

#include "platform/types.h"

// The installed family for a Windows face name (GBK), e.g. "宋体" -> "Noto Serif CJK SC";
// other names pass through unchanged.
QString MapFontFamily(const std::string& strFace);

// Registers the face-name substitutions with Qt, so that a QFont made with a Windows
// face name finds its stand-in too. Safe to call more than once.
void InstallFontSubstitutions();

// The fields of a LOGFONT that the program uses.
struct LogFont {
    LONG lfHeight = 0;       // < 0: character height in pixels; > 0: cell height; 0: default
    LONG lfWeight = 0;       // 100..900; 0 = normal
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    std::string lfFaceName;  // GBK
};

inline constexpr LONG FW_DONTCARE = 0;
inline constexpr LONG FW_NORMAL = 400;
inline constexpr LONG FW_BOLD = 700;

QFont MakeFont(const LogFont& lf);
QFont MakeFont(const std::string& strFace, LONG nHeight, LONG nWeight = FW_NORMAL, bool bItalic = false,
               bool bUnderline = false);
// The LOGFONT of a font (negative height = its pixel size), for fonts chosen by the user.
LogFont ToLogFont(const QFont& font);
// The pixel height of a point size on a 96-DPI display, as templates and
// point-size font helpers compute it.
int PointsToPixels(int nPoints);
