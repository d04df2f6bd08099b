/*
 * Renders the skin's images with QPainter. Canvas makes a premultiplied ARGB image filled with one
 * colour. Strip lays frames side by side on such a canvas and passes each frame's rectangle to a
 * caller-supplied callback. DrawButtonFace, DrawGlyph and Mix supply the shapes and colours those
 * callbacks use. DrawGlyph builds a GlyphPen over the target box that maps a square coordinate
 * space onto it, so each glyph is written once in unit coordinates and scales to any box size.
 */
#include "skinpainter.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace skinart {

QImage Canvas(int width, int height, const QColor& fill)
{
    // Premultiplied ARGB keeps the alpha channel, so the default transparent fill from the header
    // gives a see-through ground for later drawing.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

QImage Strip(int frameWidth, int height, int frames, const std::function<void(QPainter&, const QRectF&, Frame)>& paint)
{
    // The strip is frames times frameWidth wide: a frameWidth of 20 with 4 frames gives an
    // 80-pixel-wide image.
    QImage image = Canvas(frameWidth * frames, height);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < frames; ++i) {
        // The save and restore around each callback reset pen, brush, opacity and clip, so nothing
        // one frame's callback leaves set reaches the next frame.
        p.save();
        // Frame i starts at i * frameWidth, so with a width of 20, frame 2 covers x 40 to 60.
        const QRectF r(i * frameWidth, 0, frameWidth, height);
        // The clip stops strokes or shapes that spill past this rectangle from bleeding into the
        // neighbouring frames.
        p.setClipRect(r);
        // The index is cast straight to Frame, so indices 0 to 3 become Normal, Hover, Pressed and
        // Disabled in that order.
        paint(p, r, static_cast<Frame>(i));
        p.restore();
    }
    return image;
}

