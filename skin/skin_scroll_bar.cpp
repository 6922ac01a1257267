/*
 * Paints a scroll bar from a skin bitmap of square cells and passes pointer input to a
 * ScrollBarLogic, which holds the range and decides hover, press and timed repeat. Each mouse
 * handler turns the point into along and across coordinates for the bar's orientation and calls
 * the logic. sync_timer then matches the QTimer to what the logic wants, and the handler repaints.
 * A paint asks paint_layout for the spans of the arrows, track and thumb, and fills each span from
 * the skin cell chosen by part and by the logic's row. Until set_skin gives a skin with a non-zero
 * cell, paintEvent draws nothing.
 */
#include "skin/skin_scroll_bar.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "skin/accessible_dialog.h"

namespace zd30::skin {
namespace {

constexpr int kSkinColumns = 9;
constexpr int kSkinRows = 3;
constexpr int kHorizontalColumns = 4;  // horizontal cells follow the vertical four
// Index of the track inside a group of four columns; page-up and page-down parts fall back to it.
constexpr int kTrackColumn = 3;
// The thumb's ends kept unstretched: 3 pixels of a 15-pixel cell, the same
// share of a larger one (rounded up, so that no part of an end is tiled).
constexpr int kThumbEnd = 3;
constexpr int kThumbEndCell = 15;

// Integer ceiling of cell * 3 / 15. For a 15-pixel cell, (45 + 14) / 15 = 3; for a 22-pixel cell,
// (66 + 14) / 15 = 5, where the exact share is 4.4.
int thumb_end(int cell) { return (cell * kThumbEnd + kThumbEndCell - 1) / kThumbEndCell; }

// `skin` with every cell scaled on its own to `cell` pixels a side.
QImage skin_with_cell(const QImage& skin, int cell) {
    // Source cells are taken as squares whose side is the width over 9. Each cell is scaled on its
    // own, so smooth filtering never blends the border pixels of neighbouring cells.
    const int from = skin.width() / kSkinColumns;
    QImage out(kSkinColumns * cell, kSkinRows * cell, QImage::Format_RGB32);
    QPainter painter(&out);
    for (int row = 0; row < kSkinRows; ++row) {
        for (int column = 0; column < kSkinColumns; ++column) {
            const QImage piece =
                skin.copy(column * from, row * from, from, from)
                    .scaled(cell, cell, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            painter.drawImage(column * cell, row * cell, piece);
        }
    }
    return out;
}

// Column of a part inside its orientation's group of four; every part other than the arrows and
// thumb uses the track column.
int column_of(int part) {
    switch (part) {
        case kPartLineUp: return 0;
        case kPartLineDown: return 1;
        case kPartThumb: return 2;
        default: return kTrackColumn;
    }
}

}  // namespace

CSkinScrollBar::CSkinScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent),
      orientation_(orientation),
      logic_([this](int request, int position) { emit scrolled(request, position); }) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    install_accessible_factory();  // read as a scroll bar with its position
    // On each tick the logic acts, then may switch from the first delay to repeat or stop, so the
    // timer is synced again after it.
    connect(&timer_, &QTimer::timeout, this, [this] {
        logic_.timer_fired();
        sync_timer();
        update();
    });
}

void CSkinScrollBar::set_skin(const QImage* skin, int side) {
    skin_ = skin;
    // A copy is made only when a positive side differs from the skin's own cell.
    if (skin && side > 0 && side != skin->width() / kSkinColumns) {
        // The cached copy is rebuilt only when its width does not already match the side;
        // otherwise it is reused.
        if (resized_skin_.width() != side * kSkinColumns)
            resized_skin_ = skin_with_cell(*skin, side);
        skin_ = &resized_skin_;
    }
    // The cell comes from the skin actually in use (original or scaled), and the bar is set to one
    // cell across, keeping its length and position.
    const int cell = skin_ ? skin_->width() / kSkinColumns : 0;
    if (orientation_ == Qt::Vertical) {
        setGeometry(x(), y(), cell, height());
    } else {
        setGeometry(x(), y(), width(), cell);
    }
    // Called explicitly because setGeometry raises no resize event when the size is unchanged, yet
    // the cell may still have changed.
    sync_size();
    update();
}

