#pragma once
// Turns each WM_HOOK_KEY into a recorded event: which key (left and right
// Shift told apart, the keypad Enter as its own code), whether it went down
// or up, and the milliseconds since the previous hook message. Plain C++.

#include <chrono>
#include <functional>
#include <optional>

#include "platform/messages/messages.h"

namespace zd30::keyeditor {

// Virtual-key codes the decoding treats specially.
inline constexpr int kVkShift = 0x10;
inline constexpr int kVkLeftShift = 0xA0;
inline constexpr int kVkRightShift = 0xA1;
inline constexpr int kVkEnter = 0x0D;
// The event code of the keypad Enter (the Enter key with the extended flag).
inline constexpr int kKeypadEnterEvent = 0x10D;
// An event code's release bit.
inline constexpr int kReleaseEvent = 512;
// The longest delay a recording keeps, in milliseconds.
inline constexpr int kLongestRecordedDelayMs = 65535;
// "No previous event" for the last event code.
inline constexpr int kNoEvent = -1;

struct HookKey {
    bool release = false;
    int vk = 0;          // after the Shift rule
    int event_code = 0;  // release * 512 + vk, or 0x10D (+ 512) for keypad Enter
    // Milliseconds since the previous hook message, capped at 65535; none
    // when there was no previous message since the timing was reset.
    std::optional<int> elapsed_ms;
};

// Which Shift keys are down now.
struct ShiftStates {
    bool left = false;
    bool right = false;
    bool operator==(const ShiftStates&) const = default;
};

class HookKeyDecoder {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    using ShiftReader = std::function<ShiftStates()>;

    // `clock` is a monotonic clock (steady_clock by default). `shift_reader`
    // tells which Shift keys are down for a Shift without a side; by default
    // the decoder answers from the left and right Shift events it has seen.
    explicit HookKeyDecoder(Clock clock = {}, ShiftReader shift_reader = {});
    HookKeyDecoder(const HookKeyDecoder&) = delete;
    HookKeyDecoder& operator=(const HookKeyDecoder&) = delete;

    // Decodes one message. Call remember() once the event has been handled.
    HookKey decode(WPARAM wparam, LPARAM lparam);
    // Makes `key` the last event: its time and code (for every message,
    // whether a capture or recording took it or not).
    void remember(const HookKey& key);

    // Forgets the time of the last event (the next one has no delay).
    void reset_time() { last_time_.reset(); }
    int last_event_code() const { return last_code_; }
    void set_last_event_code(int code) { last_code_ = code; }

private:
    int side_of_shift(bool release);
    void track_shift(int vk, bool release);

    Clock clock_;
    ShiftReader shift_reader_;
    std::optional<std::chrono::steady_clock::time_point> last_time_;
    std::chrono::steady_clock::time_point now_{};
    int last_code_ = kNoEvent;
    ShiftStates seen_;             // Shift keys down, from the events seen
    ShiftStates at_last_release_;  // states stored at the last Shift release
};

}  // namespace zd30::keyeditor
