/*
 * Draws the reading module's small pictures with QPainter on transparent 16 x 16 images.
 * DrawReadPicture picks one case per enum value and combines the shape helpers below; each helper
 * sets its own pen and brush before it draws, so within a case the call order decides only which
 * shape lies on top. ReadPagePictures pairs five of the pictures with the file names the lesson
 * page asks for, and readartgen saves them as PNG.
 */
#include "resources/read/readart.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

// Four shared colours, so the same kind of action looks alike on every icon.
const QColor kBlue(0x2F, 0x6F, 0xC8);
const QColor kGreen(0x2E, 0x9A, 0x48);
const QColor kRed(0xD8, 0x3A, 0x2E);
const QColor kOrange(0xE8, 0x8A, 0x1A);

// A filled cone from x 1.5 to 8.5, leaving the right half of the 16 x 16 cell free for the waves.
void DrawSpeaker(QPainter& p, const QColor& color)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    QPainterPath cone;
    cone.moveTo(1.5, 6);
    cone.lineTo(4.5, 6);
    cone.lineTo(8.5, 2.5);
    cone.lineTo(8.5, 13.5);
    cone.lineTo(4.5, 10);
    cone.lineTo(1.5, 10);
    cone.closeSubpath();
    p.drawPath(cone);
}

void DrawWaves(QPainter& p, const QColor& color)
{
    p.setPen(QPen(color, 1.4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Qt measures arc angles in sixteenths of a degree; starting at -60 degrees with a span of 120
    // gives an arc facing right, and the second, larger rectangle nests a wider arc outside the
    // first.
    p.drawArc(QRectF(6.5, 5, 5, 6), -60 * 16, 120 * 16);
    p.drawArc(QRectF(6, 2.5, 9, 11), -60 * 16, 120 * 16);
}

// Fills a rounded 15 x 13 badge, then centres white bold text on it.
void DrawLetterBadge(QPainter& p, const QColor& color, const QString& text)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawRoundedRect(QRectF(0.5, 1.5, 15, 13), 3, 3);
    // Latin letters take a Latin face: the bold CJK face is a large font file of its
    // own, read when the reading page is made at start-up, for one "W".
    const bool bLatin = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    QFont font(bLatin ? "Liberation Sans" : "Noto Sans CJK SC");
    // Several characters need the smaller size to fit the badge: "MP3" is drawn at 7 pixels, while
    // one-character badges get 11.
    font.setPixelSize(text.size() > 1 ? 7 : 11);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 1, 16, 14), Qt::AlignCenter, text);
}

// The cross sits in the bottom-right corner, from 10.5 to 15 on both axes, over whatever was drawn
// before it.
void DrawCross(QPainter& p)
{
    p.setPen(QPen(kRed, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10.5, 10.5), QPointF(15, 15));
    p.drawLine(QPointF(15, 10.5), QPointF(10.5, 15));
}

// A rounded capsule for the head, then the lower half of an ellipse under it as the cradle, plus a
// stem and a foot.
void DrawMicrophone(QPainter& p, const QColor& color)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawRoundedRect(QRectF(5.5, 1, 5, 9), 2.5, 2.5);
    p.setPen(QPen(color, 1.3));
    p.setBrush(Qt::NoBrush);
    // Starting at 180 degrees and turning 180 counter-clockwise passes through the bottom, so only
    // the lower half of the ellipse is drawn.
    p.drawArc(QRectF(3.5, 4, 9, 8), 180 * 16, 180 * 16);
    p.drawLine(QPointF(8, 12), QPointF(8, 14.5));
    p.drawLine(QPointF(5, 14.5), QPointF(11, 14.5));
}

// A white sheet with a grey border and four ruled lines in the given colour; Create and Modify
// draw their own mark over it.
void DrawPage(QPainter& p, const QColor& color)
{
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2.5, 1.5, 10, 13));
    p.setPen(QPen(color, 1));
    // Four lines at y 4.5, 7, 9.5 and 12 fill the sheet's height of 1.5 to 14.5.
    for (double y : {4.5, 7.0, 9.5, 12.0})
        p.drawLine(QPointF(4.5, y), QPointF(10.5, y));
}

