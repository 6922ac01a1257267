#pragma once
// The texts 93TKCTL prints: the counter table (plain or CSV) and the key
// listing of a profile.

#include <string>

#include "model/configuration.h"
#include "model/key_tables.h"

namespace zd30::cli {

// Key 1..68 with caption and count, then the most and the least pressed key
// (counters 69 and 70; "none" for -1).
std::string counters_table(const model::PressCounters& counters);

// CSV with the header "key,caption,count,most,least": one row per key, the
// last two columns 1 on the most / least pressed key, else 0.
std::string counters_csv(const model::PressCounters& counters);

// Every key of layer `layer` (0..5), or of all six layers when `layer` is
// -1: key, caption, kind name and assignment label.
std::string key_listing(const model::KeyTables& tables, const model::Configuration& config,
                        int layer);

// "Program1, no FN" ... "Program2, left FN" for layer 0..5.
std::string layer_title(int layer);

}  // namespace zd30::cli
