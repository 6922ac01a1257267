// The scroll bar skin: a 9 x 3 grid of square cells. Thumb cells keep their
// first and last 3 pixels along the bar as end caps and are uniform in
// between, and track cells are uniform along the bar, so the bar can tile
// them to any length.

#include <QPainter>
#include <QPainterPath>

#include "res/generator/face_art.h"
#include "res/generator/face_painter.h"

namespace zd30::res {
namespace {

// Order matches the column within each orientation: column % 4 gives back arrow, forward arrow,
// thumb, track.
enum class Part { kArrowBack, kArrowForward, kThumb, kTrack };
// Columns 0 to 3 are the vertical bar's parts, columns 4 to 7 the horizontal bar's.
constexpr int kColumnsPerOrientation = 4;
// The drawing loop stops before this column, so it keeps only the track colour that
// render_scroll_skin fills the whole image with.
constexpr int kUnusedColumn = 8;
constexpr int kCapLength = 3;

QColor track_colour() { return QColor(0x1a, 0x1b, 0x1e); }

// A fill and a 1 pixel centre line running along the bar; nothing varies along the bar, which is
// what lets the cell tile to any length.
void draw_track(QPainter& p, const QRect& cell, bool vertical) {
    p.fillRect(cell, track_colour());
    p.setPen(QPen(QColor(0x24, 0x26, 0x29), 1));
    if (vertical) {
        p.drawLine(QPointF(cell.center().x() + 0.5, cell.top()),
                   QPointF(cell.center().x() + 0.5, cell.bottom() + 1));
    } else {
        p.drawLine(QPointF(cell.left(), cell.center().y() + 0.5),
                   QPointF(cell.right() + 1, cell.center().y() + 0.5));
    }
}

// Rows of the skin map to looks in the order normal, hover, checked; the normal case leaves the
// switch and takes the grey after it.
QColor thumb_colour(Look look) {
    switch (look) {
        case Look::kHover: return QColor(0x8a, 0x8f, 0x98);
        case Look::kChecked: return Palette::accent();
        case Look::kNormal: break;
    }
    return QColor(0x5c, 0x60, 0x68);
}

// across is the cell width less 6, leaving 3 pixels on each side of the thumb. The middle fills
// the span between the two 3 pixel cap zones. Each cap is a 6 pixel rounded rect starting 1 pixel
// in from the cell end: for a cell at top 0 it spans y 1 to 7, and clipping to y 0 to 3 keeps only
// its rounded end, which meets the middle at y 3.
void draw_thumb(QPainter& p, const QRect& cell, bool vertical, Look look) {
    p.fillRect(cell, track_colour());
    const QColor c = thumb_colour(look);
    const qreal across = cell.width() - 6;  // cells are square
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    // Uniform middle, then rounded caps within the first and last 3 pixels.
    QRectF middle = vertical ? QRectF(cell.left() + 3, cell.top() + kCapLength, across,
                                      cell.height() - 2 * kCapLength)
                             : QRectF(cell.left() + kCapLength, cell.top() + 3,
                                      cell.width() - 2 * kCapLength, across);
    p.drawRect(middle);
    QPainterPath caps;
    if (vertical) {
        caps.addRoundedRect(QRectF(cell.left() + 3, cell.top() + 1, across, 2 * kCapLength), 2.5,
                            2.5);
        caps.addRoundedRect(
            QRectF(cell.left() + 3, cell.bottom() + 1 - 1 - 2 * kCapLength, across, 2 * kCapLength),
            2.5, 2.5);
    } else {
        caps.addRoundedRect(QRectF(cell.left() + 1, cell.top() + 3, 2 * kCapLength, across), 2.5,
                            2.5);
        caps.addRoundedRect(
            QRectF(cell.right() + 1 - 1 - 2 * kCapLength, cell.top() + 3, 2 * kCapLength, across),
            2.5, 2.5);
    }
    // The path holds both caps, so it is drawn twice under two clips, each letting only one end
    // through.
    p.setClipRect(vertical ? QRect(cell.left(), cell.top(), cell.width(), kCapLength)
                           : QRect(cell.left(), cell.top(), kCapLength, cell.height()));
    p.drawPath(caps);
    p.setClipRect(
        vertical ? QRect(cell.left(), cell.bottom() + 1 - kCapLength, cell.width(), kCapLength)
                 : QRect(cell.right() + 1 - kCapLength, cell.top(), kCapLength, cell.height()));
    p.drawPath(caps);
    // Clipping and antialiasing are reset because the painter is shared across cells; draw_track's
    // fill and line would otherwise be clipped or smoothed.
    p.setClipping(false);
    p.setRenderHint(QPainter::Antialiasing, false);
}

// a is 22% of the cell width; s flips the triangle so the forward arrow points down or right. The
// base sits 0.6a behind the centre and the tip 0.7a ahead of it.
void draw_arrow(QPainter& p, const QRect& cell, bool vertical, bool forward, Look look) {
    p.fillRect(cell, track_colour());
    p.setRenderHint(QPainter::Antialiasing);
    draw_button(p, cell, look, 3);
    const QPointF m = QRectF(cell).center();
    const qreal a = cell.width() * 0.22;
    QPolygonF tri;
    if (vertical) {
        const qreal s = forward ? 1 : -1;
        tri << m + QPointF(-a, -s * a * 0.6) << m + QPointF(a, -s * a * 0.6)
            << m + QPointF(0, s * a * 0.7);
    } else {
        const qreal s = forward ? 1 : -1;
        tri << m + QPointF(-s * a * 0.6, -a) << m + QPointF(-s * a * 0.6, a)
            << m + QPointF(s * a * 0.7, 0);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(look == Look::kNormal ? Palette::legend() : Palette::legend_bright());
    p.drawPolygon(tri);
    p.setRenderHint(QPainter::Antialiasing, false);
}

}  // namespace

// The image is 9 x 3 cells scaled by resolution, with the device pixel ratio set so cells are
// painted in design pixels. Example: column 5 is horizontal (5 >= 4) and part 5 % 4 = 1, the
// forward arrow; row 2 draws it checked.
QImage render_scroll_skin(int resolution) {
    QImage skin(9 * kScrollCell * resolution, 3 * kScrollCell * resolution,
                QImage::Format_ARGB32_Premultiplied);
    skin.setDevicePixelRatio(resolution);
    skin.fill(track_colour());
    QPainter p(&skin);
    const Look looks[3] = {Look::kNormal, Look::kHover, Look::kChecked};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < kUnusedColumn; ++column) {
            const bool vertical = column < kColumnsPerOrientation;
            const auto part = static_cast<Part>(column % kColumnsPerOrientation);
            const QRect cell(column * kScrollCell, row * kScrollCell, kScrollCell, kScrollCell);
            switch (part) {
                case Part::kArrowBack: draw_arrow(p, cell, vertical, false, looks[row]); break;
                case Part::kArrowForward: draw_arrow(p, cell, vertical, true, looks[row]); break;
                case Part::kThumb: draw_thumb(p, cell, vertical, looks[row]); break;
                case Part::kTrack: draw_track(p, cell, vertical); break;
            }
        }
    }
    return skin;
}

}  // namespace zd30::res
