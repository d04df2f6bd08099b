// Draws every image of the skin folder into the folder given on the command line:
// Skin/Common/ (images that do not change with the skin), one folder per shipped
// skin (background picture and preview), Skin/Logo.png and Skin/Skin.xml.
// Plain UTF-8 program: it is built without the GBK execution character set.

#include "skinpainter.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cstdio>
#include <vector>

using namespace skinart;

namespace {

// One shipped skin: folder is both the output directory and the Folder attribute in Skin.xml, and
// the three colours feed BandPicture, Preview and the TitleBK, ButtonBK and PageBK attributes.
struct SkinColours {
    const char* folder;
    const char* name;  // UTF-8 caption of the chooser
    QColor title, button, page;
};

// The first one is the default skin of a missing "Skin.ini".
const std::vector<SkinColours> kSkins = {
    {"Windows8Blue", "天空蓝", QColor(0x41, 0x9E, 0xFF), QColor(0x50, 0xB4, 0xFF), QColor(0xE1, 0xF0, 0xFF)},
    {"Windows8Green", "薄荷绿", QColor(0x1F, 0xA6, 0x6B), QColor(0x3C, 0xC4, 0x86), QColor(0xE2, 0xF6, 0xEC)},
    {"Windows8Coral", "珊瑚红", QColor(0xE2, 0x55, 0x4A), QColor(0xF0, 0x7B, 0x6C), QColor(0xFC, 0xEB, 0xE8)},
    {"Graphite", "石墨灰", QColor(0x47, 0x52, 0x62), QColor(0x6A, 0x7A, 0x90), QColor(0xEB, 0xEE, 0xF2)},
};

const QColor kWhite(255, 255, 255);
const QColor kInk(0x24, 0x24, 0x24);
// The same value as the first skin's title colour, used by the skin-independent art in Common/.
const QColor kAccent(0x41, 0x9E, 0xFF);

// Writes files under one root and records failures instead of stopping, so a single run reports
// every file it could not write, and main turns any failure into exit code 1.
class Writer {
public:
    explicit Writer(QString root) : m_root(std::move(root)) {}

    // Creates the parent folder first, so nested paths like "Windows8Blue/BK.jpg" work on an empty
    // root; a null format lets Qt pick one from the file suffix, and a quality of -1 keeps Qt's
    // default.
    void Save(const QString& relative, const QImage& image, const char* format = nullptr, int quality = -1)
    {
        const QString path = m_root + "/" + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (!image.save(path, format, quality)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            m_bFailed = true;
        }
    }
    // Truncate stops an older, longer file from keeping its tail, and a short write counts as a
    // failure just like a failed open.
    void SaveText(const QString& relative, const QByteArray& bytes)
    {
        const QString path = m_root + "/" + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            m_bFailed = true;
        }
    }
    bool Failed() const { return m_bFailed; }

private:
    QString m_root;
    bool m_bFailed = false;
};

// The weight is passed as an int and cast back to QFont::Weight, so callers can pass QFont::Bold
// directly.
QFont SansFont(int pixelSize, int weight = QFont::Normal)
{
    QFont font("Liberation Sans");
    font.setPixelSize(pixelSize);
    font.setWeight(static_cast<QFont::Weight>(weight));
    return font;
}

// Chinese captions drawn into the art; the program's screens are Chinese.
QFont CjkFont(int pixelSize, int weight = QFont::Normal)
{
    QFont font("Noto Sans CJK SC");
    font.setPixelSize(pixelSize);
    font.setWeight(static_cast<QFont::Weight>(weight));
    return font;
}

// Caption buttons of the title bar: white glyph, a light wash under the mouse.
QImage CaptionStrip(int w, int h, Glyph glyph, qreal glyphSize, bool danger)
{
    // The lambda paints one frame into the rectangle it is given. Normal gets no wash, and danger
    // makes Hover and Pressed red. The glyph box is centred in the frame: with glyphSize 8 in a 27
    // x 20 frame it is the 8 x 8 square at the frame's centre.
    return Strip(w, h, 3, [=](QPainter& p, const QRectF& r, Frame f) {
        if (f == Frame::Hover)
            p.fillRect(r, danger ? QColor(0xE8, 0x11, 0x23) : QColor(255, 255, 255, 60));
        else if (f == Frame::Pressed)
            p.fillRect(r, danger ? QColor(0xB1, 0x0C, 0x1A) : QColor(0, 0, 0, 40));
        const QRectF box(r.center().x() - glyphSize / 2, r.center().y() - glyphSize / 2, glyphSize, glyphSize);
        DrawGlyph(p, glyph, box, kWhite, 1.2);
    });
}

