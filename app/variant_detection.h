#pragma once
// Finding out which keyboard variant is attached at start-up: one type scan,
// and while it finds nothing up to 11 more, each followed by a one-second
// sleep. Plain C++; the scan and the sleep are handed in so tests need
// neither a keyboard nor time.

#include <functional>

namespace zd30::app {

inline constexpr int kDetectAttempts = 12;
inline constexpr int kDetectRetrySleepMs = 1000;

// Runs the detection: DeviceType := scan(); while it is 0, up to 11 retries,
// each calling scan(), keeping its result and then calling sleep_ms(1000);
// the retries stop after the first one whose result is non-zero (that retry
// still sleeps). Returns the DeviceType, 0 when every scan found nothing.
int detect_variant(const std::function<int()>& scan, const std::function<void(int)>& sleep_ms);

}  // namespace zd30::app
