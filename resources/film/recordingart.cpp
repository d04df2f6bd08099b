// Draws the microphone picture that the film's subtitle pane shows behind the line
// while the learner reads it aloud. Chromium reads a picture by its content, so it
// keeps the name the page uses while it is stored as PNG.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

QImage DrawRecording()
{
    QImage image(72, 96, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Pale, so that the subtitle line drawn over it stays readable.
    const QColor body(255, 140, 120, 64);
    const QColor stand(150, 170, 200, 72);
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawRoundedRect(QRectF(24, 6, 24, 46), 12, 12);
    p.setBrush(QColor(255, 255, 255, 96));
    for (int y = 16; y <= 40; y += 8)
        p.drawRect(QRectF(28, y, 16, 2));
    QPen pen(stand, 5, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    QPainterPath cradle;
    cradle.moveTo(16, 32);
    cradle.cubicTo(16, 72, 56, 72, 56, 32);
    p.drawPath(cradle);
    p.drawLine(QPointF(36, 64), QPointF(36, 84));
    p.drawLine(QPointF(22, 88), QPointF(50, 88));
    return image;
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: korv_recordingart FILE\n");
        return 2;
    }
    if (!DrawRecording().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "%s cannot be written\n", argv[1]);
        return 1;
    }
    return 0;
}
