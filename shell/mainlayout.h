#pragma once

// The geometry rules of the main window, apart from the window so that they can be
// checked on their own: where the shown page goes, where the word pop-up opens,
// and which name the speech-rate button shows.

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

inline constexpr int kPageCount = 6;
inline constexpr int kWordPage = 1;
inline constexpr int kFilmPage = 5;

struct PageArea {
    QRect rect;          // client coordinates
    int nStatusHeight;   // the status band's height while that page is shown
};

// The area of the shown page between the tool bar and the status band.
PageArea ComputePageArea(const QRect& rcClient, bool bCompact, int nCurPage, bool bMaximized);

// The top-left corner of the word pop-up: 12 pixels below the cursor, or above it
// when the pop-up would not fit below; starting at the cursor, or ending there when
// it would not fit to the right. Cursor and area are in screen coordinates, the area
// being the screen's available part; the result stays inside it.
QPoint PlaceWordPopup(QPoint ptCursor, QSize sizePopup, const QRect& rcArea);

// The seven rates of the rate menu, slowest first, and their command ids.
inline constexpr int kSpeechRates[7] = {-11, -8, -5, -2, 1, 4, 7};
inline constexpr int kFirstRateCommand = 32771;
// The name the rate button shows for a rate ("最慢" .. "最快"); none for a rate
// outside -13..9, where the button keeps its caption.
std::optional<const char*> SpeechRateName(int nRate);
// The command of the rate menu item for a rate, none when no item has that rate.
std::optional<int> SpeechRateCommand(int nRate);
