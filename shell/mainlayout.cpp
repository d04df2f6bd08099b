/*
 * Pure geometry with no window state: the page rectangle, the pop-up corner, and the rate button's
 * name and menu command.
 */
#include "shell/mainlayout.h"

#include <algorithm>

PageArea ComputePageArea(const QRect& rcClient, bool bCompact, int nCurPage, bool bMaximized)
{
    // Client rectangles here end past their last pixel, as the window's client does.
    const int left = rcClient.x();
    const int top = rcClient.y();
    const int right = left + rcClient.width();
    const int bottom = top + rcClient.height();

    // Compact mode keeps only the 24-pixel title band above the page; otherwise the page starts
    // below the 100-pixel top band.
    const int nPageTop = top + (bCompact ? 24 : 100);
    const bool bFilm = nCurPage == kFilmPage;
    // The film page gets a taller band and reaches two pixels above the bottom. Example: a 960 by
    // 750 client, page 0, not maximised, gives the rectangle (2, 100, 957, 618) and a 30-pixel
    // band.
    const int nStatusHeight = bFilm ? 39 : 30;
    const int nPageBottom = bFilm ? bottom - 2 : bottom - 32;
    const int nMargin = bMaximized ? 0 : 3;
    const int nLeft = bMaximized ? left : left + 2;
    return {QRect(nLeft, nPageTop, (right - left) - nMargin, nPageBottom - nPageTop), nStatusHeight};
}

QPoint PlaceWordPopup(QPoint ptCursor, QSize sizePopup, const QRect& rcArea)
{
    const int nAreaRight = rcArea.x() + rcArea.width();
    const int nAreaBottom = rcArea.y() + rcArea.height();
    int y = ptCursor.y() + 12;
    if (nAreaBottom - ptCursor.y() - 12 < sizePopup.height())
        y = ptCursor.y() - 12 - sizePopup.height();
    int x = ptCursor.x();
    if (nAreaRight - ptCursor.x() < sizePopup.width())
        x = ptCursor.x() - sizePopup.width();
    // The clamp keeps the result inside the area even when the flipped position also overflows.
    x = std::max(rcArea.x(), std::min(x, nAreaRight - sizePopup.width()));
    y = std::max(rcArea.y(), std::min(y, nAreaBottom - sizePopup.height()));
    return {x, y};
}

std::optional<const char*> SpeechRateName(int nRate)
{
    static const char* const names[7] = {"最慢", "较慢", "慢", "正常", "快", "较快", "最快"};
    // Worked: -2 gives -3/3 + 4 = 3; -13 gives -14/3 = -4, so 0; -14 gives -5 + 4 = -1, so none;
    // 10 gives 3 + 4 = 7, so none.
    const int k = (nRate - 1) / 3 + 4;  // the quotient truncates toward zero
    if (k < 0 || k > 6)
        return std::nullopt;
    return names[k];
}

std::optional<int> SpeechRateCommand(int nRate)
{
    for (int i = 0; i < 7; ++i) {
        // Example: -2 is the fourth rate, so its command is 32774.
        if (kSpeechRates[i] == nRate)
            return kFirstRateCommand + i;
    }
    return std::nullopt;
}
