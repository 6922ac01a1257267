/*
 * Computes scroll-bar geometry along one axis from a ScrollRange, the bar's length and its arrow
 * cell size. The layouts place two arrows, a track between them and a thumb whose size and offset
 * scale with page and position. `paint_layout` hides the thumb when there is nothing to scroll,
 * while `hit_layout` keeps it for hit-testing. `part_span`, `hit_part` and `drag_position` all
 * read these same layouts.
 */
#include "skin/scroll_bar_geometry.h"

#include <algorithm>

namespace zd30::skin {
namespace {

constexpr int kMinThumb = 6;
constexpr int kMinTrackForThumb = 6;

// Inclusive size: min 0 and max 99 give 100.
int range_size(const ScrollRange& r) { return r.max - r.min + 1; }

int scroll_range(const ScrollRange& r) { return range_size(r) - r.page; }

// page * T / (max - min + 1), at least 6, when the track has room for it. An
// empty or inverted range has no thumb.
int thumb_size(const ScrollRange& r, int track) {
    // For range 0..99 with page 10 and track 200, the thumb is 10 * 200 / 100 = 20. With page 1
    // the thumb would be 2, so it is raised to 6.
    if (track < kMinTrackForThumb || range_size(r) <= 0) return 0;
    return std::max(r.page * track / range_size(r), kMinThumb);
}

BarLayout layout_with_thumb(const ScrollRange& r, int length, int cell, int thumb) {
    const int track = track_length(length, cell);
    const int range = scroll_range(r);
    // A track_pos of -1 means no drag is in progress, so the settled pos is used.
    const int p = r.track_pos != -1 ? r.track_pos : r.pos;
    BarLayout l;
    l.length = length;
    // When the bar is too short for a track (length at most twice the cell), the two arrows split
    // the length in halves.
    l.arrow = track == 0 ? length / 2 : cell;
    l.thumb = thumb;
    // Maps the position onto the free track: with pos 45, a scroll range of 90, track 200 and
    // thumb 20, the offset is 45 * 180 / 90 = 90. With nothing to scroll, the thumb sits centred.
    l.offset = range != 0 ? p * (track - thumb) / range : (track - thumb) / 2;
    return l;
}

}  // namespace

int track_length(int length, int cell) { return std::max(length - 2 * cell, 0); }

BarLayout paint_layout(const ScrollRange& r, int length, int cell) {
    const int track = track_length(length, cell);
    // The thumb is hidden when everything fits in one page.
    const int thumb = scroll_range(r) != 0 ? thumb_size(r, track) : 0;
    return layout_with_thumb(r, length, cell, thumb);
}

BarLayout hit_layout(const ScrollRange& r, int length, int cell) {
    return layout_with_thumb(r, length, cell, thumb_size(r, track_length(length, cell)));
}

Span part_span(const BarLayout& l, int part) {
    const int thumb_begin = l.arrow + l.offset;
    const int thumb_end = thumb_begin + l.thumb;
    switch (part) {
        case kPartLineUp: return {0, l.arrow};
        case kPartPageUp: return {l.arrow, thumb_begin};
        case kPartThumb: return {thumb_begin, thumb_end};
        case kPartPageDown: return {thumb_end, l.length - l.arrow};
        case kPartLineDown: return {l.length - l.arrow, l.length};
        default: return {};
    }
}

// Walks the layout's parts in order along the bar. Any coordinate past the last boundary,
// including one beyond the bar's length, counts as the line-down arrow.
int hit_part(const ScrollRange& r, int length, int cell, int c) {
    if (c < 0) return kPartNone;
    const BarLayout l = hit_layout(r, length, cell);
    if (c < l.arrow) return kPartLineUp;
    if (c < l.arrow + l.offset) return kPartPageUp;
    if (c < l.arrow + l.offset + l.thumb) return kPartThumb;
    if (c < l.length - l.arrow) return kPartPageDown;
    return kPartLineDown;
}

// For range 0..99 with page 10 this gives 90, the same value as scroll_range.
int last_position(const ScrollRange& r) { return r.max - r.min - r.page + 1; }

int drag_position(const ScrollRange& r, int length, int cell, int delta, int start_pos) {
    const int track = track_length(length, cell);
    const int thumb = thumb_size(r, track);
    // Converts dragged pixels into positions: with delta 20, track 200, thumb 20 and a last
    // position of 90, the move is 20 * 90 / 180 = 10. The division truncates toward zero, and when
    // the thumb fills the track the drag has no effect.
    int moved = track != thumb ? delta * last_position(r) / (track - thumb) : 0;
    moved += start_pos;
    // The result is clamped between r.min and last_position.
    return moved < r.min ? r.min : std::min(moved, last_position(r));
}

}  // namespace zd30::skin
