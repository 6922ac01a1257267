#pragma once
// Start-up measurement: when the environment variable ZD30_FIRST_PAINT_PROBE
// is set, the program writes one line "first-paint WIDTHxHEIGHT+X+Y" to
// standard error as soon as its first window has been painted (its size and
// place on the screen), so that a benchmark can time start-up from the
// outside. After that, each window painted for the first time after a mouse
// button press gives one line "click-paint MILLISECONDS WIDTHxHEIGHT": the
// time from the press to that window's first paint. Without the variable
// nothing is installed.

class QCoreApplication;

namespace zd30::platform {

inline constexpr const char* kFirstPaintProbeVariable = "ZD30_FIRST_PAINT_PROBE";

void install_first_paint_probe(QCoreApplication& application);

}  // namespace zd30::platform
