#pragma once

// Text and colour helpers of the owner-drawn controls: the text-drawing flags the
// controls store, applied with QPainter, and COLORREF values as Qt colours.

#include "platform/types.h"
#include "uikit/skin/skinrect.h"

#include <QColor>

#include <string>

class QPainter;

inline constexpr UINT DT_LEFT = 0x0000;
inline constexpr UINT DT_CENTER = 0x0001;
inline constexpr UINT DT_RIGHT = 0x0002;
inline constexpr UINT DT_VCENTER = 0x0004;
inline constexpr UINT DT_BOTTOM = 0x0008;
inline constexpr UINT DT_WORDBREAK = 0x0010;
inline constexpr UINT DT_SINGLELINE = 0x0020;
inline constexpr UINT DT_NOPREFIX = 0x0800;
inline constexpr UINT DT_END_ELLIPSIS = 0x8000;
inline constexpr UINT DT_WORD_ELLIPSIS = 0x40000;

inline QColor ColorRefToQColor(COLORREF cr)
{
    return QColor(GetRValue(cr), GetGValue(cr), GetBValue(cr));
}

// Draws GBK text in rc with the painter's font and pen. With an ellipsis flag, text
// too wide for rc is cut and ends in "..."; DT_WORD_ELLIPSIS cuts at the last blank
// that lets it fit (text without blanks is cut between characters).
void DrawSkinText(QPainter& dc, const std::string& strText, const CRect& rc, UINT nFormat);
// The text as it would be shown in nWidth pixels with the painter's font.
QString ElideSkinText(QPainter& dc, const QString& text, int nWidth, UINT nFormat);
