/*
 * Paints the dictionary's toolbar icons and page pictures in code with QPainter, each into a
 * transparent premultiplied ARGB image. DrawVocabularyIcon picks one 16 by 16 drawing by its enum
 * value. DrawPagePictures collects the named pictures the pages ask for: a speaker, two 105 by 16
 * book buttons and five 15 by 15 level badges. Each drawing makes its own image and painter, so no
 * painter state carries from one picture to the next.
 */
#include "resources/vocabulary/vocabularyart.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace {

// Shared palette. Blue is for the speaker and the search, import and MP3 icons, green for adding,
// and red for clearing the book.
const QColor kBlue(0x2a, 0x6f, 0xb8);
const QColor kGreen(0x2e, 0x8b, 0x3e);
const QColor kRed(0xc0, 0x39, 0x2b);

QImage Blank(int cx, int cy)
{
    QImage image(cx, cy, QImage::Format_ARGB32_Premultiplied);
    // The transparent fill leaves every pixel outside the painted shapes see-through on the page
    // or button behind.
    image.fill(Qt::transparent);
    return image;
}

// A loudspeaker with two sound waves.
QImage DrawSpeaker()
{
    QImage image = Blank(16, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath body;
    // One closed path draws the box from x 2 to 5 between y 6 and 10, widening into a cone that
    // reaches x 9 from y 2.5 to 13.5.
    body.moveTo(2, 6);
    body.lineTo(5, 6);
    body.lineTo(9, 2.5);
    body.lineTo(9, 13.5);
    body.lineTo(5, 10);
    body.lineTo(2, 10);
    body.closeSubpath();
    p.fillPath(body, kBlue);
    p.setPen(QPen(kBlue, 1.3));
    // Qt angles are in sixteenths of a degree, so a start of -60 with a span of 120 degrees draws
    // the right-facing third of each ellipse. Both rects start at x 8; the taller, wider one gives
    // the outer wave.
    p.drawArc(QRectF(8, 5, 4, 6), -60 * 16, 120 * 16);
    p.drawArc(QRectF(8, 2.5, 7, 11), -60 * 16, 120 * 16);
    return image;
}

// A rounded button with a sign and a caption.
QImage DrawBookButton(const QColor& colour, const QString& sign, const QString& caption)
{
    QImage image = Blank(105, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(colour.darker(120));
    p.setBrush(colour);
    // The half-pixel offset puts the 1-pixel outline on pixel centres. darker(120) divides the
    // fill's brightness by 1.2 for the border.
    p.drawRoundedRect(QRectF(0.5, 0.5, 104, 15), 3, 3);
    p.setPen(Qt::white);
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    // The sign is bold in a 14-pixel cell from x 4. The caption is regular weight, centred in the
    // 84 pixels from x 18.
    p.drawText(QRect(4, 0, 14, 16), Qt::AlignCenter, sign);
    font.setBold(false);
    p.setFont(font);
    p.drawText(QRect(18, 0, 84, 16), Qt::AlignCenter, caption);
    return image;
}

// Level n: n filled dots in a small round badge.
QImage DrawLevel(int nLevel)
{
    QImage image = Blank(15, 15);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xd4, 0x8a, 0x00), 1));
    p.setBrush(QColor(0xff, 0xc8, 0x3d));
    p.drawEllipse(QRectF(0.5, 0.5, 14, 14));
    p.setPen(QColor(0x5a, 0x3a, 0x00));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(10);
    font.setBold(true);
    p.setFont(font);
    // The level is drawn as its number, centred in the circle, in bold 10-pixel text.
    p.drawText(QRect(0, 0, 15, 15), Qt::AlignCenter, QString::number(nLevel));
    return image;
}

}  // namespace

QImage DrawVocabularyIcon(VocabularyIcon icon)
{
    QImage image = Blank(16, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A value outside the five cases leaves the 16 by 16 image blank.
    switch (icon) {
    case VocabularyIcon::Search:
        p.setPen(QPen(kBlue, 2));
        p.drawEllipse(QRectF(2, 2, 8, 8));
        p.setPen(QPen(kBlue, 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
        break;
    case VocabularyIcon::AddWord:
        p.setPen(Qt::NoPen);
        p.setBrush(kGreen);
        p.drawEllipse(QRectF(1, 1, 14, 14));
        p.setPen(QPen(Qt::white, 2));
        p.drawLine(QPointF(8, 4), QPointF(8, 12));
        p.drawLine(QPointF(4, 8), QPointF(12, 8));
        break;
    case VocabularyIcon::ImportWords:
        p.setPen(QPen(kBlue, 1));
        p.setBrush(QColor(0xe8, 0xf1, 0xfb));
        p.drawRect(QRectF(2.5, 1.5, 10, 13));
        p.setPen(QPen(kBlue, 1));
        // Three rule lines at y 5, 8 and 11 run across the sheet from x 4.5 to 10.5.
        for (int y : {5, 8, 11})
            p.drawLine(QPointF(4.5, y), QPointF(10.5, y));
        break;
    case VocabularyIcon::ExportMp3:
        p.setPen(QPen(kBlue, 1.5));
        // The note's stem stands at x 11 with a flag to the right. Its filled head spans x 6 to
        // 11.5, so it touches the stem.
        p.drawLine(QPointF(11, 2), QPointF(11, 11));
        p.drawLine(QPointF(11, 2), QPointF(14, 3.5));
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        p.drawEllipse(QRectF(6, 9, 5.5, 4.5));
        break;
    case VocabularyIcon::ClearBook:
        // A bin: the body runs from x 3.5 to 12.5, a lid line crosses at y 3, and a handle sits
        // above it at y 1.5. Two ribs are drawn inside, at x 6.5 and 9.5.
        p.setPen(QPen(kRed, 1.2));
        p.setBrush(QColor(0xfb, 0xe9, 0xe7));
        p.drawRect(QRectF(3.5, 4.5, 9, 10));
        p.drawLine(QPointF(2, 3), QPointF(14, 3));
        p.drawLine(QPointF(6.5, 1.5), QPointF(9.5, 1.5));
        for (double x : {6.5, 9.5})
            p.drawLine(QPointF(x, 7), QPointF(x, 12.5));
        break;
    }
    return image;
}

std::vector<PagePicture> DrawPagePictures()
{
    std::vector<PagePicture> pictures;
    pictures.push_back({"Speech.gif", DrawSpeaker()});
    pictures.push_back({"AddNewWord.jpg", DrawBookButton(kGreen, QStringLiteral("+"), QStringLiteral("加入生词本"))});
    pictures.push_back(
        {"RemoveNewWord.jpg", DrawBookButton(QColor(0xd3, 0x6b, 0x1f), QStringLiteral("-"), QStringLiteral("移出生词本"))});
    // Levels 1 to 5 are named by number; for n = 3 the name is "WordLevel" + "3" + ".gif".
    for (int n = 1; n <= 5; ++n)
        pictures.push_back({"WordLevel" + std::to_string(n) + ".gif", DrawLevel(n)});
    return pictures;
}
