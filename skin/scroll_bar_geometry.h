#pragma once
// Geometry of the skin scroll bar along its length: the arrows, the two track
// parts and the thumb, the hit test and the thumb drag. All divisions are
// integer divisions. Plain C++.

namespace zd30::skin {

// Parts of a scroll bar, numbered like the platform's scroll request codes.
enum ScrollPart : int {
    kPartNone = -1,
    kPartLineUp = 0,    // first arrow
    kPartLineDown = 1,  // second arrow
    kPartPageUp = 2,    // track before the thumb
    kPartPageDown = 3,  // track after the thumb
    kPartThumb = 5,
};

// Request codes of the scroll notifications besides the parts.
inline constexpr int kScrollThumbPosition = 4;  // a drag ended
inline constexpr int kScrollThumbTrack = 5;     // the thumb is being dragged

// Range, page and position as the owner sets them, and the position shown
// while the thumb is dragged (-1 otherwise).
struct ScrollRange {
    int min = 0;
    int max = 0;
    int page = 0;
    int pos = 0;
    int track_pos = -1;
};

// The parts along a bar of `length` pixels: arrow length A, thumb offset O
// (from the end of the first arrow) and thumb size S.
struct BarLayout {
    int length = 0;
    int arrow = 0;
    int offset = 0;
    int thumb = 0;
};

// [begin, end) of a part along the bar; empty for kPartNone.
struct Span {
    int begin = 0;
    int end = 0;
    bool contains(int c) const { return c >= begin && c < end; }
    bool empty() const { return end <= begin; }
};

// Track length T = length - 2 cell, at least 0.
int track_length(int length, int cell);

// The layout that is painted: the thumb has its size only when the track is
// longer than 5 pixels and the range is not covered by the page (size 0
// otherwise), and is at least 6 pixels.
BarLayout paint_layout(const ScrollRange& r, int length, int cell);

// The layout of the hit test: as painted, but the thumb keeps its size when
// the page covers the range, so a thumb is found in the middle of the track.
BarLayout hit_layout(const ScrollRange& r, int length, int cell);

// The span of `part` in `layout`.
Span part_span(const BarLayout& layout, int part);

// The part under coordinate `c` along the bar (kPartNone when c < 0).
int hit_part(const ScrollRange& r, int length, int cell, int c);

// The position a thumb drag gives when the pointer has moved `delta` pixels
// along the bar since the drag started at `start_pos`: scaled to the range,
// then clamped to min .. max - min - page + 1.
int drag_position(const ScrollRange& r, int length, int cell, int delta, int start_pos);

// The largest position the owner's page allows: max - min - page + 1.
int last_position(const ScrollRange& r);

}  // namespace zd30::skin
