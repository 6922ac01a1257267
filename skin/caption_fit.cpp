#include "skin/caption_fit.h"

#include <QFontMetricsF>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace zd30::skin {
namespace {

const QString kEllipsis(QChar(0x2026));
// Room for the rounding of fractional advances.
constexpr qreal kSlack = 0.01;

bool on_several_lines(const QString& text, int flags) {
    return text.contains('\n') || (flags & Qt::TextWordWrap) != 0;
}

// As much of `line` as fits the width of `box` together with a closing
// "…". Qt's eliding comes close; measured the way fitting measures, it may
// need to give up a character more.
QString ending_line(const QString& line, const QFont& font, const QRect& box, int flags) {
    QString kept = QFontMetricsF(font).elidedText(line, Qt::ElideRight, box.width());
    if (kept.endsWith(kEllipsis)) kept.chop(1);
    while (!kept.isEmpty() && !caption_fits(kept + kEllipsis, font, box, flags)) kept.chop(1);
    return kept + kEllipsis;
}

// The caption cut short to `box` at `font`: each line too wide cut with
// "…", the lines that find no room below left out.
QString cut_caption(const QString& caption, const QFont& font, const QRect& box, int flags) {
    const int line_flags = flags & ~Qt::TextWordWrap;
    const QStringList lines = caption.split('\n');
    QStringList kept;
    for (const QString& line : lines) {
        const bool fits = caption_fits(line, font, box, line_flags);
        kept << (fits ? line : ending_line(line, font, box, line_flags));
        // Lines are cut to the width, so only their number can overflow.
        if (kept.size() > 1 && !caption_fits(kept.join('\n'), font, box, flags)) {
            kept.removeLast();
            break;
        }
    }
    if (kept.size() < lines.size() && !kept.last().endsWith(kEllipsis))
        kept.last() = ending_line(kept.last(), font, box, line_flags);
    return kept.join('\n');
}

// `box` with its top lowered by the difference of the ascents of the
// element's font and the smaller one, for a single top-aligned line.
QRect baseline_box(const QRect& box, const QString& text, int flags, const QFont& own,
                   const QFont& drawn) {
    if ((flags & Qt::AlignVertical_Mask) != Qt::AlignTop || on_several_lines(text, flags))
        return box;
    const auto drop =
        static_cast<int>(std::lround(QFontMetricsF(own).ascent() - QFontMetricsF(drawn).ascent()));
    return drop > 0 ? box.adjusted(0, drop, 0, 0) : box;
}

// The part of a caption's box its text may take.
QRect room_of(const QRect& box, int flags) {
    const bool centred = (flags & Qt::AlignHorizontal_Mask) == Qt::AlignHCenter;
    if (!centred || box.width() <= 2 * kCentredCaptionInset) return box;
    return box.adjusted(kCentredCaptionInset, 0, -kCentredCaptionInset, 0);
}

}  // namespace

bool caption_fits(const QString& text, const QFont& font, const QRect& box, int flags) {
    const QRectF need = QFontMetricsF(font).boundingRect(QRectF(box), flags, text);
    if (need.width() > box.width() + kSlack) return false;
    return !on_several_lines(text, flags) || need.height() <= box.height() + kSlack;
}

FittedCaption fit_caption(const QString& caption, int font_size, const FontTable& fonts,
                          const QRect& caption_box, int flags) {
    const QRect box = room_of(caption_box, flags);
    FittedCaption fitted{caption, font_size, false, box};
    if (caption.isEmpty()) return fitted;
    const int floor = std::min(font_size, kCaptionFontFloor);
    fitted.font_size = floor;
    for (int size = font_size; size > floor; --size) {
        if (caption_fits(caption, fonts.font(size), box, flags)) {
            fitted.font_size = size;
            break;
        }
    }
    const QFont& font = fonts.font(fitted.font_size);
    if (!caption_fits(caption, font, box, flags)) {
        fitted.text = cut_caption(caption, font, box, flags);
        fitted.cut = true;
    }
    fitted.box = baseline_box(box, fitted.text, flags, fonts.font(font_size), font);
    return fitted;
}

}  // namespace zd30::skin