QColor Mix(const QColor& a, const QColor& b, qreal t)
{
    // Every channel, alpha included, moves linearly from a to b. A t of 0 returns a and 1 returns
    // b, and 0.5 between black and white gives 0.5 in each colour channel.
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

void DrawButtonFace(QPainter& p, const QRectF& r, const QColor& fill, const QColor& border, qreal radius)
{
    p.setPen(QPen(border, 1));
    p.setBrush(fill);
    // A 1-pixel pen is centred on the path, so insetting the rectangle by half a pixel keeps the
    // whole border inside r and on pixel centres, which gives a sharp line.
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

namespace {

// Glyph coordinates run from -1 to 1 across the shorter side of the box.
class GlyphPen {
public:
    // The box centre becomes the origin and half the shorter side the unit. For a 20 by 16 box at
    // the origin, m_c is (10, 8), m_s is 8, and P(-1, -1) maps to (2, 0). The pen is round-capped
    // and round-joined, and the brush is cleared on the painter itself. Neither is restored, so
    // the painter keeps them after DrawGlyph returns.
    GlyphPen(QPainter& p, const QRectF& box, const QColor& colour, qreal stroke)
        : m_p(p), m_c(box.center()), m_s(std::min(box.width(), box.height()) / 2), m_colour(colour)
    {
        m_p.setPen(QPen(colour, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        m_p.setBrush(Qt::NoBrush);
    }
    QPointF P(qreal x, qreal y) const { return m_c + QPointF(x * m_s, y * m_s); }
    // R maps the corners (x, y) and (x + w, y + h) to build a rectangle, and S scales a plain
    // length such as a corner radius.
    QRectF R(qreal x, qreal y, qreal w, qreal h) const { return QRectF(P(x, y), P(x + w, y + h)); }
    qreal S(qreal v) const { return v * m_s; }
    void Line(qreal x1, qreal y1, qreal x2, qreal y2) const { m_p.drawLine(P(x1, y1), P(x2, y2)); }
    // Each filled part below turns the brush on and then off again, so the outlines drawn after it
    // stay hollow.
    void Fill(bool on) const { m_p.setBrush(on ? QBrush(m_colour) : Qt::NoBrush); }
    QPainter& Painter() const { return m_p; }

private:
    // Only a reference is held, so the painter must outlive the GlyphPen.
    QPainter& m_p;
    QPointF m_c;
    qreal m_s;
    QColor m_colour;
};

// Draws the filled speaker body on the left, which Speaker and SpeakerMuted share. It then clears
// the brush so the waves or the cross drawn afterwards are plain strokes.
void Speaker(const GlyphPen& g)
{
    QPainterPath body;
    body.moveTo(g.P(-0.95, -0.3));
    body.lineTo(g.P(-0.55, -0.3));
    body.lineTo(g.P(-0.1, -0.75));
    body.lineTo(g.P(-0.1, 0.75));
    body.lineTo(g.P(-0.55, 0.3));
    body.lineTo(g.P(-0.95, 0.3));
    body.closeSubpath();
    g.Fill(true);
    g.Painter().drawPath(body);
    g.Fill(false);
}

}  // namespace

void DrawGlyph(QPainter& p, Glyph glyph, const QRectF& box, const QColor& colour, qreal stroke)
{
    const GlyphPen g(p, box, colour, stroke);
    switch (glyph) {
    case Glyph::Close:
        g.Line(-0.8, -0.8, 0.8, 0.8);
        g.Line(0.8, -0.8, -0.8, 0.8);
        break;
    case Glyph::Maximize:
        p.drawRect(g.R(-0.8, -0.8, 1.6, 1.6));
        break;
    case Glyph::Restore:
        // The front window is a whole rectangle. The rear one, offset up and right, is drawn only
        // as the four segments outside the front rectangle, so no line crosses it.
        p.drawRect(g.R(-0.8, -0.4, 1.2, 1.2));
        g.Line(-0.4, -0.4, -0.4, -0.8);
        g.Line(-0.4, -0.8, 0.8, -0.8);
        g.Line(0.8, -0.8, 0.8, 0.4);
        g.Line(0.8, 0.4, 0.4, 0.4);
        break;
    case Glyph::Minimize:
        // The bar sits at 0.1, a little below the middle of the box.
        g.Line(-0.8, 0.1, 0.8, 0.1);
        break;
    case Glyph::Menu:
        g.Line(-0.8, -0.6, 0.8, -0.6);
        g.Line(-0.8, 0.0, 0.8, 0.0);
        g.Line(-0.8, 0.6, 0.8, 0.6);
        break;
    case Glyph::Shirt: {
        QPainterPath path;
        path.moveTo(g.P(-0.35, -0.8));
        path.lineTo(g.P(-0.95, -0.45));
        path.lineTo(g.P(-0.7, 0.0));
        path.lineTo(g.P(-0.5, -0.12));
        path.lineTo(g.P(-0.5, 0.85));
        path.lineTo(g.P(0.5, 0.85));
        path.lineTo(g.P(0.5, -0.12));
        path.lineTo(g.P(0.7, 0.0));
        path.lineTo(g.P(0.95, -0.45));
        path.lineTo(g.P(0.35, -0.8));
        // The quad curve from the right shoulder back to the start dips toward y -0.45, forming
        // the collar and closing the outline.
        path.quadTo(g.P(0, -0.45), g.P(-0.35, -0.8));
        path.closeSubpath();
        p.drawPath(path);
        break;
    }
    case Glyph::Home: {
        QPainterPath roof;
        // The roof is an open path and the walls have no top edge, so only the roof closes the
        // house from above.
        roof.moveTo(g.P(-0.95, -0.05));
        roof.lineTo(g.P(0, -0.85));
        roof.lineTo(g.P(0.95, -0.05));
        p.drawPath(roof);
        QPainterPath house;
        house.moveTo(g.P(-0.65, -0.25));
        house.lineTo(g.P(-0.65, 0.8));
        house.lineTo(g.P(0.65, 0.8));
        house.lineTo(g.P(0.65, -0.25));
        p.drawPath(house);
        p.drawRoundedRect(g.R(-0.2, 0.25, 0.4, 0.55), g.S(0.05), g.S(0.05));
        break;
    }
    case Glyph::Cards: {
        p.save();
        // The 0.55 opacity applies only to the rear card between save and restore. The front card
        // is then drawn at full strength over it.
        p.setOpacity(0.55);
        p.drawRoundedRect(g.R(-0.55, -0.85, 1.4, 1.5), g.S(0.15), g.S(0.15));
        p.restore();
        p.drawRoundedRect(g.R(-0.85, -0.6, 1.4, 1.5), g.S(0.15), g.S(0.15));
        // A letter A on the front card.
        QPainterPath a;
        a.moveTo(g.P(-0.45, 0.6));
        a.lineTo(g.P(-0.15, -0.3));
        a.lineTo(g.P(0.15, 0.6));
        p.drawPath(a);
        g.Line(-0.34, 0.28, 0.04, 0.28);
        break;
    }
    case Glyph::Chat: {
        QPainterPath back;
        back.addRoundedRect(g.R(-0.15, -0.85, 1.1, 0.85), g.S(0.3), g.S(0.3));
        p.save();
        p.setOpacity(0.55);
        p.drawPath(back);
        p.restore();
        QPainterPath front;
        front.addRoundedRect(g.R(-0.95, -0.35, 1.2, 0.9), g.S(0.3), g.S(0.3));
        QPainterPath tail;
        tail.moveTo(g.P(-0.65, 0.5));
        tail.lineTo(g.P(-0.75, 0.9));
        tail.lineTo(g.P(-0.3, 0.55));
        // Uniting the front bubble with the tail gives one outline, so no stroke is drawn where
        // the tail meets the bubble.
        p.drawPath(front.united(tail));
        // The three dots sit at y 0.1, the vertical middle of the front bubble, which spans -0.35
        // to 0.55.
        for (qreal x : {-0.6, -0.35, -0.1}) {
            g.Fill(true);
            p.drawEllipse(g.P(x, 0.1), g.S(0.05), g.S(0.05));
            g.Fill(false);
        }
        break;
    }
    case Glyph::Book: {
        QPainterPath left;
        left.moveTo(g.P(0, -0.55));
        left.quadTo(g.P(-0.45, -0.85), g.P(-0.95, -0.7));
        left.lineTo(g.P(-0.95, 0.65));
        left.quadTo(g.P(-0.45, 0.5), g.P(0, 0.8));
        left.quadTo(g.P(0.45, 0.5), g.P(0.95, 0.65));
        left.lineTo(g.P(0.95, -0.7));
        left.quadTo(g.P(0.45, -0.85), g.P(0, -0.55));
        // The path runs round both pages and ends with a line down the middle, which forms the
        // spine.
        left.lineTo(g.P(0, 0.8));
        p.drawPath(left);
        p.save();
        p.setOpacity(0.6);
        // The text lines are drawn at 0.6 opacity and sit lower at the spine end on each page.
        for (qreal y : {-0.3, 0.0, 0.3}) {
            g.Line(-0.7, y - 0.05, -0.25, y + 0.05);
            g.Line(0.25, y + 0.05, 0.7, y - 0.05);
        }
        p.restore();
        break;
    }
    case Glyph::Headphones: {
        QPainterPath arc;
        arc.moveTo(g.P(-0.75, 0.25));
        // Both control points lie at y -1.05, outside the unit square, which pulls the band up to
        // the top of the box.
        arc.cubicTo(g.P(-0.85, -1.05), g.P(0.85, -1.05), g.P(0.75, 0.25));
        p.drawPath(arc);
        g.Fill(true);
        p.drawRoundedRect(g.R(-0.95, 0.1, 0.4, 0.75), g.S(0.15), g.S(0.15));
        p.drawRoundedRect(g.R(0.55, 0.1, 0.4, 0.75), g.S(0.15), g.S(0.15));
        g.Fill(false);
        break;
    }
    case Glyph::Film: {
        p.drawRoundedRect(g.R(-0.95, -0.7, 1.9, 1.4), g.S(0.18), g.S(0.18));
        QPainterPath play;
        play.moveTo(g.P(-0.25, -0.38));
        play.lineTo(g.P(0.4, 0));
        play.lineTo(g.P(-0.25, 0.38));
        play.closeSubpath();
        g.Fill(true);
        p.drawPath(play);
        g.Fill(false);
        break;
    }
    case Glyph::Speaker:
        Speaker(g);
        // drawArc takes angles in sixteenths of a degree, so each wave runs from -45 to +45
        // degrees on the right. The first rectangle is centred on the origin and the second on x
        // 0.2, so the outer wave reaches out to 0.95.
        p.drawArc(g.R(-0.4, -0.45, 0.8, 0.9), -45 * 16, 90 * 16);
        p.drawArc(g.R(-0.55, -0.85, 1.5, 1.7), -45 * 16, 90 * 16);
        break;
    case Glyph::SpeakerMuted:
        Speaker(g);
        // The cross takes the place of the waves, to the right of the speaker body.
        g.Line(0.25, -0.35, 0.9, 0.35);
        g.Line(0.9, -0.35, 0.25, 0.35);
        break;
    case Glyph::Phone:
        p.drawRoundedRect(g.R(-0.55, -0.95, 1.1, 1.9), g.S(0.18), g.S(0.18));
        // A short bar near the top and a small filled dot near the bottom sit inside the outline.
        g.Line(-0.15, -0.78, 0.15, -0.78);
        g.Fill(true);
        p.drawEllipse(g.P(0, 0.72), g.S(0.08), g.S(0.08));
        g.Fill(false);
        break;
    case Glyph::Folder: {
        QPainterPath path;
        path.moveTo(g.P(-0.9, -0.65));
        path.lineTo(g.P(-0.25, -0.65));
        path.lineTo(g.P(-0.05, -0.4));
        path.lineTo(g.P(0.9, -0.4));
        path.lineTo(g.P(0.9, 0.7));
        path.lineTo(g.P(-0.9, 0.7));
        path.closeSubpath();
        p.drawPath(path);
        break;
    }
    case Glyph::Page:
        p.drawRoundedRect(g.R(-0.65, -0.85, 1.3, 1.7), g.S(0.1), g.S(0.1));
        for (qreal y : {-0.4, 0.0, 0.4})
            g.Line(-0.35, y, 0.35, y);
        break;
    case Glyph::Up:
        // Each chevron is two segments meeting on the centre line: Up peaks at y -0.3, and Down
        // mirrors it with its point at 0.3.
        g.Line(-0.6, 0.3, 0, -0.3);
        g.Line(0, -0.3, 0.6, 0.3);
        break;
    case Glyph::Down:
        g.Line(-0.6, -0.3, 0, 0.3);
        g.Line(0, 0.3, 0.6, -0.3);
        break;
    }
}

} // namespace skinart
