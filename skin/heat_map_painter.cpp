/*
 * Paints heat-map keys and the legend in design pixels. A key is a rounded tint coloured by its
 * count's level on the range, with its caption above its count. Each text is shrunk by fitted_font
 * and elided if it is still too wide, in dark or light ink chosen to read on the tint. The legend
 * lays out title, gradient bar and count labels from left to right, starting from the title's
 * measured width. Both drawing functions save and restore the painter, so the caller's pen, brush
 * and font survive.
 */
#include "skin/heat_map_painter.h"

#include <QFontMetrics>
#include <QLinearGradient>

#include "skin/heat_map_texts.h"
#include "skin/skin_colour.h"
#include "skin/skin_element.h"

namespace zd30::skin {
namespace {

constexpr int kTintMargin = 2;
constexpr qreal kTintRadius = 4.0;
constexpr int kTextMargin = 2;
// Pixel sizes of the key texts: the largest that fits, down to the smallest.
constexpr int kCaptionPx = 12;
constexpr int kCountPx = 12;
constexpr int kSmallestPx = 7;
constexpr qreal kRingWidth = 1.5;

// The legend: title, bar and the labels under it.
constexpr int kLegendTitlePx = 12;
constexpr int kLegendLabelPx = 11;
constexpr int kLegendGap = 10;
constexpr int kBarHeight = 10;
constexpr int kBarTop = 5;
constexpr int kTickHeight = 3;
constexpr int kLabelHeight = 16;

const QColor kDarkInk(0x14, 0x14, 0x14);
const QColor kLightInk(0xf4, 0xf4, 0xf4);
const QColor kLegendText = colour_from_bgr(kDefaultTextColour);
const QColor kBarOutline(0x0a, 0x0a, 0x0b);

QColor qcolour(HeatColour c) { return QColor(c.red, c.green, c.blue); }

// The largest font from `largest_px` down that fits `text` into `width`.
QFont fitted_font(const QString& text, int width, int largest_px, bool bold) {
    // Steps down one pixel at a time from largest_px. If no size above kSmallestPx fits,
    // kSmallestPx is returned even when the text is still too wide, and the caller elides it.
    for (int px = largest_px; px > kSmallestPx; --px) {
        const QFont font = heat_font(px, bold);
        if (QFontMetrics(font).horizontalAdvance(text) <= width) return font;
    }
    return heat_font(kSmallestPx, bold);
}

// `text` on one line in `box`, centred, shrunk to fit and cut short with an
// ellipsis when even the smallest size is too wide.
void draw_fitted(QPainter& canvas, const QRect& box, const QString& text, int largest_px, bool bold,
                 int alignment) {
    canvas.setFont(fitted_font(text, box.width(), largest_px, bold));
    canvas.drawText(box, alignment | Qt::TextSingleLine,
                    canvas.fontMetrics().elidedText(text, Qt::ElideRight, box.width()));
}

QString local_text(const LocalText& text, std::string_view language) {
    return QString::fromStdWString(heat_text(text, language));
}

// The counts under the bar: zero at its start, the greatest count at its
// end, and the count at the scale's middle where it differs from both.
void draw_bar_labels(QPainter& canvas, const QRect& bar, const HeatRange& range,
                     std::string_view language) {
    // The label line starts below the bar's bottom row plus the tick height, so the text clears
    // the ticks.
    const QRect line(bar.left(), bar.bottom() + 1 + kTickHeight, bar.width(), kLabelHeight);
    canvas.setFont(heat_font(kLegendLabelPx, false));
    canvas.drawText(line, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("0"));
    const int middle = range.count_at(0.5);
    // The middle label is skipped when count_at(0.5) is 0 or equals most(), so it never repeats an
    // end label.
    if (middle > 0 && middle < range.most()) {
        const int x = bar.left() + bar.width() / 2;
        canvas.drawLine(x, bar.bottom() + 1, x, bar.bottom() + kTickHeight);
        // The middle text gets a box half the bar wide, centred on the tick, running from a
        // quarter to three quarters of the bar.
        canvas.drawText(QRect(x - bar.width() / 4, line.top(), bar.width() / 2, kLabelHeight),
                        Qt::AlignHCenter | Qt::AlignTop, QString::number(middle));
    }
    canvas.drawText(line, Qt::AlignRight | Qt::AlignTop,
                    local_text(kHeatLegendMost, language).arg(range.most()));
}

}  // namespace

QFont heat_font(int pixel_size, bool bold) {
    QFont font;
    font.setPixelSize(pixel_size);
    font.setBold(bold);
    return font;
}

QLinearGradient heat_scale_gradient(const QPointF& from, const QPointF& to) {
    QLinearGradient gradient(from, to);
    // Stops are spread evenly. With five stops, i / 4 places them at 0, 0.25, 0.5, 0.75 and 1.
    const auto last = static_cast<qreal>(kHeatStops.size() - 1);
    for (std::size_t i = 0; i < kHeatStops.size(); ++i) {
        gradient.setColorAt(static_cast<qreal>(i) / last, qcolour(kHeatStops[i]));
    }
    return gradient;
}

QRect heat_key_tint_area(const QRect& box) {
    return box.adjusted(kTintMargin, kTintMargin, -kTintMargin, -kTintMargin);
}

void draw_heat_key(QPainter& canvas, const QRect& box, const QString& caption, int count,
                   const HeatRange& range, bool highlighted) {
    const QRect tint = heat_key_tint_area(box);
    const HeatColour colour = heat_colour(range.level(count));
    const QColor ink = wants_dark_ink(colour) ? kDarkInk : kLightInk;
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, true);
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(qcolour(colour));
    canvas.drawRoundedRect(tint, kTintRadius, kTintRadius);
    if (highlighted) {
        canvas.setPen(QPen(ink, kRingWidth));
        canvas.setBrush(Qt::NoBrush);
        // The ring is inset by 1.5, so the 1.5-wide pen lies wholly inside the tint's edge. The
        // radius shrinks by one to follow the inset corner.
        canvas.drawRoundedRect(QRectF(tint).adjusted(1.5, 1.5, -1.5, -1.5), kTintRadius - 1,
                               kTintRadius - 1);
    }
    canvas.setPen(ink);
    const QRect text = tint.adjusted(kTextMargin, kTextMargin, -kTextMargin, -kTextMargin);
    // An odd text height gives the extra row to the count: 21 rows give 10 to the caption and 11
    // to the count.
    const int half = text.height() / 2;
    draw_fitted(canvas, QRect(text.left(), text.top(), text.width(), half), caption, kCaptionPx,
                false, Qt::AlignHCenter | Qt::AlignVCenter);
    draw_fitted(canvas, QRect(text.left(), text.top() + half, text.width(), text.height() - half),
                QString::fromStdWString(heat_count_text(count)), kCountPx, true,
                Qt::AlignHCenter | Qt::AlignVCenter);
    canvas.restore();
}

