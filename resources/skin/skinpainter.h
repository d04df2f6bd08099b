#pragma once

// Drawing of the skin images: flat shapes and line glyphs on transparent ground,
// built from painter paths so that they stay crisp at the small sizes the windows use.

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>

#include <functional>

class QPainter;

namespace skinart {

// Look of one frame of a button strip.
enum class Frame { Normal = 0, Hover = 1, Pressed = 2, Disabled = 3 };

// A horizontal strip of `frames` equal frames, each drawn by `paint` into its rectangle.
QImage Strip(int frameWidth, int height, int frames, const std::function<void(QPainter&, const QRectF&, Frame)>& paint);
QImage Canvas(int width, int height, const QColor& fill = Qt::transparent);

// Line glyphs, drawn centred in `box` with the given colour and stroke width.
enum class Glyph {
    Close, Maximize, Restore, Minimize, Menu, Shirt,
    Home, Cards, Chat, Book, Headphones, Film,
    Speaker, SpeakerMuted, Phone, Folder, Page, Up, Down,
};
void DrawGlyph(QPainter& p, Glyph glyph, const QRectF& box, const QColor& colour, qreal stroke);

// A rounded button face with a 1-pixel border.
void DrawButtonFace(QPainter& p, const QRectF& r, const QColor& fill, const QColor& border, qreal radius);

QColor Mix(const QColor& a, const QColor& b, qreal t);

} // namespace skinart