// Only fields whose mask bit is set are copied; nothing is clamped here.
void CSkinScrollBar::set_scroll_info(const ScrollInfo& info, bool redraw) {
    ScrollRange& r = logic_.range();
    const int was = r.pos;
    if (info.mask & kScrollInfoRange) {
        r.min = info.min;
        r.max = info.max;
    }
    if (info.mask & kScrollInfoPage) r.page = info.page;
    if (info.mask & kScrollInfoPos) r.pos = info.pos;
    if (redraw) update();
    announce_position(was);
}

ScrollInfo CSkinScrollBar::scroll_info() const {
    const ScrollRange& r = logic_.range();
    return {kScrollInfoAll, r.min, r.max, r.page, r.pos, r.track_pos};
}

// Clamping runs to the last position first and then to min, so min wins when the last position
// falls below it. With page 5, max 3 and delta -10, max becomes -7 and is then reset to 4.
void CSkinScrollBar::adjust_range(int delta) {
    ScrollRange& r = logic_.range();
    const int was = r.pos;
    r.max += delta;
    if (r.max < 0) r.max = r.page - 1;
    r.pos = std::min(r.pos, last_position(r));
    r.pos = std::max(r.pos, r.min);
    update();
    announce_position(was);
}

// Assistive technology hears nothing unless the position actually changed.
void CSkinScrollBar::announce_position(int was) {
    const int pos = logic_.range().pos;
    if (pos == was) return;
    QAccessibleValueChangeEvent event(this, pos);
    QAccessible::updateAccessibility(&event);
}

// Converts the float coordinate to int, truncating toward zero.
int CSkinScrollBar::along(const QPointF& p) const {
    return static_cast<int>(orientation_ == Qt::Vertical ? p.y() : p.x());
}

int CSkinScrollBar::across(const QPointF& p) const {
    return static_cast<int>(orientation_ == Qt::Vertical ? p.x() : p.y());
}

// Gives the logic the cell, the length along the bar and the breadth across it.
void CSkinScrollBar::sync_size() {
    const bool vertical = orientation_ == Qt::Vertical;
    const int cell = skin_ ? skin_->width() / kSkinColumns : 0;
    logic_.set_size(cell, vertical ? height() : width(), vertical ? width() : height());
}

// The running timer is restarted only when it is stopped or has a different interval, so repeated
// calls do not reset its countdown.
void CSkinScrollBar::sync_timer() {
    const BarTimer wanted = logic_.timer();
    const int interval = wanted == BarTimer::kDelay ? kBarDelayMs : kBarRepeatMs;
    if (wanted == BarTimer::kNone) {
        timer_.stop();
    } else if (!timer_.isActive() || timer_.interval() != interval) {
        timer_.start(interval);
    }
}

void CSkinScrollBar::resizeEvent(QResizeEvent* event) {
    sync_size();
    QWidget::resizeEvent(event);
}

// Non-left buttons are ignored entirely, with no repaint.
void CSkinScrollBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    logic_.button_down(along(event->position()), across(event->position()));
    sync_timer();
    update();
}

// Forwarded without a button as well (mouse tracking is on), so hover follows the pointer.
void CSkinScrollBar::mouseMoveEvent(QMouseEvent* event) {
    logic_.move(along(event->position()), across(event->position()));
    update();
}

void CSkinScrollBar::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    logic_.button_up(along(event->position()), across(event->position()));
    sync_timer();
    update();
}

// Qt sends this in place of the second press, so that press never reaches button_down; its release
// still goes to button_up.
void CSkinScrollBar::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();  // swallowed: a double click never acts twice
}

// Lets the logic drop any hover look once the pointer is gone.
void CSkinScrollBar::leaveEvent(QEvent* event) {
    logic_.leave();
    update();
    QWidget::leaveEvent(event);
}