QImage FaceStrip(int w, int h, const QColor& normal, const QColor& hover, const QColor& pressed,
                 const QColor& border, const QColor& hoverBorder, qreal radius)
{
    return Strip(w, h, 3, [=](QPainter& p, const QRectF& r, Frame f) {
        // Hover and Pressed differ only in fill; both use hoverBorder, so the ring changes colour
        // as soon as the mouse enters.
        const QColor fill = f == Frame::Normal ? normal : f == Frame::Hover ? hover : pressed;
        DrawButtonFace(p, r.adjusted(0, 0, 0, 0), fill, f == Frame::Normal ? border : hoverBorder, radius);
    });
}

// The title band's two buttons (dictionary, new-word book) carry white captions over
// a band whose colour each skin chooses: a dark face inside a light ring inside a
// dark ring, so that one of the rings stands out from any band and the caption
// from the face.
QImage BandButtonStrip(int w, int h)
{
    // The outer face fills the whole frame in dark colour at radius 5, then the inset face covers
    // it 1 pixel in, so only a 1-pixel dark ring is left outside the light ring; drawing them in
    // the other order would hide the face.
    return Strip(w, h, 3, [](QPainter& p, const QRectF& r, Frame f) {
        const QColor face = f == Frame::Normal  ? QColor(0x1B, 0x7A, 0x45)
                          : f == Frame::Hover   ? QColor(0x1D, 0x82, 0x49)
                                                : QColor(0x14, 0x5E, 0x35);
        const QColor dark(0x0B, 0x2E, 0x1A);
        // The same dark colour as fill and border, which makes this face a solid dark plate.
        DrawButtonFace(p, r, dark, dark, 5);
        // The light ring is fully opaque only under the mouse and 225 otherwise.
        DrawButtonFace(p, r.adjusted(1, 1, -1, -1), face, QColor(255, 255, 255, f == Frame::Hover ? 255 : 225), 4);
    });
}

QImage ToolbarIcon(Glyph glyph)
{
    // The glyph box is centred across the 80-pixel width (22 + 36 + 22) and spans y 9 to 45,
    // leaving 6 pixels above the caption area that starts at y 51.
    QImage image = Canvas(80, 75);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The caption takes the bottom 24 pixels of the button.
    DrawGlyph(p, glyph, QRectF(22, 9, 36, 36), kWhite, 2.6);
    return image;
}

QImage ToolbarState()
{
    // The Normal frame stays fully transparent, so the icon sits on the band as it is; Hover and
    // Pressed add a white wash inset by 3 pixels, with alpha 38 and 72.
    return Strip(80, 75, 3, [](QPainter& p, const QRectF& r, Frame f) {
        if (f == Frame::Normal)
            return;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, f == Frame::Hover ? 38 : 72));
        p.drawRoundedRect(r.adjusted(3, 3, -3, -3), 6, 6);
        if (f == Frame::Pressed) {
            // The checked page also wears a bar under its caption.
            p.setBrush(QColor(255, 255, 255, 220));
            // Inset 26 pixels from each side: in an 80-pixel frame the bar runs from x 26 to 54, 2
            // pixels high and 4 above the bottom.
            p.drawRoundedRect(QRectF(r.left() + 26, r.bottom() - 4, r.width() - 52, 2), 1, 1);
        }
    });
}

QImage VolumeStrip(Glyph glyph)
{
    // Two frames only; the glyph is white at alpha 215 in Normal and fully white otherwise.
    return Strip(13, 12, 2, [=](QPainter& p, const QRectF& r, Frame f) {
        DrawGlyph(p, glyph, r.adjusted(0.5, 0.5, -0.5, -0.5), f == Frame::Normal ? QColor(255, 255, 255, 215) : kWhite, 1.1);
    });
}

