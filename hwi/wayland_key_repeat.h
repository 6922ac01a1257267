// Key repeat for a Wayland keyboard. A Wayland compositor sends a held key's
// press once and leaves repeating it to the client, at the rate and after the
// delay it announces (wl_keyboard.repeat_info). The capture repeats the held
// key itself, so a held key gives the same presses as under X11: the key
// pressed last repeats while it is held, first after the delay and then
// `rate` times a second; a rate of 0 means keys do not repeat.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace zd30 {

class WaylandKeyRepeat {
public:
    using Clock = std::chrono::steady_clock;

    // The repeat of a keyboard that announced nothing: 25 a second after
    // 600 ms, a desktop keyboard's usual setting.
    static constexpr int32_t kUsualRate = 25;
    static constexpr int32_t kUsualDelayMs = 600;

    // One repeated press: the key, and its time in the compositor's
    // milliseconds (the press's time plus the time it has been held).
    struct Repeat {
        uint32_t key;
        uint32_t time;
        bool operator==(const Repeat&) const = default;
    };

    // The compositor's repeat_info: `rate` presses a second, the first
    // `delay_ms` after the press. A rate of 0 or less ends every repeat; a
    // new rate spaces the next repeats, a new delay counts from the next
    // press.
    void set_rate(int32_t rate, int32_t delay_ms);

    // Key `key` went down at `now` (compositor time `time`): it repeats,
    // when `repeats`, in place of the key that repeated so far; a key that
    // does not repeat (a modifier) leaves that key repeating.
    void press(uint32_t key, uint32_t time, bool repeats, Clock::time_point now);
    // Key `key` came up: its repeat ends.
    void release(uint32_t key);
    // Ends any repeat (the keyboard focus left, the keymap changed).
    void stop() { held_.reset(); }

    // How long from `now` until the next repeat is due (zero when it is
    // due); nothing when no key repeats.
    std::optional<Clock::duration> wait(Clock::time_point now) const;
    // The repeat due by `now`, if any. Each call gives at most one; a
    // repeat that falls behind `now` is not made up, the next one follows
    // an interval later.
    std::optional<Repeat> due(Clock::time_point now);

private:
    struct Held {
        uint32_t key;
        uint32_t time;  // the press's compositor time
        Clock::time_point pressed;
        Clock::time_point next;
    };

    int32_t rate_ = kUsualRate;
    Clock::duration delay_ = std::chrono::milliseconds(kUsualDelayMs);
    std::optional<Held> held_;
};

}  // namespace zd30
