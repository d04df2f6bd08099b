// Draws the listening page's pictures: the Play, Pause and Stop buttons (a normal and
// a hover frame side by side) and the category icons into the skin's shared folder,
// and the repeat links of the subtitle panel into the page folder.
//
//   korv_audioart <skin common folder> <page folder>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <functional>

namespace {

// The glyph colour of a button's normal frame; kHover is the glyph and ring colour of its hover
// frame.
const QColor kAccent(0x2f, 0x7d, 0xd1);
const QColor kHover(0x1e, 0x63, 0xb0);

using Glyph = std::function<void(QPainter&, const QRectF&, const QColor&)>;

// A round button: frame 0 normal, frame 1 under the mouse.
QImage RoundButtonStrip(int nSize, const Glyph& glyph)
{
    // Twice as wide as high, so frame f starts at x = f * nSize; the transparent fill keeps the
    // corners outside the circle see-through.
    QImage image(nSize * 2, nSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    for (int f = 0; f < 2; ++f) {
        // Inset by 1 so the 1.2-wide ring stays inside its frame: for nSize 32, frame 1's circle
        // spans x 33 to 63 and y 1 to 31.
        const QRectF rc(f * nSize + 1.0, 1.0, nSize - 2.0, nSize - 2.0);
        QLinearGradient fill(rc.topLeft(), rc.bottomLeft());
        fill.setColorAt(0, f == 0 ? QColor(0xfd, 0xfe, 0xff) : QColor(0xe3, 0xf0, 0xff));
        fill.setColorAt(1, f == 0 ? QColor(0xdc, 0xe6, 0xf2) : QColor(0xc4, 0xdb, 0xf5));
        p.setPen(QPen(f == 0 ? QColor(0x8c, 0xa3, 0xbd) : kHover, 1.2));
        p.setBrush(fill);
        p.drawEllipse(rc);
        // The glyph is drawn after the ring so it lies on top, and it gets the circle's rectangle
        // so it scales with the button size.
        glyph(p, rc, f == 0 ? kAccent : kHover);
    }
    return image;
}

void PlayGlyph(QPainter& p, const QRectF& rc, const QColor& color)
{
    // Both x and y are fractions of the width, which works because the rectangle is square.
    const double w = rc.width();
    QPainterPath path;
    path.moveTo(rc.left() + w * 0.38, rc.top() + w * 0.27);
    path.lineTo(rc.left() + w * 0.74, rc.top() + w * 0.5);
    path.lineTo(rc.left() + w * 0.38, rc.top() + w * 0.73);
    path.closeSubpath();
    // No pen, so the shape has no outline in the ring's pen.
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(path);
}

void PauseGlyph(QPainter& p, const QRectF& rc, const QColor& color)
{
    const double w = rc.width();
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    // Two bars 0.12 w wide from 0.33 to 0.45 and 0.55 to 0.67, symmetric about the centre 0.5.
    p.drawRect(QRectF(rc.left() + w * 0.33, rc.top() + w * 0.28, w * 0.12, w * 0.44));
    p.drawRect(QRectF(rc.left() + w * 0.55, rc.top() + w * 0.28, w * 0.12, w * 0.44));
}

void StopGlyph(QPainter& p, const QRectF& rc, const QColor& color)
{
    const double w = rc.width();
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    // A square 0.36 w wide starting at 0.32, so it is centred: 0.32 + 0.18 = 0.5.
    p.drawRect(QRectF(rc.left() + w * 0.32, rc.top() + w * 0.32, w * 0.36, w * 0.36));
}

// Five 20 x 20 icons side by side, in the order of the category rows: news, teaching
// and business, fine prose, songs, speeches and humour.
QImage CategoryIcons()
{
    constexpr int n = 20;
    QImage image(n * 5, n, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colors[] = {QColor(0xd9, 0x4a, 0x38), QColor(0x2f, 0x7d, 0xd1), QColor(0x3a, 0xa5, 0x5d),
                             QColor(0x9b, 0x59, 0xb6), QColor(0xe6, 0x8a, 0x1c)};
    for (int i = 0; i < 5; ++i) {
        // A 2-pixel margin leaves a 16 x 16 tile, so w below is 16.
        const QRectF rc(i * n + 2.0, 2.0, n - 4.0, n - 4.0);
        p.setPen(QPen(colors[i].darker(130), 1));
        p.setBrush(colors[i]);
        p.drawRoundedRect(rc, 3, 3);
        // The symbols are white strokes over the tile; each new tile resets the pen and brush
        // first.
        p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        const double x = rc.left(), y = rc.top(), w = rc.width();
        switch (i) {
        case 0:  // a newspaper: lines of print
            for (int k = 0; k < 3; ++k)
                p.drawLine(QPointF(x + 3, y + 4 + k * 4), QPointF(x + w - 3, y + 4 + k * 4));
            break;
        case 1:  // an open book
            p.drawLine(QPointF(x + w / 2, y + 3), QPointF(x + w / 2, y + w - 3));
            p.drawLine(QPointF(x + 3, y + 4), QPointF(x + w / 2, y + 6));
            p.drawLine(QPointF(x + w - 3, y + 4), QPointF(x + w / 2, y + 6));
            break;
        case 2:  // a leaf
            p.drawEllipse(QRectF(x + 4, y + 3, w - 8, w - 6));
            break;
        case 3:  // a note
            p.drawLine(QPointF(x + w * 0.62, y + 3), QPointF(x + w * 0.62, y + w - 5));
            // A white brush fills the note head; the next tile's setBrush replaces it.
            p.setBrush(Qt::white);
            p.drawEllipse(QRectF(x + w * 0.3, y + w - 7, 5, 4));
            break;
        default:  // a microphone
            p.drawRoundedRect(QRectF(x + w / 2 - 2.5, y + 3, 5, 7), 2, 2);
            p.drawLine(QPointF(x + w / 2, y + 10), QPointF(x + w / 2, y + w - 3));
            break;
        }
    }
    return image;
}

// The 16 x 16 repeat link: two arrows in a loop, with a stop square when repeating.
QImage RepeatLink(bool bStop)
{
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor color = bStop ? QColor(0xc0, 0x39, 0x2b) : QColor(0x27, 0x8c, 0x4e);
    p.setPen(QPen(color, 1.6, Qt::SolidLine, Qt::RoundCap));
    // Angles are in sixteenths of a degree: the arc starts at 30 degrees and sweeps 300, leaving a
    // 60-degree gap on the right for the arrowhead.
    p.drawArc(QRectF(2.5, 3.5, 11, 9), 30 * 16, 300 * 16);
    QPainterPath head;
    head.moveTo(12.5, 2.5);
    head.lineTo(14.5, 6.5);
    head.lineTo(10.0, 6.0);
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(head);
    if (bStop)
        p.drawRect(QRectF(6, 6, 4.5, 4.5));
    return image;
}

bool Save(const QString& strFolder, const char* pszName, const QImage& image)
{
    // QImage::save picks the PNG format from the name's suffix.
    const QString strPath = QDir(strFolder).filePath(QString::fromLatin1(pszName));
    if (image.save(strPath))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(strPath));
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    // Created before the argument check because it removes Qt's own options from argc and argv.
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <skin common folder> <page folder>\n", argv[0]);
        return 2;
    }
    const QString strSkin = QString::fromLocal8Bit(argv[1]);
    const QString strPages = QString::fromLocal8Bit(argv[2]);
    // Missing folders and their parents are made; a failure here shows up as a failed save.
    QDir().mkpath(strSkin);
    QDir().mkpath(strPages);
    bool bOk = Save(strSkin, "Play.png", RoundButtonStrip(32, PlayGlyph));
    // Save comes before "&& bOk" so every file is still attempted after a failure; the exit code
    // is 1 if any save failed.
    bOk = Save(strSkin, "Pause.png", RoundButtonStrip(32, PauseGlyph)) && bOk;
    // The Stop button is smaller: a 48 x 24 strip.
    bOk = Save(strSkin, "Stop.png", RoundButtonStrip(24, StopGlyph)) && bOk;
    bOk = Save(strSkin, "AudioType.png", CategoryIcons()) && bOk;
    bOk = Save(strPages, "Repeat.png", RepeatLink(false)) && bOk;
    bOk = Save(strPages, "Repeat_Stop.png", RepeatLink(true)) && bOk;
    return bOk ? 0 : 1;
}
