#pragma once
// The press counts as a picture in a PNG file (counters --heatmap): the
// heat map of the main window's heat view, drawn without a display.

#include <string>

#include "model/configuration.h"

namespace zd30::cli {

// Draws the heat map of `counters` (keys 1..68) for the keyboard
// `model_name`, dated today, and writes it as PNG to `path`: through a
// temporary file beside it that is renamed over it once complete, so that a
// failure never leaves a partial file. Throws CommandFailure naming the file
// and the reason.
void write_heat_map(const std::string& path, const model::PressCounters& counters,
                    const std::string& model_name);

}  // namespace zd30::cli
