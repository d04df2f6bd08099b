/*
 * Turns the program's Windows-style font descriptions into QFonts and back. Face names are swapped
 * for installed families through one table, used both by explicit mapping and by Qt's own
 * substitution list. LOGFONT height, weight and style fields are translated into pixel sizes and
 * QFont properties.
 */
#include "platform/fonts.h"

#include <QFontMetrics>

#include <cmath>

#include "platform/gbk.h"
#include "platform/strutil.h"

namespace {

// Pairs a GBK face name with the installed family used in its place.
struct FontSubstitution {
    const char* pszFace;    // GBK, as the program names it
    const char* pszFamily;  // installed family
};

constexpr FontSubstitution kSubstitutions[] = {
    {"宋体", "Noto Serif CJK SC"},
    {"黑体", "Noto Sans CJK SC"},
    {"微软雅黑", "Noto Sans CJK SC"},
    {"Microsoft Sans Serif", "Noto Sans CJK SC"},
    {"MS Shell Dlg", "Noto Sans CJK SC"},
    {"MS Shell Dlg 2", "Noto Sans CJK SC"},
    {"Arial", "Liberation Sans"},
};

}  // namespace

QString MapFontFamily(const std::string& strFace)
{
    // The match uses str::EqualsNoCase on the GBK name, so case differences in Latin names still
    // hit the table.
    for (const FontSubstitution& s : kSubstitutions)
        if (str::EqualsNoCase(strFace, s.pszFace))
            return QString::fromLatin1(s.pszFamily);
    return GbkToQString(strFace);
}

void InstallFontSubstitutions()
{
    // Later calls return at once, so Qt's list gets each pair only once.
    static bool bInstalled = false;
    if (bInstalled)
        return;
    bInstalled = true;
    for (const FontSubstitution& s : kSubstitutions)
        QFont::insertSubstitution(GbkToQString(s.pszFace), QString::fromLatin1(s.pszFamily));
}

int PointsToPixels(int nPoints)
{
    // MulDiv(points, 96, 72), rounded half away from zero.
    const int n = std::abs(nPoints) * 96;
    // Adding 36, half of 72, before dividing rounds to the nearest pixel. Example: 9 points gives
    // 864, and (864+36)/72 = 12, so the result is 12; -9 gives -12.
    const int px = (n + 36) / 72;
    return nPoints < 0 ? -px : px;
}

QFont MakeFont(const LogFont& lf)
{
    QFont font(MapFontFamily(lf.lfFaceName));
    // A negative height is the character height and becomes the pixel size directly.
    if (lf.lfHeight < 0) {
        font.setPixelSize(-lf.lfHeight);
    } else if (lf.lfHeight > 0) {
        // A positive height is the cell height (ascent + descent): scale the character
        // height so that the cell comes out at the asked size.
        font.setPixelSize(lf.lfHeight);
        // Example: asking for a 16-pixel cell when a 16-pixel font measures 19 sets the size to
        // round(16*16/19) = 13.
        const int nCell = QFontMetrics(font).height();
        if (nCell > 0 && nCell != lf.lfHeight)
            font.setPixelSize(std::max(1, static_cast<int>(std::lround(double(lf.lfHeight) * lf.lfHeight / nCell))));
    }
    // Zero or negative weight means normal (400). Other values are clamped to 1..1000 and passed
    // straight to QFont::Weight.
    const int nWeight = lf.lfWeight <= 0 ? FW_NORMAL : std::clamp<int>(lf.lfWeight, 1, 1000);
    font.setWeight(static_cast<QFont::Weight>(nWeight));
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);
    return font;
}

QFont MakeFont(const std::string& strFace, LONG nHeight, LONG nWeight, bool bItalic, bool bUnderline)
{
    LogFont lf;
    lf.lfFaceName = strFace;
    lf.lfHeight = nHeight;
    lf.lfWeight = nWeight;
    lf.lfItalic = bItalic ? 1 : 0;
    lf.lfUnderline = bUnderline ? 1 : 0;
    return MakeFont(lf);
}

LogFont ToLogFont(const QFont& font)
{
    LogFont lf;
    // A font sized in points is converted at 96 DPI, e.g. 12 points becomes 16 pixels. It is
    // stored negative so MakeFont reads it back as character height.
    const int nPixels = font.pixelSize() > 0 ? font.pixelSize()
                                             : static_cast<int>(std::lround(font.pointSizeF() * 96.0 / 72.0));
    lf.lfHeight = -nPixels;
    lf.lfWeight = static_cast<LONG>(font.weight());
    lf.lfItalic = font.italic() ? 1 : 0;
    lf.lfUnderline = font.underline() ? 1 : 0;
    lf.lfStrikeOut = font.strikeOut() ? 1 : 0;
    lf.lfFaceName = QStringToGbk(font.family());
    return lf;
}
