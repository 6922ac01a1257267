// Keeps the simulated keyboard's state in a text file between runs.
#pragma once

#include <string>
#include <string_view>

#include "sim/sim_keyboard.h"

namespace zd30::sim {

// The state file's text: a first line "93TKSIM-STATE 1", then "light HEX"
// (the backlight image), "counters N..." (68 counts) and "key SLOT HEX" (the
// record blocks of one slot, whole 64-byte blocks) lines; HEX is pairs of
// hex digits. Empty lines are allowed.
std::string format_state(const KeyboardState& state);

// Reads the text format_state writes. False, with the number of the first
// line that is not understood (1: not a state file) and an empty state, for
// anything else.
bool parse_state(std::string_view text, KeyboardState& state, int& bad_line);

// Reads a state file written by save_state. A missing file gives an empty
// state and true; a file that is not a state file gives false and an error
// text.
bool load_state(const std::string& file, KeyboardState& state, std::string& error);

// Writes the state (through a temporary file and a rename, so a crash never
// leaves half a file). False with an error text when it cannot.
bool save_state(const std::string& file, const KeyboardState& state, std::string& error);

// Reads counters from a text file of "KEY COUNT" or "KEY=COUNT" lines (key
// 1..68) and adds them. False with an error text for an unreadable file or
// a bad line.
bool load_counters(const std::string& file, KeyboardState& state, std::string& error);

}  // namespace zd30::sim