QImage SpeakStrip()
{
    // Radius 10.5 on a 22-pixel height rounds the ends into a pill; the Normal border has alpha 0,
    // so the accent ring shows only on Hover and Pressed.
    return Strip(80, 22, 3, [](QPainter& p, const QRectF& r, Frame f) {
        const QColor fill = f == Frame::Normal ? QColor(255, 255, 255, 225) : f == Frame::Hover ? kWhite : QColor(0xDC, 0xEA, 0xF8);
        DrawButtonFace(p, r, fill, f == Frame::Normal ? QColor(255, 255, 255, 0) : QColor(0x41, 0x9E, 0xFF), 10.5);
        DrawGlyph(p, Glyph::Speaker, QRectF(r.left() + 7, r.top() + 6, 11, 10), kAccent, 1.2);
    });
}

// The small player's buttons: play, pause and stop, each normal, under the mouse
// and pressed, then stop greyed for "no medium"; cells of 16 x 16 read by their x.
QImage PocketuneStrip()
{
    // Three shapes times three frames fill cells 0 to 8, and cell 9 takes the greyed stop, so the
    // 160-pixel canvas holds exactly ten 16-pixel cells; for example Pause under the mouse is cell
    // 4 at x 64.
    enum class Shape { Play, Pause, Stop };
    QImage image = Canvas(160, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    auto cell = [&](int nIndex, Shape shape, Frame f) {
        // Each cell is inset half a pixel and made 15 wide, so the 1-pixel outline falls on whole
        // pixels inside the 16 x 16 cell.
        const QRectF r(nIndex * 16 + 0.5, 0.5, 15, 15);
        const QColor face = f == Frame::Disabled ? QColor(0xEE, 0xEE, 0xEE)
            : f == Frame::Pressed               ? QColor(0x2F, 0x7F, 0xD8)
            : f == Frame::Hover                 ? QColor(0x5C, 0xAE, 0xFF)
                                                : kAccent;
        // The outline is the face darkened by 15 per cent, except in the disabled cell, which has
        // a fixed light grey.
        p.setPen(f == Frame::Disabled ? QColor(0xC8, 0xC8, 0xC8) : face.darker(115));
        p.setBrush(face);
        p.drawEllipse(r);
        p.setPen(Qt::NoPen);
        p.setBrush(f == Frame::Disabled ? QColor(0xB4, 0xB4, 0xB4) : kWhite);
        // Pressed moves the mark half a pixel down and right, so the button looks pushed in.
        const QPointF c = r.center() + (f == Frame::Pressed ? QPointF(0.5, 0.5) : QPointF());
        if (shape == Shape::Play) {
            const QPointF tri[3] = {c + QPointF(-2.5, -4), c + QPointF(4, 0), c + QPointF(-2.5, 4)};
            p.drawPolygon(tri, 3);
        } else if (shape == Shape::Pause) {
            p.drawRect(QRectF(c.x() - 3.5, c.y() - 4, 2.5, 8));
            p.drawRect(QRectF(c.x() + 1, c.y() - 4, 2.5, 8));
        } else {
            p.drawRect(QRectF(c.x() - 3.5, c.y() - 3.5, 7, 7));
        }
    };
    int nIndex = 0;
    for (Shape shape : {Shape::Play, Shape::Pause, Shape::Stop})
        for (Frame f : {Frame::Normal, Frame::Hover, Frame::Pressed})
            cell(nIndex++, shape, f);
    // The counter stands at 9 after the loops, so the greyed stop goes into the last cell.
    cell(nIndex, Shape::Stop, Frame::Disabled);
    return image;
}

// A slider track: a rounded bar across the middle; `part` cuts the left cap, the
// stretchable middle or the right cap out of it.
enum class TrackPart { Left, Middle, Right };
// Every part draws the same rounded bar of height bar, centred vertically, and lets the canvas
// clip it. Left starts at x 1 and runs past the right edge, so only the left cap shows. Middle
// starts at -bar and ends at w + bar, so both caps are cut off and the piece can be stretched.
// Right starts at -bar and ends at w, so only the right cap shows. For the 6 x 14 progress pieces
// with bar 4, top is 5.
QImage Track(int w, int h, int bar, TrackPart part, const QColor& colour)
{
    QImage image = Canvas(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    const qreal top = (h - bar) / 2.0;
    const qreal extend = part == TrackPart::Middle ? bar : 0;
    QRectF rect(part == TrackPart::Right ? -bar : -extend, top, w + (part == TrackPart::Middle ? 2 * extend : bar), bar);
    if (part == TrackPart::Left)
        rect = QRectF(1, top, w + bar, bar);
    p.drawRoundedRect(rect, bar / 2.0, bar / 2.0);
    return image;
}

// A shadow disc of the full diameter, moved 0.6 pixels down, then a white disc 1 pixel smaller
// with a 1.5-pixel ring, so the shadow shows mostly along the lower edge; Thumb(14, 14, 12) gives
// radii 6 and 5 around (7, 7).
QImage Thumb(int w, int h, int diameter, const QColor& ring)
{
    QImage image = Canvas(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(w / 2.0, h / 2.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawEllipse(c + QPointF(0, 0.6), diameter / 2.0, diameter / 2.0);
    p.setPen(QPen(ring, 1.5));
    p.setBrush(kWhite);
    p.drawEllipse(c, diameter / 2.0 - 1, diameter / 2.0 - 1);
    return image;
}

// A red dot with a white ring, drawn inside the 14 x 14 canvas with 1.5 pixels to spare.
QImage Badge()
{
    QImage image = Canvas(14, 14);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kWhite, 1.5));
    p.setBrush(QColor(0xF0, 0x3E, 0x3E));
    p.drawEllipse(QRectF(1.5, 1.5, 11, 11));
    return image;
}

// Every size is a fraction of the rectangle's width, used for both x and y, so r must be square;
// all three callers pass squares. A side of 44 gives a corner radius of 9.68 and a stroke width of
// 4.84.
void PaintLogoMark(QPainter& p, const QRectF& r)
{
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, QColor(0x5B, 0xB2, 0xFF));
    g.setColorAt(1, QColor(0x1F, 0x6F, 0xE0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    const qreal radius = r.width() * 0.22;
    p.drawRoundedRect(r, radius, radius);
    // A "K" cut from two strokes.
    const qreal s = r.width();
    QPen pen(kWhite, s * 0.11, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    const QPointF o = r.topLeft();
    p.drawLine(o + QPointF(s * 0.34, s * 0.25), o + QPointF(s * 0.34, s * 0.75));
    p.drawLine(o + QPointF(s * 0.68, s * 0.25), o + QPointF(s * 0.40, s * 0.52));
    p.drawLine(o + QPointF(s * 0.46, s * 0.47), o + QPointF(s * 0.70, s * 0.75));
}

QImage Logo(int w, int h)
{
    QImage image = Canvas(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The mark takes the shorter side less 4 and is centred: for 50 x 48 the side is 44, placed at
    // (3, 2).
    const qreal side = std::min(w, h) - 4;
    PaintLogoMark(p, QRectF((w - side) / 2, (h - side) / 2, side, side));
    return image;
}

// Draws a 480 x 300 start-up picture: an accent gradient, four fading circles, the mark, the title
// and a fixed progress bar. The result is converted to RGB32, dropping alpha, because DrawCommon
// saves it as BMP.
QImage Splash(const QString& title, const QColor& accent)
{
    QImage image = Canvas(480, 300, kWhite);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 480, 300);
    g.setColorAt(0, accent.lighter(125));
    g.setColorAt(1, accent.darker(125));
    p.fillRect(image.rect(), g);
    p.setPen(Qt::NoPen);
    // Circle i has alpha 18 + 6i and radius 120 - 20i, and moves 40 pixels left and 30 down each
    // step, so the rings fade as they shrink towards the centre.
    for (int i = 0; i < 4; ++i) {
        p.setBrush(QColor(255, 255, 255, 18 + 6 * i));
        p.drawEllipse(QPointF(420 - i * 40, 40 + i * 30), 120 - i * 20, 120 - i * 20);
    }
    PaintLogoMark(p, QRectF(48, 88, 72, 72));
    p.setPen(kWhite);
    p.setFont(SansFont(44, QFont::Bold));
    p.drawText(QRectF(140, 82, 320, 56), Qt::AlignLeft | Qt::AlignVCenter, title);
    p.setFont(CjkFont(16));
    p.setPen(QColor(255, 255, 255, 210));
    p.drawText(QRectF(142, 136, 320, 28), Qt::AlignLeft | Qt::AlignVCenter, "背单词 · 读美文 · 练听力");
    p.setBrush(QColor(255, 255, 255, 70));
    p.setPen(Qt::NoPen);
    // The light track is 384 wide and the white part covers the first 150, a fixed picture rather
    // than live progress.
    p.drawRoundedRect(QRectF(48, 236, 384, 4), 2, 2);
    p.setBrush(kWhite);
    p.drawRoundedRect(QRectF(48, 236, 150, 4), 2, 2);
    p.setPen(QColor(255, 255, 255, 200));
    p.setFont(CjkFont(12));
    p.drawText(QRectF(48, 246, 384, 20), Qt::AlignLeft | Qt::AlignVCenter, "正在启动…");
    QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    return rgb;
}

// The home page's 160 x 120 tile: a blue gradient card, a light circle, the book glyph and "ABC"
// in the top-left corner.
QImage HomePicture()
{
    QImage image = Canvas(160, 120);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 160, 120);
    g.setColorAt(0, QColor(0x6F, 0xC1, 0xFF));
    g.setColorAt(1, QColor(0x2F, 0x80, 0xED));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(QRectF(0, 0, 160, 120), 12, 12);
    p.setBrush(QColor(255, 255, 255, 35));
    p.drawEllipse(QPointF(135, 20), 45, 45);
    DrawGlyph(p, Glyph::Book, QRectF(42, 30, 76, 60), kWhite, 3.2);
    p.setPen(QColor(255, 255, 255, 230));
    p.setFont(SansFont(15, QFont::Bold));
    p.drawText(QRectF(10, 8, 60, 20), Qt::AlignLeft, "ABC");
    return image;
}

// The home page's 220 x 203 advert card; the Chinese text has an explicit line break and also
// wraps inside its 190-wide box.
QImage Advert()
{
    QImage image = Canvas(220, 203);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 203);
    g.setColorAt(0, QColor(0xFF, 0xB3, 0x47));
    g.setColorAt(1, QColor(0xF5, 0x6B, 0x3A));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(QRectF(0, 0, 220, 203), 14, 14);
    p.setBrush(QColor(255, 255, 255, 40));
    p.drawEllipse(QPointF(190, 170), 70, 70);
    PaintLogoMark(p, QRectF(20, 22, 44, 44));
    p.setPen(kWhite);
    p.setFont(SansFont(26, QFont::Bold));
    p.drawText(QRectF(74, 22, 140, 44), Qt::AlignLeft | Qt::AlignVCenter, "Korvane");
    p.setFont(CjkFont(15));
    p.drawText(QRectF(20, 80, 190, 60), Qt::AlignLeft | Qt::TextWordWrap, "每天记几个单词\n访问我们的网站");
    DrawGlyph(p, Glyph::Headphones, QRectF(150, 140, 44, 44), kWhite, 3);
    return image;
}

QImage MobilePicture()
{
    QImage image = Canvas(64, 64);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3D, 0xB8, 0x6B));
    p.drawRoundedRect(QRectF(0, 0, 64, 64), 14, 14);
    DrawGlyph(p, Glyph::Phone, QRectF(14, 12, 36, 40), kWhite, 2.6);
    return image;
}

