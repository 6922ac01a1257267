/*
 * Turns pointer and timer events into scroll bar state and owner notifications. A press on an
 * arrow or the track notifies once and arms the delay timer, after which each tick repeats the
 * request. A press on the thumb starts a drag that reports track positions while moving and the
 * final position on release. row_of reads the pressed, hovered and dragging state for the looks.
 */
#include "skin/scroll_bar_logic.h"

namespace zd30::skin {

ScrollBarLogic::ScrollBarLogic(Notify notify) : notify_(std::move(notify)) {}

void ScrollBarLogic::set_size(int cell, int length, int thickness) {
    cell_ = cell;
    length_ = length;
    thickness_ = thickness;
}

int ScrollBarLogic::hit_test(int along) const { return hit_part(range_, length_, cell_, along); }

bool ScrollBarLogic::inside(int along, int across, int part) const {
    return across >= 0 && across < thickness_ && hit_test(along) == part;
}

void ScrollBarLogic::button_down(int along, int across) {
    pointer_along_ = along;
    pointer_across_ = across;
    const int part = hit_test(along);
    if (part == kPartThumb) {
        dragging_ = true;
        drag_start_ = along;
        // Each move scales the whole distance from the press point onto the position at the press,
        // not the step since the last move.
        drag_start_pos_ = range_.pos;
        // Starting track_pos at pos means a press without movement notifies nothing from drag_to.
        range_.track_pos = range_.pos;
        return;
    }
    if (part == kPartNone) return;
    pressed_ = part;
    outside_ = false;
    notify_(part, 0);
    // The first request goes out at once; the delay timer only sets the pause before repeating
    // starts.
    timer_ = BarTimer::kDelay;
}

void ScrollBarLogic::drag_to(int along) {
    const int moved = drag_position(range_, length_, cell_, along - drag_start_, drag_start_pos_);
    // Only a changed position is reported, so small moves within one position step send nothing.
    if (moved == range_.track_pos) return;
    range_.track_pos = moved;
    notify_(kScrollThumbTrack, moved);
}

void ScrollBarLogic::move(int along, int across) {
    pointer_along_ = along;
    pointer_across_ = across;
    if (dragging_) {
        drag_to(along);
    } else if (pressed_ != kPartNone) {
        // Leaving the held part only changes its look and pauses the repeat in tick; the timer
        // keeps running, so coming back resumes it.
        outside_ = !inside(along, across, pressed_);
    } else {
        const bool on_bar = across >= 0 && across < thickness_;
        hovered_ = on_bar ? hit_test(along) : kPartNone;
    }
}

void ScrollBarLogic::button_up(int along, int across) {
    pointer_along_ = along;
    pointer_across_ = across;
    if (dragging_) {
        dragging_ = false;
        // The final position is the last track position, reported before track_pos returns to -1.
        notify_(kScrollThumbPosition, range_.track_pos);
        range_.track_pos = -1;
        hovered_ = inside(along, across, kPartThumb) ? kPartThumb : kPartNone;
    } else if (pressed_ != kPartNone) {
        timer_ = BarTimer::kNone;
        pressed_ = kPartNone;
        hovered_ = kPartNone;
    }
}

void ScrollBarLogic::leave() { move(-1, -1); }

void ScrollBarLogic::timer_fired() {
    if (timer_ == BarTimer::kNone) return;
    timer_ = BarTimer::kRepeat;
    tick();
}

void ScrollBarLogic::tick() {
    // While the pointer is outside the held part nothing is sent, but the timer is left running.
    if (outside_ || pressed_ < kPartLineUp || pressed_ > kPartPageDown) return;
    bool stop = false;
    switch (pressed_) {
        case kPartLineUp: stop = range_.pos == range_.min; break;
        case kPartLineDown: stop = range_.pos == range_.max; break;
        default: {
            // Track repeat stops once the thumb, laid out from the current position, lies under
            // the pointer.
            const Span thumb = part_span(paint_layout(range_, length_, cell_), kPartThumb);
            stop = thumb.contains(pointer_along_) && pointer_across_ >= 0 &&
                   pointer_across_ < thickness_;
        }
    }
    if (stop) {
        timer_ = BarTimer::kNone;
        return;
    }
    notify_(pressed_, 0);
}

int ScrollBarLogic::row_of(int part) const {
    if (part == kPartPageUp || part == kPartPageDown) return kRowNormal;  // no look of their own
    if (part == kPartThumb) {
        if (dragging_) return kRowPressed;
        return hovered_ == kPartThumb ? kRowHover : kRowNormal;
    }
    if (pressed_ == part) return outside_ ? kRowNormal : kRowPressed;
    if (pressed_ == kPartNone && hovered_ == part) return kRowHover;
    return kRowNormal;
}

}  // namespace zd30::skin
