/*
 * Maps press counts onto the heat colour scale and formats them for key caps. HeatRange finds the
 * greatest count once, level() turns a count into 0..1, heat_colour() turns that into a quantised
 * colour between kHeatStops, and lightness() decides the ink drawn over it.
 */
#include "skin/heat_scale.h"

#include <algorithm>
#include <cmath>

namespace zd30::skin {
namespace {

// Counts up to this many are shown whole on a key cap.
constexpr long long kWholeCountLimit = 99999;
constexpr long long kThousand = 1000;
constexpr long long kMillion = 1000000;
// Thousands are shown up to this many of them, then millions.
constexpr long long kThousandsLimit = 9999;
// Lightness above which dark text reads better than light.
constexpr double kDarkInkLightness = 55.0;

uint8_t mix(uint8_t a, uint8_t b, double t) {
    // A t of 0 gives a and a t of 1 gives b; values between are rounded to the nearest whole
    // channel.
    return static_cast<uint8_t>(std::lround(a + (static_cast<double>(b) - a) * t));
}

// An sRGB channel (0..255) as linear light (0..1).
double linear(uint8_t channel) {
    const double c = channel / 255.0;
    // The sRGB decoding curve: a linear part up to 0.04045, a 2.4 power above it.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

HeatColour heat_colour(double level) {
    constexpr auto kLast = static_cast<double>(kHeatStops.size() - 1);
    constexpr double kLastStep = kHeatSteps - 1;
    const double clamped = std::clamp(std::isnan(level) ? 0.0 : level, 0.0, 1.0);
    // Level 0.5 gives round(31.5) = 32, then 32 / 63 * 10 = 5.08, so stops 5 and 6 are mixed with
    // t = 0.08.
    const double position = std::round(clamped * kLastStep) / kLastStep * kLast;
    const auto below = static_cast<std::size_t>(std::floor(position));
    // Only level 1 (position 10) reaches here; indexing below + 1 would run past the array.
    if (below + 1 >= kHeatStops.size()) return kHeatStops.back();
    const double t = position - static_cast<double>(below);
    const HeatColour& a = kHeatStops[below];
    const HeatColour& b = kHeatStops[below + 1];
    return {mix(a.red, b.red, t), mix(a.green, b.green, t), mix(a.blue, b.blue, t)};
}

double lightness(HeatColour colour) {
    const double y =
        0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) + 0.0722 * linear(colour.blue);
    constexpr double kEpsilon = 216.0 / 24389.0;
    constexpr double kKappa = 24389.0 / 27.0;
    // Relative luminance Y to CIE L*, with the linear segment for very dark colours.
    return y > kEpsilon ? 116.0 * std::cbrt(y) - 16.0 : kKappa * y;
}

bool wants_dark_ink(HeatColour colour) { return lightness(colour) > kDarkInkLightness; }

bool holds_counts(const model::PressCounters& counters) {
    for (int key = model::kFirstKey; key <= model::kLastKey; ++key) {
        if (counters[static_cast<std::size_t>(key)] != model::kUnreadPressCount) return true;
    }
    return false;
}

HeatRange::HeatRange(const model::PressCounters& counters) {
    for (int key = model::kFirstKey; key <= model::kLastKey; ++key) {
        // most_ starts at 0, so negative counts never raise it.
        most_ = std::max(most_, counters[static_cast<std::size_t>(key)]);
    }
}

double HeatRange::level(int count) const {
    if (all_zero() || count <= 0) return 0.0;
    if (count >= most_) return 1.0;
    // 25 of a greatest 100 gives sqrt(0.25) = 0.5; count_at(0.5) squares back to 25.
    return std::sqrt(static_cast<double>(count) / most_);
}

int HeatRange::count_at(double level) const {
    const double l = std::clamp(level, 0.0, 1.0);
    return static_cast<int>(std::lround(l * l * most_));
}

std::wstring heat_count_text(int count) {
    // Widening before llabs keeps the magnitude of INT_MIN representable.
    const long long magnitude = std::llabs(static_cast<long long>(count));
    const std::wstring sign = count < 0 ? L"-" : L"";
    if (magnitude <= kWholeCountLimit) return sign + std::to_wstring(magnitude);
    // Division truncates: 100000 shows as 100k, 9999999 as 9999k, 10000000 as 10M, and 2147483647
    // as 2147M.
    if (magnitude / kThousand <= kThousandsLimit)
        return sign + std::to_wstring(magnitude / kThousand) + L"k";
    return sign + std::to_wstring(magnitude / kMillion) + L"M";
}

}  // namespace zd30::skin