// The skin's band picture: its title colour with soft light shapes, wide enough to
// be stretched over the default window width.
QImage BandPicture(const SkinColours& skin, int w, int h)
{
    QImage image = Canvas(w, h, skin.title);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, w, 0);
    g.setColorAt(0, skin.title.darker(108));
    g.setColorAt(0.6, skin.title);
    g.setColorAt(1, skin.button);
    p.fillRect(image.rect(), g);
    p.setPen(Qt::NoPen);
    const qreal k = h / 100.0;
    p.setBrush(QColor(255, 255, 255, 22));
    p.drawEllipse(QPointF(w * 0.78, h * 0.2), 160 * k, 160 * k);
    p.setBrush(QColor(255, 255, 255, 16));
    p.drawEllipse(QPointF(w * 0.92, h * 0.95), 120 * k, 120 * k);
    QPainterPath wave;
    wave.moveTo(0, h * 0.8);
    // The wave goes across the lower part of the band, and the path closes along the bottom edge
    // so the filled area is everything under the curve.
    wave.cubicTo(w * 0.25, h * 0.55, w * 0.5, h * 1.05, w, h * 0.7);
    wave.lineTo(w, h);
    wave.lineTo(0, h);
    wave.closeSubpath();
    p.setBrush(QColor(255, 255, 255, 14));
    p.drawPath(wave);
    return image;
}

