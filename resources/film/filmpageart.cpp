// Draws the film page's button art into a built skin folder: the play controls and
// list buttons of the bottom band in "Common", and the line buttons left of the
// subtitle pane in every skin, in that skin's title colour read from its band picture.
// Usage: filmpageart <Skin folder>

#include <QColor>
#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <functional>

namespace {

// Which half of a two-frame strip is being painted.
enum class Frame { Normal, Hover };

// Any failed save sets this flag. main still writes the remaining images and then exits with 1.
bool g_bFailed = false;

void Save(const QString& path, const QImage& image)
{
    // Creates missing folders, so Common and the skin folders need not hold the target path
    // beforehand.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!image.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        g_bFailed = true;
    }
}

// Two frames side by side: normal, and lit under the mouse.
QImage Strip(int w, int h, const std::function<void(QPainter&, const QRectF&, Frame)>& paint)
{
    // The image is twice the width: the normal frame occupies x 0..w and the hover frame w..2w.
    QImage image(w * 2, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 2; ++i) {
        p.save();
        const QRectF r(i * w, 0, w, h);
        // The clip keeps each frame's drawing out of the other. save/restore resets the clip, pen
        // and brush between frames.
        p.setClipRect(r);
        paint(p, r, i == 0 ? Frame::Normal : Frame::Hover);
        p.restore();
    }
    return image;
}

QColor Ink(Frame f)
{
    // The normal ink is slightly translucent (alpha 225); the hover ink is fully opaque.
    return f == Frame::Normal ? QColor(255, 255, 255, 225) : QColor(255, 255, 255);
}

void Disc(QPainter& p, const QRectF& r, Frame f)
{
    p.setPen(QPen(Ink(f), 1.4));
    // The hover fill has double the alpha (80 against 40), so the disc brightens under the mouse.
    p.setBrush(f == Frame::Normal ? QColor(255, 255, 255, 40) : QColor(255, 255, 255, 80));
    // The 1.5 inset keeps the 1.4-wide pen inside the clipped frame.
    p.drawEllipse(r.adjusted(1.5, 1.5, -1.5, -1.5));
}

void Triangle(QPainter& p, QPointF a, QPointF b, QPointF c, const QColor& colour)
{
    QPainterPath path;
    path.moveTo(a);
    path.lineTo(b);
    path.lineTo(c);
    path.closeSubpath();
    p.fillPath(path, colour);
}

QImage PlayButton(bool bPause)
{
    return Strip(32, 32, [=](QPainter& p, const QRectF& r, Frame f) {
        Disc(p, r, f);
        const QPointF c = r.center();
        if (bPause) {
            // Two 4 x 14 bars with a 4-pixel gap: x runs from c-6 to c-2 and from c+2 to c+6.
            p.fillRect(QRectF(c.x() - 6, c.y() - 7, 4, 14), Ink(f));
            p.fillRect(QRectF(c.x() + 2, c.y() - 7, 4, 14), Ink(f));
        } else {
            // The triangle is 12 wide and 16 tall, with its base at c-4 and its apex at c+8.
            Triangle(p, {c.x() - 4, c.y() - 8}, {c.x() - 4, c.y() + 8}, {c.x() + 8, c.y()}, Ink(f));
        }
    });
}

QImage SmallButton(const std::function<void(QPainter&, QPointF, const QColor&)>& glyph)
{
    // 24 x 24 frames; the glyph is drawn at the frame centre in that frame's ink.
    return Strip(24, 24, [=](QPainter& p, const QRectF& r, Frame f) {
        Disc(p, r, f);
        glyph(p, r.center(), Ink(f));
    });
}

// A flat 48 x 16 button of the play list with a short caption.
QImage ListButton(const QString& caption)
{
    return Strip(48, 16, [=](QPainter& p, const QRectF& r, Frame f) {
        p.setPen(QPen(QColor(0x9A, 0xA8, 0xB8), 1));
        p.setBrush(f == Frame::Normal ? QColor(0xF7, 0xF9, 0xFB) : QColor(0xE3, 0xF0, 0xFD));
        p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        QFont font(QStringLiteral("Noto Sans CJK SC"));
        font.setPixelSize(11);
        // A four-character caption at 11 pixels touches the rounded border: such a
        // caption gets the largest size that keeps 5 pixels either side.
        while (font.pixelSize() > 9 && QFontMetricsF(font).horizontalAdvance(caption) > r.width() - 10)
            font.setPixelSize(font.pixelSize() - 1);
        p.setFont(font);
        p.setPen(QColor(0x24, 0x24, 0x24));
        p.drawText(r, Qt::AlignCenter, caption);
    });
}

// A line button: a rounded face in the skin's colour; the page writes the caption.
QImage LineButton(int w, const QColor& face)
{
    // A single image, not a strip, 23 pixels tall.
    QImage image(w, 23, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(face.darker(130), 1));
    p.setBrush(face);
    // The 0.5 offset puts the 1-pixel border on pixel centres. A size of w-1 by 22 keeps it inside
    // the image.
    p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, 22), 3, 3);
    return image;
}

}  // namespace

