#include <gtest/gtest.h>

#include <vector>

#include "app/variant_detection.h"

namespace zd30::app {
namespace {

TEST(DetectVariant, RetriesOncePerSecondUpToTwelveScans) {
    const struct {
        std::vector<int> answers;  // scan results in call order (the last repeats)
        int device_type;
        int scans;
        int sleeps;
    } cases[] = {
        {{4}, 4, 1, 0},        // found at once: no sleep
        {{0, 0, 3}, 3, 3, 2},  // found by the second retry, which still sleeps
        {{0}, 0, 12, 11},      // never found
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}, 2, 12, 11},  // found by the last scan
    };
    for (const auto& c : cases) {
        int scans = 0;
        std::vector<int> sleeps;
        const int got = detect_variant(
            [&] {
                const auto i =
                    std::min<std::size_t>(static_cast<std::size_t>(scans++), c.answers.size() - 1);
                return c.answers[i];
            },
            [&](int ms) { sleeps.push_back(ms); });
        EXPECT_EQ(got, c.device_type);
        EXPECT_EQ(scans, c.scans);
        EXPECT_EQ(sleeps, std::vector<int>(static_cast<std::size_t>(c.sleeps), 1000));
    }
}

}  // namespace
}  // namespace zd30::app