// Draws a 97 x 62 picture of the window in the skin's colours: the band, four icon squares, a
// white page with a button bar and text lines, and a 6-pixel bottom strip. It returns RGB32
// because main saves it as BMP.
QImage Preview(const SkinColours& skin)
{
    QImage image = Canvas(97, 62, skin.page);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The band is drawn at ten times the size it is shown at, then scaled down into the top 18
    // rows, so its shapes keep their proportions.
    p.drawImage(QRectF(0, 0, 97, 18), BandPicture(skin, 970, 180));
    p.fillRect(QRectF(0, 56, 97, 6), skin.title);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 220));
    for (int i = 0; i < 4; ++i)
        p.drawRoundedRect(QRectF(5 + i * 12, 6, 8, 8), 2, 2);
    p.setBrush(kWhite);
    p.drawRoundedRect(QRectF(5, 23, 87, 29), 2, 2);
    p.setBrush(skin.button);
    p.drawRoundedRect(QRectF(9, 27, 30, 5), 2, 2);
    p.setBrush(QColor(0xD5, 0xDA, 0xE1));
    // Line i is 70 - 12i wide: 70, 58 and 46, at y 36, 41 and 46.
    for (int i = 0; i < 3; ++i)
        p.drawRoundedRect(QRectF(9, 36 + i * 5, 70 - i * 12, 2.5), 1, 1);
    return image.convertToFormat(QImage::Format_RGB32);
}

