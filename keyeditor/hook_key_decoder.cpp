/*
 * Turns a captured key message into a HookKey. The release flag and virtual key come from wparam,
 * the extended flag from lparam, and the gap from the clock. A Shift without a side is resolved
 * through the shift reader, which by default reports the sides tracked here. Only remember moves
 * the time reference, so keys that are not remembered leave the next gap unchanged.
 */
#include "keyeditor/hook_key_decoder.h"

#include <algorithm>

namespace zd30::keyeditor {
namespace {

constexpr WPARAM kReleaseBit = WPARAM{1} << 31;
constexpr WPARAM kVkMask = 0xFF;
constexpr LPARAM kExtendedBit = LPARAM{1} << 24;

}  // namespace

HookKeyDecoder::HookKeyDecoder(Clock clock, ShiftReader shift_reader)
    : clock_(clock ? std::move(clock) : Clock{[] { return std::chrono::steady_clock::now(); }}),
      shift_reader_(shift_reader ? std::move(shift_reader)
                                 : ShiftReader{[this] { return seen_; }}) {}

HookKey HookKeyDecoder::decode(WPARAM wparam, LPARAM lparam) {
    HookKey key;
    key.release = (wparam & kReleaseBit) != 0;
    key.vk = static_cast<int>(wparam & kVkMask);
    const bool extended = (lparam & kExtendedBit) != 0;
    now_ = clock_();
    if (last_time_) {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now_ - *last_time_);
        key.elapsed_ms =
            static_cast<int>(std::clamp<long long>(ms.count(), 0, kLongestRecordedDelayMs));
    }
    if (key.vk == kVkShift) key.vk = side_of_shift(key.release);
    track_shift(key.vk, key.release);
    const int release = key.release ? kReleaseEvent : 0;
    // The keypad Enter differs from Enter only by the extended flag, so it gets its own event
    // code. Releases add kReleaseEvent to either code.
    key.event_code =
        (key.vk == kVkEnter && extended) ? kKeypadEnterEvent + release : release + key.vk;
    return key;
}

void HookKeyDecoder::remember(const HookKey& key) {
    last_time_ = now_;
    last_code_ = key.event_code;
}

// A Shift without a side: on release, the side whose state changed since the
// last Shift release; on press, the side that is down now.
int HookKeyDecoder::side_of_shift(bool release) {
    const ShiftStates now = shift_reader_();
    if (release) {
        int vk = kVkShift;
        if (now.left != at_last_release_.left) {
            vk = kVkLeftShift;
        } else if (now.right != at_last_release_.right) {
            vk = kVkRightShift;
        }
        at_last_release_ = now;
        return vk;
    }
    if (now.left) return kVkLeftShift;
    if (now.right) return kVkRightShift;
    return kVkShift;
}

void HookKeyDecoder::track_shift(int vk, bool release) {
    if (vk == kVkLeftShift) seen_.left = !release;
    if (vk == kVkRightShift) seen_.right = !release;
}

}  // namespace zd30::keyeditor
