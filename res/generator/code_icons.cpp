// Vector icons of the media transport buttons on the Multimedia page; the
// other code buttons carry short text legends (code_legends.cpp).

#include <QPainter>
#include <QPainterPath>

#include "res/generator/element_art.h"

namespace zd30::res {
namespace {

// Media codes with an icon.
enum MediaCode {
    // These values are matched against the `code` passed to draw_code_icon; any code not listed
    // draws nothing.
    kNextTrack = 108,
    kPreviousTrack = 109,
    kStop = 110,
    kPlayPause = 111,
    kMute = 112,
    kVolumeUp = 113,
    kVolumeDown = 114,
    kMediaSelect = 115,
};

// A triangle pointing right (dir 1) or left (dir -1) in a box of side s at (x, y).
QPolygonF triangle(qreal x, qreal y, qreal s, int dir) {
    // The point is at the right for dir 1 and at the left otherwise. The box's left edge is always
    // x, its top y and its height s.
    if (dir > 0) return QPolygonF({QPointF(x, y), QPointF(x + s, y + s / 2), QPointF(x, y + s)});
    return QPolygonF({QPointF(x + s, y), QPointF(x, y + s / 2), QPointF(x + s, y + s)});
}

// A filled speaker: a box 1.5u wide and 2.4u tall from -3u to -1.5u, widening to a cone 6u tall at
// 0.5u, drawn with the current brush and pen.
void speaker(QPainter& p, const QPointF& c, qreal u) {
    QPainterPath body;
    body.moveTo(c + QPointF(-3 * u, -1.2 * u));
    body.lineTo(c + QPointF(-1.5 * u, -1.2 * u));
    body.lineTo(c + QPointF(0.5 * u, -3 * u));
    body.lineTo(c + QPointF(0.5 * u, 3 * u));
    body.lineTo(c + QPointF(-1.5 * u, 1.2 * u));
    body.lineTo(c + QPointF(-3 * u, 1.2 * u));
    body.closeSubpath();
    p.drawPath(body);
}

}  // namespace

bool draw_code_icon(QPainter& p, const QRectF& r, int code, const QColor& ink) {
    // One u is a twelfth of the shorter side, so every glyph scales with the button; the shapes
    // stay within about 4.5u of the centre.
    const qreal u = std::min(r.width(), r.height()) / 12.0;
    const QPointF c = r.center();
    // save and restore leave the caller's pen, brush and render hints as they were.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    const qreal s = 5 * u;
    bool drawn = true;
    switch (code) {
        case kPlayPause:
            // The triangle spans -4u to +1u, and the two bars span 1.6u to 2.7u and 3.4u to 4.5u.
            p.drawPolygon(triangle(c.x() - 4 * u, c.y() - s / 2, s, 1));
            p.drawRect(QRectF(c.x() + 1.6 * u, c.y() - s / 2, 1.1 * u, s));
            p.drawRect(QRectF(c.x() + 3.4 * u, c.y() - s / 2, 1.1 * u, s));
            break;
        case kStop: p.drawRect(QRectF(c.x() - 2.2 * u, c.y() - 2.2 * u, 4.4 * u, 4.4 * u)); break;
        case kNextTrack:
            // Two 4u-wide triangles overlap by 0.2u and end at 3.3u, where the bar starts.
            p.drawPolygon(triangle(c.x() - 4.5 * u, c.y() - s / 2, s * 0.8, 1));
            p.drawPolygon(triangle(c.x() - 0.7 * u, c.y() - s / 2, s * 0.8, 1));
            p.drawRect(QRectF(c.x() + 3.3 * u, c.y() - s / 2, 1.1 * u, s));
            break;
        case kPreviousTrack:
            // Mirrors the next-track glyph: the bar starts at -4.4u and the triangles point left.
            p.drawRect(QRectF(c.x() - 4.4 * u, c.y() - s / 2, 1.1 * u, s));
            p.drawPolygon(triangle(c.x() - 3.3 * u, c.y() - s / 2, s * 0.8, -1));
            p.drawPolygon(triangle(c.x() + 0.5 * u, c.y() - s / 2, s * 0.8, -1));
            break;
        case kMute:
        case kVolumeUp:
        case kVolumeDown: {
            // The speaker is shifted 0.8u left so the mark fits at 2.6u right of centre.
            speaker(p, c + QPointF(-0.8 * u, 0), u);
            // The pen is set only after the speaker, which is filled without an outline; its width
            // is at least 1.2 pixels.
            p.setPen(QPen(ink, std::max<qreal>(1.2, u * 0.9), Qt::SolidLine, Qt::RoundCap));
            const QPointF m = c + QPointF(2.6 * u, 0);
            const qreal a = 1.3 * u;
            // Mute crosses the mark, volume down draws a minus, and volume up adds an upright
            // stroke to make a plus.
            if (code == kMute) {
                p.drawLine(m + QPointF(-a, -a), m + QPointF(a, a));
                p.drawLine(m + QPointF(-a, a), m + QPointF(a, -a));
            } else {
                p.drawLine(m + QPointF(-a, 0), m + QPointF(a, 0));
                if (code == kVolumeUp) p.drawLine(m + QPointF(0, -a), m + QPointF(0, a));
            }
            break;
        }
        case kMediaSelect: {
            // A note: head and stem with a flag.
            p.drawEllipse(QRectF(c.x() - 3 * u, c.y() + 0.8 * u, 3.2 * u, 2.4 * u));
            // The stem sits at the right of the head, which spans -3u to 0.2u.
            p.drawRect(QRectF(c.x() - 0.1 * u, c.y() - 3.8 * u, 0.9 * u, 5.8 * u));
            QPainterPath flag;
            flag.moveTo(c + QPointF(0.8 * u, -3.8 * u));
            flag.cubicTo(c + QPointF(3.2 * u, -2.8 * u), c + QPointF(3.4 * u, -1.4 * u),
                         c + QPointF(2.4 * u, -0.4 * u));
            flag.lineTo(c + QPointF(0.8 * u, -2.0 * u));
            flag.closeSubpath();
            p.drawPath(flag);
            break;
        }
        // Any other code draws nothing and returns false.
        default: drawn = false; break;
    }
    p.restore();
    return drawn;
}

}  // namespace zd30::res
