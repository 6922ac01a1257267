// Keeps the simulated keyboard's state in a text file between runs.
#pragma once

#include <string>

#include "sim/sim_keyboard.h"

namespace zd30::sim {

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
