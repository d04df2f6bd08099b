/*
 * Converts dialog units to pixels through a font's base units, and keeps a program-wide registry
 * of dialog templates keyed by id. X and Y both scale through MulDiv, so halves round away from
 * zero for either sign.
 */
#include "platform/dialogtemplate.h"

#include <QFont>
#include <QFontMetrics>

#include <map>

#include "platform/fonts.h"

namespace {

// MulDiv: a * b / c rounded half away from zero.
int MulDiv(int a, int b, int c)
{
    // The product is widened to 64 bits before dividing; e.g. 5*7/4: n=35, half=2, 37/4=9, while
    // -35 gives -37/4=-9.
    const long long n = static_cast<long long>(a) * b;
    const long long half = c / 2;
    return static_cast<int>(n >= 0 ? (n + half) / c : (n - half) / c);
}

std::map<int, DlgTemplate>& Templates()
{
    static std::map<int, DlgTemplate> templates;
    return templates;
}

}  // namespace

DialogBaseUnits DialogBaseUnits::FromFont(const QFont& font)
{
    const QFontMetrics fm(font);
    const int nWidth = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    DialogBaseUnits units;
    // nWidth/26 is twice the average width; e.g. nWidth=390 gives 15, then 16/2=8 for an average
    // of 7.5.
    units.cx = (nWidth / 26 + 1) / 2;  // width / 52, rounded
    units.cy = fm.height();
    return units;
}

int DialogBaseUnits::X(int nDlu) const
{
    return MulDiv(nDlu, cx, 4);
}

int DialogBaseUnits::Y(int nDlu) const
{
    return MulDiv(nDlu, cy, 8);
}

QRect DialogBaseUnits::ToPixels(const DlgRect& rect) const
{
    return QRect(X(rect.x), Y(rect.y), X(rect.cx), Y(rect.cy));
}

QFont TemplateFont(const DlgTemplate& tmpl)
{
    const std::string strFace = tmpl.strFontName.empty() ? std::string("MS Shell Dlg") : tmpl.strFontName;
    // An empty face name or a size of zero or less falls back to MS Shell Dlg at 9 points.
    return MakeFont(strFace, -PointsToPixels(tmpl.nFontSize > 0 ? tmpl.nFontSize : 9));
}

void RegisterDialogTemplate(const DlgTemplate& tmpl)
{
    Templates()[tmpl.nID] = tmpl;
}

const DlgTemplate* FindDialogTemplate(int nID)
{
    auto it = Templates().find(nID);
    return it == Templates().end() ? nullptr : &it->second;
}
