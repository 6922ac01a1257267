/*
 * Calls scan up to kDetectAttempts times, stopping at the first non-zero result, with a sleep
 * after each retry's scan.
 */
#include "app/variant_detection.h"

namespace zd30::app {

int detect_variant(const std::function<int()>& scan, const std::function<void(int)>& sleep_ms) {
    int device_type = scan();
    for (int retry = 1; device_type == 0 && retry < kDetectAttempts; ++retry) {
        device_type = scan();
        sleep_ms(kDetectRetrySleepMs);
    }
    return device_type;
}

}  // namespace zd30::app