// Turns a span along the bar into a rectangle spanning the bar's full breadth.
QRect CSkinScrollBar::part_rect(const Span& span) const {
    const int size = span.end - span.begin;
    return orientation_ == Qt::Vertical ? QRect(0, span.begin, width(), size)
                                        : QRect(span.begin, 0, size, height());
}

// Cell rectangle in skin pixels; horizontal bars shift four columns right. For a horizontal thumb
// in row 1 with a 15-pixel cell, this gives column 6 and the rect (90, 15, 15, 15).
QRect CSkinScrollBar::cell(int part, int row) const {
    const int f = logic_.cell();
    const int column = column_of(part) + (orientation_ == Qt::Horizontal ? kHorizontalColumns : 0);
    return {column * f, row * f, f, f};
}

// Arrows stretch their whole cell over their span.
void CSkinScrollBar::paint_stretched(QPainter& painter, int part, const BarLayout& layout) {
    const QRect target = part_rect(part_span(layout, part));
    if (target.isEmpty()) return;
    painter.drawImage(target, *skin_, cell(part, logic_.row_of(part)));
}

// The track always tiles the normal-row track cell, whatever the hover or press state. The brush
// origin makes each tile start at the span's start.
void CSkinScrollBar::paint_track(QPainter& painter, const Span& span) {
    const QRect target = part_rect(span);
    if (target.isEmpty()) return;
    painter.setBrushOrigin(target.topLeft());
    painter.fillRect(target, QBrush(skin_->copy(cell(kPartPageUp, kRowNormal))));
}

// Draws both ends unstretched and tiles the middle of the cell between them. With a 15-pixel cell
// and length 40, cell pixels 0..3 go to 0..3, 12..15 go to 37..40, and the tile 3..12 fills 3..37.
void CSkinScrollBar::paint_thumb(QPainter& painter, const Span& span) {
    const QRect target = part_rect(span);
    if (target.isEmpty()) return;
    const QRect c = cell(kPartThumb, logic_.row_of(kPartThumb));
    const int f = logic_.cell();
    const bool vertical = orientation_ == Qt::Vertical;
    auto piece = [&](int from, int size) {  // a slice of the cell along the bar
        return vertical ? QRect(c.x(), c.y() + from, f, size) : QRect(c.x() + from, c.y(), size, f);
    };
    auto place = [&](int from, int size) {  // a slice of the thumb along the bar
        return part_rect({span.begin + from, span.begin + from + size});
    };
    const int length = span.end - span.begin;
    // A thumb shorter than its two ends shows the half of each that fits.
    const int end = std::min(thumb_end(f), length / 2);
    painter.drawImage(place(0, end), *skin_, piece(0, end));
    painter.drawImage(place(length - end, end), *skin_, piece(f - end, end));
    const int middle = f - 2 * thumb_end(f);
    // A very small cell has no middle; for example, a 1-pixel cell gives 1 - 2 = -1.
    if (middle <= 0 || length <= 2 * end) return;
    const QImage tile = skin_->copy(piece(thumb_end(f), middle));
    const QRect rest = place(end, length - 2 * end);
    painter.setBrushOrigin(rest.topLeft());
    painter.fillRect(rest, QBrush(tile));
}

// The thumb is painted last so that it covers the track.
void CSkinScrollBar::paintEvent(QPaintEvent*) {
    if (!skin_ || logic_.cell() <= 0) return;
    QPainter painter(this);
    const BarLayout layout = paint_layout(logic_.range(), logic_.length(), logic_.cell());
    paint_stretched(painter, kPartLineUp, layout);
    paint_stretched(painter, kPartLineDown, layout);
    paint_track(painter, part_span(layout, kPartPageUp));
    paint_track(painter, part_span(layout, kPartPageDown));
    paint_thumb(painter, part_span(layout, kPartThumb));
}

}  // namespace zd30::skin
