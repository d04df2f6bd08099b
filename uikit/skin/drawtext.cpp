/*
 * Maps the stored DT_ text flags onto QPainter drawing. DrawSkinText converts the GBK text and
 * picks a Qt alignment from the flags. For single-line text it folds newlines and shortens the
 * text through ElideSkinText, then draws it clipped to the rectangle.
 */
#include "uikit/skin/drawtext.h"

#include "platform/gbk.h"

#include <QFontMetrics>
#include <QPainter>

QString ElideSkinText(QPainter& dc, const QString& text, int nWidth, UINT nFormat)
{
    const QFontMetrics fm(dc.font());
    // Text that fits, or a format with neither ellipsis flag, is returned unchanged; when drawn, a
    // too-wide text of that kind is only clipped.
    if (!(nFormat & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS)) || fm.horizontalAdvance(text) <= nWidth)
        return text;
    if (nFormat & DT_WORD_ELLIPSIS) {
        // Word cuts are tried from the last blank backwards, and a blank at index 0 is never a
        // cut. If no word prefix fits, the character loop below runs.
        for (qsizetype cut = text.lastIndexOf(' '); cut > 0; cut = text.lastIndexOf(' ', cut - 1)) {
            const QString candidate = text.left(cut).trimmed() + QStringLiteral("...");
            if (fm.horizontalAdvance(candidate) <= nWidth)
                return candidate;
        }
    }
    // Drops one character at a time from the end; e.g. a 10-character text first tries its first 9
    // characters plus "...".
    for (qsizetype n = text.size() - 1; n > 0; --n) {
        const QString candidate = text.left(n) + QStringLiteral("...");
        if (fm.horizontalAdvance(candidate) <= nWidth)
            return candidate;
    }
    // Even one character with the dots is too wide, so only the dots remain.
    return QStringLiteral("...");
}

void DrawSkinText(QPainter& dc, const std::string& strText, const CRect& rc, UINT nFormat)
{
    if (strText.empty() || rc.IsEmpty())
        return;
    // DT_CENTER wins over DT_RIGHT. Vertical flags count only for single-line text; multi-line
    // text always starts at the top.
    Qt::Alignment align = (nFormat & DT_CENTER) ? Qt::AlignHCenter : (nFormat & DT_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
    if (nFormat & DT_SINGLELINE)
        align |= (nFormat & DT_VCENTER) ? Qt::AlignVCenter : (nFormat & DT_BOTTOM) ? Qt::AlignBottom : Qt::AlignTop;
    else
        align |= Qt::AlignTop;
    int flags = static_cast<int>(align);
    QString text = GbkToQString(strText);
    if (nFormat & DT_SINGLELINE) {
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        text = ElideSkinText(dc, text, rc.Width(), nFormat);
        flags |= Qt::TextSingleLine;
    } else if (nFormat & DT_WORDBREAK) {
        flags |= Qt::TextWordWrap;
    }
    // The save/restore pair gives the caller back its own clip after the clip to rc.
    dc.save();
    dc.setClipRect(rc.ToQRect(), Qt::IntersectClip);
    dc.drawText(rc.ToQRect(), flags, text);
    dc.restore();
}
