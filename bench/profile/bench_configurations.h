#pragma once
// Configurations to measure with.

#include <memory>

#include "model/configuration.h"

namespace zd30::profile::bench {

// Every key of every layer holds a macro of `macro_length` entries.
std::unique_ptr<model::Configuration> macro_everywhere(int macro_length);

// What a user typically keeps: the factory keymap, a few macros and combos,
// a few library entries, some colours.
std::unique_ptr<model::Configuration> typical();

}  // namespace zd30::profile::bench
