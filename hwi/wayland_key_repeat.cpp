/*
 * Repeats the last pressed repeating key while it is held: press() arms a next-due time at press
 * plus delay, due() hands out one repeat per call and advances it by 1 s / rate, and wait() tells
 * the caller how long it may sleep.
 */
#include "hwi/wayland_key_repeat.h"

#include <algorithm>

namespace zd30 {

void WaylandKeyRepeat::set_rate(int32_t rate, int32_t delay_ms) {
    // Negative values are clamped to 0. The delay takes effect at the next press; the rate affects
    // the interval at once.
    rate_ = std::max(rate, 0);
    delay_ = std::chrono::milliseconds(std::max(delay_ms, 0));
    if (rate_ == 0) stop();
}

void WaylandKeyRepeat::press(uint32_t key, uint32_t time, bool repeats, Clock::time_point now) {
    if (!repeats || rate_ == 0) return;
    held_ = Held{key, time, now, now + delay_};
}

void WaylandKeyRepeat::release(uint32_t key) {
    if (held_ && held_->key == key) stop();
}

std::optional<WaylandKeyRepeat::Clock::duration> WaylandKeyRepeat::wait(
    Clock::time_point now) const {
    if (!held_) return std::nullopt;
    return std::max(held_->next - now, Clock::duration::zero());
}

std::optional<WaylandKeyRepeat::Repeat> WaylandKeyRepeat::due(Clock::time_point now) {
    if (!held_ || now < held_->next) return std::nullopt;
    // Example: at a rate of 25 the interval is 40 ms.
    const auto interval =
        std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1)) / rate_;
    held_->next += interval;
    // A late caller skips ahead instead of catching up: with next at 40 ms, now at 130 ms and an
    // interval of 40 ms, the next repeat is due at 170 ms.
    if (held_->next <= now) held_->next = now + interval;
    const auto held_ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now - held_->pressed).count();
    // Example: a press at compositor time 1000 that has been held for 640 ms gives 1640.
    return Repeat{held_->key, held_->time + static_cast<uint32_t>(held_ms)};
}

}  // namespace zd30
