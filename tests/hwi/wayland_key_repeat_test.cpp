// The capture's own key repeat on Wayland: which held key repeats, when, and
// what ends it.
#include "hwi/wayland_key_repeat.h"

#include <gtest/gtest.h>

#include <vector>

namespace zd30 {
namespace {

using namespace std::chrono_literals;
using Clock = WaylandKeyRepeat::Clock;

// evdev key numbers: 30 is A, 48 is B and 42 is left Shift.
constexpr uint32_t kA = 30;
constexpr uint32_t kB = 48;
constexpr uint32_t kShift = 42;

// One scripted event at a millisecond: key for presses and releases, repeats false for a key that
// must not repeat, such as a modifier, and rate and delay for kRate.
struct Step {
    enum What { kPress, kRelease, kRate, kStop } what;
    int at_ms;
    uint32_t key = 0;
    bool repeats = true;
    int32_t rate = 0;
    int32_t delay_ms = 0;
};

Step press(int at, uint32_t key, bool repeats = true) { return {Step::kPress, at, key, repeats}; }
Step release(int at, uint32_t key) { return {Step::kRelease, at, key}; }
Step rate(int at, int32_t per_second, int32_t delay_ms) {
    return {Step::kRate, at, 0, true, per_second, delay_ms};
}
Step stop(int at) { return {Step::kStop, at}; }

struct Repeated {
    uint32_t key;
    int at_ms;
    bool operator==(const Repeated&) const = default;
};

// Runs `steps` millisecond by millisecond up to `until_ms` and gives every
// repeat with the millisecond it fell due in.
std::vector<Repeated> run(const std::vector<Step>& steps, int until_ms) {
    // The clock starts at its epoch; each millisecond applies that millisecond's steps in order
    // and then drains due(), so several repeats due at once are all recorded.
    WaylandKeyRepeat repeat;
    const Clock::time_point start{};
    std::vector<Repeated> made;
    for (int ms = 0; ms <= until_ms; ++ms) {
        const Clock::time_point now = start + std::chrono::milliseconds(ms);
        for (const Step& s : steps) {
            if (s.at_ms != ms) continue;
            switch (s.what) {
                case Step::kPress: repeat.press(s.key, 0, s.repeats, now); break;
                case Step::kRelease: repeat.release(s.key); break;
                case Step::kRate: repeat.set_rate(s.rate, s.delay_ms); break;
                case Step::kStop: repeat.stop(); break;
            }
        }
        while (const auto r = repeat.due(now)) made.push_back({r->key, ms});
    }
    return made;
}

TEST(WaylandKeyRepeat, TheKeyPressedLastRepeatsWhileHeld) {
    const struct {
        const char* what;
        std::vector<Step> steps;
        std::vector<Repeated> repeats;
    } cases[] = {
        {"the usual 25 a second after 600 ms",
         {press(0, kA), release(700, kA)},
         {{kA, 600}, {kA, 640}, {kA, 680}}},
        {"the announced rate and delay",
         {rate(0, 50, 200), press(0, kA), release(250, kA)},
         {{kA, 200}, {kA, 220}, {kA, 240}}},
        {"a rate of 0: no repeat", {rate(0, 0, 200), press(0, kA), release(2000, kA)}, {}},
        {"a rate of 0 announced while held ends the repeat",
         {press(0, kA), rate(650, 0, 600), release(2000, kA)},
         {{kA, 600}, {kA, 640}}},
        {"a short press does not repeat", {press(0, kA), release(599, kA)}, {}},
        {"a second key takes over and the first does not come back",
         {press(0, kA), press(620, kB), release(1250, kB), release(2000, kA)},
         {{kA, 600}, {kB, 1220}}},
        {"a modifier pressed meanwhile leaves the key repeating",
         {press(0, kA), press(610, kShift, false), release(690, kA)},
         {{kA, 600}, {kA, 640}, {kA, 680}}},
        {"another key's release leaves the key repeating",
         {press(0, kA), release(610, kB), release(650, kA)},
         {{kA, 600}, {kA, 640}}},
        {"the focus lost ends the repeat", {press(0, kA), stop(650)}, {{kA, 600}, {kA, 640}}},
    };
    // Without a rate step, the default is a 600 ms delay and 1000 / 25 = 40 ms between repeats:
    // 600, 640, 680, and the release at 700 comes before 720.
    for (const auto& c : cases) EXPECT_EQ(run(c.steps, 2000), c.repeats) << c.what;
}

TEST(WaylandKeyRepeat, RepeatsCarryTheHeldTimeAndAreNotMadeUpWhenLate) {
    WaylandKeyRepeat repeat;
    const Clock::time_point start{};
    EXPECT_FALSE(repeat.wait(start)) << "nothing held";
    // The key is pressed with a held time of 1000.
    repeat.press(kA, 1000, true, start);
    // Before the first repeat, wait() gives the whole delay.
    EXPECT_EQ(repeat.wait(start), Clock::duration(600ms));
    EXPECT_FALSE(repeat.due(start + 599ms));
    // Asked late: one repeat, the next an interval later.
    EXPECT_EQ(repeat.due(start + 5000ms), (WaylandKeyRepeat::Repeat{kA, 6000}));
    // Though more than a hundred repeats were overdue at 5000 ms, only one is given; its time is
    // the press time 1000 plus the 5000 ms held.
    EXPECT_FALSE(repeat.due(start + 5000ms));
    // The next repeat is counted from the late call, one 40 ms interval on, not from the missed
    // schedule.
    EXPECT_EQ(repeat.wait(start + 5000ms), Clock::duration(40ms));
    // An overdue repeat waits zero, never a negative time.
    EXPECT_EQ(repeat.wait(start + 6000ms), Clock::duration::zero());
}

}  // namespace
}  // namespace zd30
