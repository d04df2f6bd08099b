// Draws the pictures of the word test pages at build time, so that nothing binary is
// kept in the sources: the answer marks of the examination sheet
// (into the page folder given first) and the fill-in-letters panel (into the skin's
// common folder given second). Chromium reads a picture by its content, so the marks
// keep the names the pages use while they are stored as PNG. The speaker link's
// "Speech.gif" is the dictionary pages' own.

#include <QGuiApplication>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

QImage Canvas(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage Mark(bool bRight)
{
    QImage image = Canvas(18, 18);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(bRight ? QColor(0x2E, 0xA8, 0x3A) : QColor(0xE0, 0x3B, 0x2F));
    p.drawEllipse(QRectF(1, 1, 16, 16));
    QPen pen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    if (bRight) {
        QPainterPath tick;
        tick.moveTo(5, 9.5);
        tick.lineTo(8, 12.5);
        tick.lineTo(13, 6);
        p.drawPath(tick);
    } else {
        p.drawLine(QPointF(6, 6), QPointF(12, 12));
        p.drawLine(QPointF(12, 6), QPointF(6, 12));
    }
    return image;
}

// The ground of the fill-in-letters page: a soft band with faint letters.
QImage FillLetterGround()
{
    QImage image(820, 532, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient band(0, 0, 0, 532);
    band.setColorAt(0, QColor(0xF4, 0xF9, 0xFF));
    band.setColorAt(1, QColor(0xDD, 0xEC, 0xFB));
    p.fillRect(image.rect(), band);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(64);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(0x41, 0x9E, 0xFF, 28));
    const char* letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (int i = 0; i < 26; ++i) {
        const int x = 30 + (i * 131) % 760;
        const int y = 80 + (i * 197) % 420;
        p.drawText(QPoint(x, y), QString(QChar::fromLatin1(letters[i])));
    }
    return image;
}

// The card behind the word: white, rounded, with the skin's blue edge.
QImage Card()
{
    QImage image = Canvas(600, 200);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x9C, 0xC8, 0xF5), 2));
    p.setBrush(QColor(255, 255, 255, 235));
    p.drawRoundedRect(QRectF(2, 2, 596, 196), 12, 12);
    return image;
}

bool Save(const QImage& image, const QString& path)
{
    if (image.save(path, "PNG"))
        return true;
    std::fprintf(stderr, "wordart: cannot write %s\n", qPrintable(path));
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: wordart <page folder> <common skin folder>\n");
        return 2;
    }
    const QString pages = QString::fromLocal8Bit(argv[1]);
    const QString common = QString::fromLocal8Bit(argv[2]);
    if (!QDir().mkpath(pages) || !QDir().mkpath(common))
        return 1;
    bool ok = Save(Mark(true), pages + QStringLiteral("/Right.gif"));
    ok = Save(Mark(false), pages + QStringLiteral("/Error.gif")) && ok;
    ok = Save(FillLetterGround(), common + QStringLiteral("/FillLetter.gif")) && ok;
    ok = Save(Card(), common + QStringLiteral("/Panel.png")) && ok;
    return ok ? 0 : 1;
}
