#include "skin/caption_fit.h"

#include <QFontMetricsF>
#include <QStringList>
#include <algorithm>

namespace zd30::skin {
namespace {

const QString kEllipsis(QChar(0x2026));
// Room for the rounding of fractional advances.
constexpr qreal kSlack = 0.01;

bool on_several_lines(const QString& text, int flags) {
    return text.contains('\n') || (flags & Qt::TextWordWrap) != 0;
}

// The last line kept when lines below it were left out: as much of it as
// fits together with the "…" that tells of the rest.
QString ending_line(QString line, const QFontMetricsF& metrics, qreal width) {
    while (!line.isEmpty() && metrics.horizontalAdvance(line + kEllipsis) > width + kSlack)
        line.chop(1);
    return line + kEllipsis;
}

// The caption cut short to `box` at `font`: each line elided to the width,
// the lines that find no room below left out.
QString cut_caption(const QString& caption, const QFont& font, const QRect& box, int flags) {
    const QFontMetricsF metrics(font);
    const qreal width = box.width();
    const QStringList lines = caption.split('\n');
    QStringList kept;
    for (const QString& line : lines) {
        kept << metrics.elidedText(line, Qt::ElideRight, width);
        // Lines are cut to the width, so only their number can overflow.
        if (kept.size() > 1 && !caption_fits(kept.join('\n'), font, box, flags)) {
            kept.removeLast();
            break;
        }
    }
    if (kept.size() < lines.size()) kept.last() = ending_line(kept.last(), metrics, width);
    return kept.join('\n');
}

}  // namespace

bool caption_fits(const QString& text, const QFont& font, const QRect& box, int flags) {
    const QRectF need = QFontMetricsF(font).boundingRect(QRectF(box), flags, text);
    if (need.width() > box.width() + kSlack) return false;
    return !on_several_lines(text, flags) || need.height() <= box.height() + kSlack;
}

FittedCaption fit_caption(const QString& caption, int font_size, const FontTable& fonts,
                          const QRect& box, int flags) {
    FittedCaption fitted{caption, font_size, false};
    if (caption.isEmpty()) return fitted;
    const int floor = std::min(font_size, kCaptionFontFloor);
    for (int size = font_size; size >= floor; --size) {
        if (caption_fits(caption, fonts.font(size), box, flags)) {
            fitted.font_size = size;
            return fitted;
        }
    }
    fitted.font_size = floor;
    fitted.text = cut_caption(caption, fonts.font(floor), box, flags);
    fitted.cut = true;
    return fitted;
}

}  // namespace zd30::skin
