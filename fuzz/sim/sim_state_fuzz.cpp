// Feeds arbitrary text to the simulator's state file reader. Checks that a
// text it accepts is written back in a form that reads to the same state and
// writes to the same text, and that the simulated keyboard serves such a
// state (key table, backlight and counter reads) without fault.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "hwi/report_codes.h"
#include "sim/sim_keyboard.h"
#include "sim/sim_state_file.h"

namespace {

using zd30::sim::Data;
using zd30::sim::KeyboardState;

bool same(const KeyboardState& a, const KeyboardState& b) {
    return a.keys == b.keys && a.light == b.light && a.counters == b.counters;
}

void serve(const KeyboardState& state) {
    zd30::sim::SimKeyboard keyboard(1, "fuzz", state);
    for (std::uint8_t request : {zd30::KEY_READ_REQUEST, zd30::LIGHT_READ_REQUEST,
                                 zd30::COUNTER_READ_REQUEST, zd30::VERSION_REQUEST}) {
        Data report{};
        report[1] = request;
        if (keyboard.handle(report).empty()) std::abort();  // every read is answered
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    KeyboardState state;
    int bad_line = 0;
    if (!zd30::sim::parse_state(text, state, bad_line)) {
        if (bad_line < 1 || !same(state, KeyboardState{})) std::abort();
        return 0;
    }
    const std::string written = zd30::sim::format_state(state);
    KeyboardState again;
    if (!zd30::sim::parse_state(written, again, bad_line) || !same(state, again)) std::abort();
    if (zd30::sim::format_state(again) != written) std::abort();
    serve(state);
    return 0;
}