void draw_heat_legend(QPainter& canvas, const QRect& box, const HeatRange& range,
                      std::string_view language) {
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, true);
    canvas.setPen(kLegendText);
    const QString title = local_text(kHeatLegendTitle, language);
    const QFont title_font = heat_font(kLegendTitlePx, true);
    canvas.setFont(title_font);
    const int title_width = QFontMetrics(title_font).horizontalAdvance(title);
    // The title box is one pixel wider than the measured advance. It is kBarTop * 2 + kBarHeight =
    // 20 pixels tall, so the vertically centred title lines up with the bar.
    canvas.drawText(QRect(box.left(), box.top(), title_width + 1, kBarTop * 2 + kBarHeight),
                    Qt::AlignLeft | Qt::AlignVCenter, title);

    const int bar_left = box.left() + title_width + kLegendGap;
    // The bar takes the rest of the width up to the box's right edge; right() + 1 is the first
    // column outside a QRect.
    const QRect bar(bar_left, box.top() + kBarTop, box.right() + 1 - bar_left, kBarHeight);
    canvas.setPen(kBarOutline);
    // When every count is zero, the bar is filled evenly with the scale's colour at 0 instead of
    // the gradient.
    if (range.all_zero()) {
        canvas.setBrush(qcolour(heat_colour(0.0)));
    } else {
        canvas.setBrush(heat_scale_gradient(bar.topLeft(), QPointF(bar.right() + 1, bar.top())));
    }
    // Shrinking the rectangle by half a pixel puts the one-pixel outline on pixel centres, so with
    // antialiasing it stays sharp and inside the bar.
    canvas.drawRect(QRectF(bar).adjusted(0.5, 0.5, -0.5, -0.5));
    canvas.setPen(kLegendText);
    if (range.all_zero()) {
        canvas.setFont(heat_font(kLegendLabelPx, false));
        canvas.drawText(QRect(bar.left(), bar.bottom() + 1 + kTickHeight, box.right() - bar.left(),
                              kLabelHeight),
                        Qt::AlignLeft | Qt::AlignTop, local_text(kHeatLegendNothing, language));
    } else {
        draw_bar_labels(canvas, bar, range, language);
    }
    canvas.restore();
}

}  // namespace zd30::skin
