#pragma once
// CSkinScrollBar: a vertical or horizontal scroll bar painted from a skin
// bitmap of 9 x 3 square cells (columns: up arrow, down arrow, thumb, track
// for vertical bars, then the same four for horizontal bars, one unused;
// rows: normal, hover, pressed). The owner sets range, page and position and
// receives the scroll notifications through scrolled(); it moves the
// position itself.

#include <QImage>
#include <QTimer>
#include <QWidget>

#include "skin/scroll_bar_logic.h"

namespace zd30::skin {

// Which fields of a scroll info request are meant.
enum ScrollInfoMask : unsigned {
    kScrollInfoRange = 0x1,
    kScrollInfoPage = 0x2,
    kScrollInfoPos = 0x4,
    kScrollInfoTrackPos = 0x10,
    kScrollInfoAll = 0x17,
};

struct ScrollInfo {
    unsigned mask = kScrollInfoAll;
    int min = 0;
    int max = 0;
    int page = 0;
    int pos = 0;
    int track_pos = -1;
};

class CSkinScrollBar : public QWidget {
    Q_OBJECT
public:
    CSkinScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

    // Skins the bar with `skin` (not owned; null paints nothing): the cell
    // size becomes width / 9 and the bar is resized across to one cell,
    // keeping its top-left corner. With a `cell` side other than the skin's
    // own (a window scaled between the skin's resolutions), the bar keeps a
    // copy of the skin scaled smoothly, cell by cell, to that side.
    void set_skin(const QImage* skin, int cell = 0);

    // Stores the fields `info.mask` names; with `redraw`, repaints.
    void set_scroll_info(const ScrollInfo& info, bool redraw = true);
    // Range, page, position and track position.
    ScrollInfo scroll_info() const;

    // After `delta` items were added (or removed, negative) to the list the
    // bar scrolls: max grows by delta (page - 1 when it would fall below 0)
    // and pos is clamped to min .. max - min - page + 1. Repaints.
    void adjust_range(int delta);

    Qt::Orientation orientation() const { return orientation_; }
    int cell_size() const { return logic_.cell(); }
    // The pointer logic (for inspection by the owner and tests).
    const ScrollBarLogic& logic() const { return logic_; }

signals:
    // A scroll notification: request code 0..3 for the arrows and the track,
    // 5 (thumb track) with the position while dragging, 4 (thumb position)
    // with the final position when a drag ends.
    void scrolled(int request, int position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // Tells assistive technology the position when it moved from `was`.
    void announce_position(int was);
    int along(const QPointF& p) const;
    int across(const QPointF& p) const;
    QRect part_rect(const Span& span) const;
    QRect cell(int part, int row) const;
    void paint_stretched(QPainter& painter, int part, const BarLayout& layout);
    void paint_track(QPainter& painter, const Span& span);
    void paint_thumb(QPainter& painter, const Span& span);
    void sync_size();
    void sync_timer();

    Qt::Orientation orientation_;
    const QImage* skin_ = nullptr;
    QImage resized_skin_;  // the skin at another cell side, when asked for
    ScrollBarLogic logic_;
    QTimer timer_;
};

}  // namespace zd30::skin
