#pragma once
// What the skin scroll bar does with the pointer and its timers: pressing
// parts with the start delay and auto-repeat, dragging the thumb, hover, and
// the notifications to the owner. Plain C++; the Qt control feeds it events
// and paints from its state.

#include <functional>

#include "skin/scroll_bar_geometry.h"

namespace zd30::skin {

// Which of the control's timers runs.
enum class BarTimer { kNone, kDelay, kRepeat };

inline constexpr int kBarDelayMs = 500;
inline constexpr int kBarRepeatMs = 100;

// Rows of the skin cells: the looks of a part.
enum BarRow : int { kRowNormal = 0, kRowHover = 1, kRowPressed = 2 };

class ScrollBarLogic {
public:
    // Receives every notification: a request code (a part, or the thumb
    // track / thumb position codes) and the position that goes with it
    // (the track position for the thumb codes, 0 otherwise).
    using Notify = std::function<void(int request, int position)>;

    explicit ScrollBarLogic(Notify notify);

    // Cell size f, length along the bar and thickness across it.
    void set_size(int cell, int length, int thickness);
    int cell() const { return cell_; }
    int length() const { return length_; }

    ScrollRange& range() { return range_; }
    const ScrollRange& range() const { return range_; }

    // The part under coordinate `along` (kPartNone before the bar).
    int hit_test(int along) const;

    // Pointer events; `along` and `across` are the pointer's coordinates
    // along and across the bar.
    void button_down(int along, int across);
    void move(int along, int across);
    void button_up(int along, int across);
    // The pointer left the control: clears the hover look.
    void leave();

    // The running timer fired (the delay timer is then replaced by the
    // repeat timer, and both run the repeat tick).
    void timer_fired();
    BarTimer timer() const { return timer_; }

    // Looks of the arrows (kPartLineUp / kPartLineDown) and the thumb.
    int row_of(int part) const;
    bool dragging() const { return dragging_; }
    int pressed_part() const { return pressed_; }
    int hovered_part() const { return hovered_; }

private:
    bool inside(int along, int across, int part) const;
    void drag_to(int along);
    void tick();

    Notify notify_;
    int cell_ = 0;
    int length_ = 0;
    int thickness_ = 0;
    ScrollRange range_;
    bool dragging_ = false;
    int drag_start_ = 0;
    int drag_start_pos_ = 0;
    int pressed_ = kPartNone;
    bool outside_ = false;
    int hovered_ = kPartNone;
    int pointer_along_ = -1;
    int pointer_across_ = -1;
    BarTimer timer_ = BarTimer::kNone;
};

}  // namespace zd30::skin