int main(int argc, char** argv)
{
    // The application object must exist before fonts and text painting are used.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <skin folder>\n", argv[0]);
        return 2;
    }
    // The path argument is decoded in the local 8-bit encoding.
    const QString root = QString::fromLocal8Bit(argv[1]);
    const QString common = root + "/Common/";
    Save(common + "Play.png", PlayButton(false));
    Save(common + "Pause.png", PlayButton(true));
    Save(common + "Stop.png", SmallButton([](QPainter& p, QPointF c, const QColor& ink) {
             p.fillRect(QRectF(c.x() - 4.5, c.y() - 4.5, 9, 9), ink);
         }));
    Save(common + "Previous.png", SmallButton([](QPainter& p, QPointF c, const QColor& ink) {
             p.fillRect(QRectF(c.x() - 6, c.y() - 5, 2, 10), ink);
             Triangle(p, {c.x() + 5, c.y() - 5}, {c.x() + 5, c.y() + 5}, {c.x() - 3, c.y()}, ink);
         }));
    Save(common + "Next.png", SmallButton([](QPainter& p, QPointF c, const QColor& ink) {
             p.fillRect(QRectF(c.x() + 4, c.y() - 5, 2, 10), ink);
             Triangle(p, {c.x() - 5, c.y() - 5}, {c.x() - 5, c.y() + 5}, {c.x() + 3, c.y()}, ink);
         }));
    Save(common + "CreatLesson.png", SmallButton([](QPainter& p, QPointF c, const QColor& ink) {
             p.setPen(QPen(ink, 1.4));
             p.setBrush(Qt::NoBrush);
             p.drawRect(QRectF(c.x() - 5, c.y() - 6, 10, 12));
             p.drawLine(QPointF(c.x() - 2.5, c.y() - 2), QPointF(c.x() + 2.5, c.y() - 2));
             p.drawLine(QPointF(c.x() - 2.5, c.y() + 1), QPointF(c.x() + 2.5, c.y() + 1));
             p.drawLine(QPointF(c.x() - 2.5, c.y() + 4), QPointF(c.x() + 1, c.y() + 4));
         }));
    // Four corner brackets, each made of two 4-pixel strokes from the corners of the frame inset
    // by 4.
    Save(common + "FullScreen.png", Strip(20, 20, [](QPainter& p, const QRectF& r, Frame f) {
             p.setPen(QPen(Ink(f), 1.6));
             const QRectF b = r.adjusted(4, 4, -4, -4);
             p.drawLine(b.topLeft(), b.topLeft() + QPointF(4, 0));
             p.drawLine(b.topLeft(), b.topLeft() + QPointF(0, 4));
             p.drawLine(b.topRight(), b.topRight() + QPointF(-4, 0));
             p.drawLine(b.topRight(), b.topRight() + QPointF(0, 4));
             p.drawLine(b.bottomLeft(), b.bottomLeft() + QPointF(4, 0));
             p.drawLine(b.bottomLeft(), b.bottomLeft() + QPointF(0, -4));
             p.drawLine(b.bottomRight(), b.bottomRight() + QPointF(-4, 0));
             p.drawLine(b.bottomRight(), b.bottomRight() + QPointF(0, -4));
         }));
    Save(common + "ListAdd.png", ListButton(QStringLiteral("添加")));
    Save(common + "ListDelete.png", ListButton(QStringLiteral("移除")));
    Save(common + "ListRefresh.png", ListButton(QStringLiteral("刷新")));
    Save(common + "ListMode_Sequence.png", ListButton(QStringLiteral("顺序")));
    // These four-character captions take the shrinking path in ListButton.
    Save(common + "ListMode_RepeatSingle.png", ListButton(QStringLiteral("单个循环")));
    Save(common + "ListMode_RepeatAll.png", ListButton(QStringLiteral("全部循环")));

    // Every skin folder has its band picture; its lowest rows carry the title colour.
    const QDir skins(root);
    // Every subfolder is visited, Common included; folders without a readable BK.jpg are skipped.
    for (const QString& name : skins.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString folder = root + "/" + name + "/";
        const QImage band(folder + "BK.jpg");
        if (band.isNull())
            continue;
        // Samples the middle column of the second row from the bottom. darker(115) divides its
        // brightness by 1.15.
        const QColor face = band.pixelColor(band.width() / 2, band.height() - 2).darker(115);
        Save(folder + "LyricButton1.png", LineButton(42, face));
        Save(folder + "LyricButton2.png", LineButton(24, face));
        // The hidden variant uses a fixed grey in every skin.
        Save(folder + "LyricButton2_Hide.png", LineButton(24, QColor(0xB0, 0xB6, 0xBE)));
    }
    // Exit status is 1 when any save failed; 2 is reserved for a wrong argument count.
    return g_bFailed ? 1 : 0;
}
