#pragma once
// Start-up measurement: when the environment variable ZD30_FIRST_PAINT_PROBE
// is set, the program writes one line "first-paint WIDTHxHEIGHT" to standard
// error as soon as its first window has been painted, so that a benchmark can
// time start-up from the outside. Without the variable nothing is installed.

class QCoreApplication;

namespace zd30::platform {

inline constexpr const char* kFirstPaintProbeVariable = "ZD30_FIRST_PAINT_PROBE";

void install_first_paint_probe(QCoreApplication& application);

}  // namespace zd30::platform
