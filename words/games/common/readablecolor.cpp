/*
 * Measures the contrast of two colours from their relative luminance, and picks a text colour that
 * reaches a required contrast on a background. ReadableTextColor first tries the wanted colour.
 * Next it walks from that colour toward black and toward white in 40 steps each. Last it falls
 * back to whichever of black or white contrasts more.
 */
#include "words/games/common/readablecolor.h"

#include <cmath>

namespace {

double Channel(int nValue)
{
    const double c = nValue / 255.0;
    // Linearises one 0–255 sRGB channel before it is weighted into luminance.
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(COLORREF color)
{
    return 0.2126 * Channel(GetRValue(color)) + 0.7152 * Channel(GetGValue(color)) + 0.0722 * Channel(GetBValue(color));
}

int Mix(int nFrom, int nTo, double t)
{
    return static_cast<int>(std::lround(nFrom + (nTo - nFrom) * t));
}

// The first colour on the way from crWanted to crTarget that reaches the ratio, with
// the share of the way taken; a share above 1 when none does.
COLORREF Toward(COLORREF crWanted, COLORREF crTarget, COLORREF crBackground, double dMinRatio, double& dShare)
{
    constexpr int kSteps = 40;
    for (int i = 0; i <= kSteps; ++i) {
        const double t = static_cast<double>(i) / kSteps;
        const COLORREF color = RGB(Mix(GetRValue(crWanted), GetRValue(crTarget), t),
                                   Mix(GetGValue(crWanted), GetGValue(crTarget), t),
                                   Mix(GetBValue(crWanted), GetBValue(crTarget), t));
        if (ContrastRatio(color, crBackground) >= dMinRatio) {
            dShare = t;
            return color;
        }
    }
    // A share of 2 can never win against the share of a step that reached the ratio, since those
    // shares are at most 1.
    dShare = 2;
    return crTarget;
}

}  // namespace

double ContrastRatio(COLORREF crA, COLORREF crB)
{
    const double a = Luminance(crA);
    const double b = Luminance(crB);
    // The 0.05 offset keeps the ratio finite. Black on white gives (1 + 0.05) / (0 + 0.05) = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

COLORREF ReadableTextColor(COLORREF crWanted, COLORREF crBackground, double dMinRatio)
{
    if (ContrastRatio(crWanted, crBackground) >= dMinRatio)
        return crWanted;
    double dDarker = 0;
    double dLighter = 0;
    const COLORREF crDarker = Toward(crWanted, RGB(0, 0, 0), crBackground, dMinRatio, dDarker);
    const COLORREF crLighter = Toward(crWanted, RGB(255, 255, 255), crBackground, dMinRatio, dLighter);
    // Of the two directions, the one that needs the shorter way wins. A tie goes to the darker
    // colour.
    if (dDarker <= 1 || dLighter <= 1)
        return dDarker <= dLighter ? crDarker : crLighter;
    return ContrastRatio(RGB(0, 0, 0), crBackground) >= ContrastRatio(RGB(255, 255, 255), crBackground)
               ? RGB(0, 0, 0)
               : RGB(255, 255, 255);
}