// Navigation bar art: heading background (upper half used), folder and item icons,
// and the scroll bar pieces at the places the bar cuts them from.
QImage OutlookTitle()
{
    // The gradient fills only the top 22 rows, with a 1-pixel divider at row 21; the lower 22 rows
    // are the gradient's end colour, so a cut of any height up to 44 shows no seam.
    QImage image = Canvas(120, 44);
    QPainter p(&image);
    QLinearGradient g(0, 0, 0, 22);
    g.setColorAt(0, QColor(0xF7, 0xF9, 0xFC));
    g.setColorAt(1, QColor(0xE4, 0xEA, 0xF2));
    p.fillRect(QRectF(0, 0, 120, 22), g);
    p.fillRect(QRectF(0, 21, 120, 1), QColor(0xC9, 0xD3, 0xDF));
    p.fillRect(QRectF(0, 22, 120, 22), QColor(0xE4, 0xEA, 0xF2));
    return image;
}

QImage OutlookHeader()
{
    QImage image = Canvas(32, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    DrawGlyph(p, Glyph::Folder, QRectF(1, 1, 14, 14), QColor(0xE0, 0x9B, 0x2D), 1.3);
    DrawGlyph(p, Glyph::Page, QRectF(17, 1, 14, 14), QColor(0x41, 0x7E, 0xC8), 1.2);
    return image;
}

// Three 15-pixel rows, one per face and mark colour pair, each holding an up arrow at x 0, a down
// arrow at x 16, a thumb body at x 33 and three grip lines from x 52 to 61. A plain track piece at
// x 64 is drawn in the first row only.
QImage ScrollBarPieces()
{
    QImage image = Canvas(80, 45);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor faces[] = {QColor(0xE9, 0xED, 0xF2), QColor(0xD6, 0xE6, 0xF7), QColor(0xBF, 0xD6, 0xEF)};
    const QColor marks[] = {QColor(0x6B, 0x76, 0x85), QColor(0x2F, 0x6F, 0xC0), QColor(0x1F, 0x55, 0x9A)};
    for (int row = 0; row < 3; ++row) {
        const qreal y = row * 15;
        for (int col = 0; col < 2; ++col) {
            const QRectF r(col * 16, y, 16, 15);
            p.fillRect(r, faces[row]);
            DrawGlyph(p, col == 0 ? Glyph::Up : Glyph::Down, r.adjusted(4, 4, -4, -4), marks[row], 1.4);
        }
        // Thumb body rows are cut from y = 1, 16, 31.
        p.fillRect(QRectF(33, y + 1, 14, 14), faces[row].darker(row == 0 ? 104 : 108));
        p.setPen(QPen(marks[row], 1));
        for (int i = 0; i < 3; ++i)
            p.drawLine(QPointF(52, y + 5.5 + i * 2), QPointF(61, y + 5.5 + i * 2));
        // Resets the pen so the next row's fillRect calls and glyphs start from no stroke.
        p.setPen(Qt::NoPen);
    }
    p.fillRect(QRectF(64, 0, 16, 15), QColor(0xF3, 0xF5, 0xF8));
    return image;
}

// Writes one Skin element per entry of kSkins, in table order and ending in CRLF; the caption goes
// in as its raw UTF-8 bytes.
QByteArray SkinXml()
{
    QByteArray xml;
    for (const auto& skin : kSkins) {
        // name() gives "#rrggbb"; dropping the first character and upper-casing turns 0x419EFF
        // into "419EFF".
        const auto hex = [](const QColor& c) { return c.name(QColor::HexRgb).mid(1).toUpper().toLatin1(); };
        xml += "<Skin Name=\"" + QByteArray(skin.name) + "\" Folder=\"" + skin.folder + "\" TitleBK=\"" +
               hex(skin.title) + "\" ButtonBK=\"" + hex(skin.button) + "\" PageBK=\"" + hex(skin.page) + "\"/>\r\n";
    }
    return xml;
}

// The chooser page: the dialog replaces its body with a table of previews.
QByteArray ChooserPage()
{
    // The .Select rule draws a green disc with a rotated L-shaped border as a tick, and the other
    // classes style the preview cells the dialog inserts.
    return "<!DOCTYPE html>\r\n"
           "<html><head><meta charset=\"utf-8\"><style>\r\n"
           "body{margin:0;padding:8px 12px;overflow:hidden;font:12px 'Noto Sans CJK SC',sans-serif;color:#333;}\r\n"
           "table{border-collapse:collapse;}\r\n"
           ".subItem{width:105px;height:81px;vertical-align:top;text-align:center;}\r\n"
           ".smallPic{margin:4px 0 0 0;}\r\n"
           ".smallPic img{border:1px solid #c9d3df;border-radius:3px;display:block;margin:0 auto;}\r\n"
           ".smallPic a:hover img{border-color:#419eff;}\r\n"
           ".name{margin:3px 0 0 0;}\r\n"
           ".name a{color:#333;text-decoration:none;}\r\n"
           ".name a:hover{color:#1f6fe0;}\r\n"
           ".Select{position:absolute;width:22px;height:22px;border-radius:11px;background:#2db36a;"
           "box-shadow:0 1px 3px rgba(0,0,0,.3);}\r\n"
           ".Select:after{content:'';position:absolute;left:8px;top:4px;width:5px;height:10px;"
           "border:solid #fff;border-width:0 2px 2px 0;transform:rotate(45deg);}\r\n"
           "</style></head><body></body></html>\r\n";
}

// Writes the images that every skin shares under Common/, all through one Writer, so each failure
// is recorded and the rest are still written.
void DrawCommon(Writer& out)
{
    // The Close button is the only caption button with danger set, so only it turns red under the
    // mouse.
    out.Save("Common/Close.png", CaptionStrip(27, 20, Glyph::Close, 8, true));
    out.Save("Common/Max.png", CaptionStrip(27, 20, Glyph::Maximize, 8, false));
    out.Save("Common/Restore.png", CaptionStrip(27, 20, Glyph::Restore, 8, false));
    out.Save("Common/Min.png", CaptionStrip(27, 20, Glyph::Minimize, 8, false));
    out.Save("Common/Menu.png", CaptionStrip(27, 20, Glyph::Menu, 9, false));
    // The skin button gets a wash narrowed by 1 pixel on each side, the same Hover and Pressed
    // colours as the caption buttons.
    out.Save("Common/Skin.png", Strip(22, 18, 3, [](QPainter& p, const QRectF& r, Frame f) {
                 if (f != Frame::Normal) {
                     p.setPen(Qt::NoPen);
                     p.setBrush(f == Frame::Hover ? QColor(255, 255, 255, 60) : QColor(0, 0, 0, 40));
                     p.drawRoundedRect(r.adjusted(1, 0, -1, 0), 3, 3);
                 }
                 DrawGlyph(p, Glyph::Shirt, QRectF(r.left() + 5, r.top() + 3, 12, 12), kWhite, 1.2);
             }));
    out.Save("Common/Button.png", FaceStrip(64, 22, QColor(0xFD, 0xFD, 0xFD), QColor(0xE8, 0xF3, 0xFF),
                                            QColor(0xCC, 0xE4, 0xF7), QColor(0xB4, 0xBC, 0xC6),
                                            QColor(0x41, 0x9E, 0xFF), 3));
    out.Save("Common/GreenButton.png", BandButtonStrip(52, 24));
    out.Save("Common/Speak.png", SpeakStrip());
    out.Save("Common/Pocketune.png", PocketuneStrip());
    out.Save("Common/Volume.png", VolumeStrip(Glyph::Speaker));
    out.Save("Common/VolumeDisable.png", VolumeStrip(Glyph::SpeakerMuted));
    // The volume track is a stretchable middle piece only, while the progress track gets left,
    // middle and right pieces.
    out.Save("Common/VolumeBK.png", Track(60, 24, 4, TrackPart::Middle, QColor(255, 255, 255, 170)));
    out.Save("Common/VolumeThumb.png", Thumb(10, 24, 10, QColor(0xD0, 0xD6, 0xDE)));
    out.Save("Common/PrograssLeft.png", Track(6, 14, 4, TrackPart::Left, QColor(0xB9, 0xC2, 0xCD)));
    out.Save("Common/PrograssBK.png", Track(100, 14, 4, TrackPart::Middle, QColor(0xB9, 0xC2, 0xCD)));
    out.Save("Common/PrograssRight.png", Track(6, 14, 4, TrackPart::Right, QColor(0xB9, 0xC2, 0xCD)));
    out.Save("Common/PrograssThumb.png", Thumb(14, 14, 12, kAccent));
    out.Save("Common/Toolbar_BK.png", ToolbarState());
    out.Save("Common/Toolbar_Main.png", ToolbarIcon(Glyph::Home));
    out.Save("Common/Toolbar_Word.png", ToolbarIcon(Glyph::Cards));
    out.Save("Common/Toolbar_Spoken.png", ToolbarIcon(Glyph::Chat));
    out.Save("Common/Toolbar_Read.png", ToolbarIcon(Glyph::Book));
    out.Save("Common/Toolbar_audio.png", ToolbarIcon(Glyph::Headphones));
    out.Save("Common/Toolbar_Media.png", ToolbarIcon(Glyph::Film));
    out.Save("Common/You.png", Badge());
    out.Save("Common/Main_Image.png", HomePicture());
    out.Save("Common/Main_AD.png", Advert());
    out.Save("Common/Android_LearnWord.png", MobilePicture());
    out.Save("Common/OutlookbarTitle.png", OutlookTitle());
    out.Save("Common/OutlookbarHeader.png", OutlookHeader());
    out.Save("Common/ScrollV.png", ScrollBarPieces());
    // Each splash pairs a file with its title and accent colour, and every one is written as BMP.
    const struct {
        const char* file;
        const char* title;
        QColor accent;
    } splashes[] = {
        {"Common/Splash.bmp", "Korvane", QColor(0x41, 0x9E, 0xFF)},
        {"Common/Splash2.bmp", "Sonvault", QColor(0x1F, 0xA6, 0x6B)},
        {"Common/Splash3.bmp", "Pagevault", QColor(0xE2, 0x55, 0x4A)},
        {"Common/Splash4.bmp", "Ingestra", QColor(0x6A, 0x5A, 0xCD)},
    };
    for (const auto& s : splashes)
        out.Save(s.file, Splash(s.title, s.accent), "BMP");
    out.SaveText("Common/Skin.html", ChooserPage());
}

}  // namespace

// Takes exactly one argument, the output root; any other count prints usage and returns 2 before
// anything is written.
int main(int argc, char** argv)
{
    // The QGuiApplication has to exist before any QFont is used or text is drawn, and the splash,
    // advert and home pictures draw text.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <skin folder>\n", argv[0]);
        return 2;
    }
    Writer out(QString::fromLocal8Bit(argv[1]));
    DrawCommon(out);
    // The logo sits at the root, beside the skin folders rather than in Common/.
    out.Save("Logo.png", Logo(50, 48));
    for (const auto& skin : kSkins) {
        const QString folder = QString::fromLatin1(skin.folder);
        // JPEG holds no alpha, so the band is converted to RGB32 first and saved at quality 92.
        out.Save(folder + "/BK.jpg", BandPicture(skin, 1200, 100).convertToFormat(QImage::Format_RGB32), "JPG", 92);
        out.Save(folder + "/Skin.bmp", Preview(skin), "BMP");
    }
    // Written last: the build takes this file as the sign that the folder is complete.
    out.SaveText("Skin.xml", SkinXml());
    // Returns 1 if any save failed, even though every other file was still written.
    return out.Failed() ? 1 : 0;
}