// A downward arrow over a filled bar at y 13.5, so the arrow ends 1 pixel above the bar.
void DrawArrowDown(QPainter& p, const QColor& color)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    QPainterPath arrow;
    arrow.moveTo(6, 1);
    arrow.lineTo(10, 1);
    arrow.lineTo(10, 7);
    arrow.lineTo(13.5, 7);
    arrow.lineTo(8, 12.5);
    arrow.lineTo(2.5, 7);
    arrow.lineTo(6, 7);
    arrow.closeSubpath();
    p.drawPath(arrow);
    p.fillRect(QRectF(2, 13.5, 12, 1.5), color);
}

}  // namespace

// Each call makes a new transparent ARGB image, so callers can keep or change the result freely;
// the switch has a case for each of the twelve enum values.
QImage DrawReadPicture(ReadPicture picture)
{
    // Premultiplied ARGB keeps the transparent background while antialiased edges blend into it.
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    switch (picture) {
    case ReadPicture::Speech:
        DrawSpeaker(p, kBlue);
        DrawWaves(p, kBlue);
        break;
    // The stop picture is a red rounded square with no helper.
    case ReadPicture::SpeechStop:
        p.setPen(Qt::NoPen);
        p.setBrush(kRed);
        p.drawRoundedRect(QRectF(3, 3, 10, 10), 2, 2);
        break;
    case ReadPicture::ShowChinese:
        // The green badge shows the Chinese text; it holds one CJK character, so DrawLetterBadge
        // uses the CJK face at 11 pixels.
        DrawLetterBadge(p, kGreen, QString(QChar(0x4E2D)));
        break;
    case ReadPicture::HideChinese:
        // The hidden state reuses the same badge in grey and adds the red cross in its corner.
        DrawLetterBadge(p, QColor(150, 150, 150), QString(QChar(0x4E2D)));
        DrawCross(p);
        break;
    case ReadPicture::ExportMp3:
        DrawLetterBadge(p, kOrange, QStringLiteral("MP3"));
        break;
    case ReadPicture::ListenRead:
        DrawMicrophone(p, kRed);
        break;
    case ReadPicture::Download:
        DrawArrowDown(p, kGreen);
        break;
    case ReadPicture::Create:
        DrawPage(p, kBlue);
        // A green plus centred at (12, 12) over the page's bottom-right corner.
        p.setPen(QPen(kGreen, 2));
        p.drawLine(QPointF(12, 9), QPointF(12, 15));
        p.drawLine(QPointF(9, 12), QPointF(15, 12));
        break;
    case ReadPicture::Modify:
        DrawPage(p, kBlue);
        // A round-capped orange stroke across the page, from (8, 14) to (15, 7).
        p.setPen(QPen(kOrange, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 14), QPointF(15, 7));
        break;
    case ReadPicture::Extract:
        DrawLetterBadge(p, kBlue, QStringLiteral("W"));
        break;
    // A printer: a grey body, a white sheet above it and a white sheet coming out of its lower
    // part.
    case ReadPicture::Print:
        p.setPen(QPen(QColor(80, 80, 80), 1));
        p.setBrush(QColor(200, 200, 200));
        p.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1.5, 1.5);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 1.5, 7, 5));
        p.drawRect(QRectF(4.5, 10.5, 7, 4));
        break;
    // A folder: the body first, then a small tab on top of its top-left edge.
    case ReadPicture::Folder:
        p.setPen(QPen(QColor(170, 120, 20), 1));
        p.setBrush(QColor(250, 200, 80));
        p.drawRoundedRect(QRectF(1.5, 4.5, 13, 9), 1.5, 1.5);
        p.drawRect(QRectF(1.5, 2.5, 5, 2));
        break;
    }
    return image;
}

// Returns five of the twelve pictures; the names end in .gif even though readartgen stores PNG
// data under them.
std::vector<ReadPagePicture> ReadPagePictures()
{
    // "Speech.gif" is the dictionary pages' own, served beside these.
    return {{"Speech_Stop.gif", ReadPicture::SpeechStop},
            {"ShowChinese.gif", ReadPicture::ShowChinese}, {"HideChinese.gif", ReadPicture::HideChinese},
            {"ExportMp3.gif", ReadPicture::ExportMp3},     {"ListenRead.gif", ReadPicture::ListenRead}};
}
