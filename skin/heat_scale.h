#pragma once
// The colour scale of the press-count heat map, and how a count finds its
// place on it. One perceptually ordered scale (viridis: dark violet through
// teal to yellow), readable with every common kind of colour blindness and
// in grey: its lightness grows from one end to the other, so the order of
// the keys shows without telling hues apart. The main window and 93TKCTL
// both read it from here. Plain C++.

#include <array>
#include <cstdint>
#include <string>

#include "model/configuration.h"

namespace zd30::skin {

struct HeatColour {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    bool operator==(const HeatColour&) const = default;
};

// The scale's stops, evenly spaced from level 0 (no presses) to level 1 (the
// most pressed key); colours between two stops are mixed linearly.
// clang-format off
inline constexpr std::array<HeatColour, 11> kHeatStops{{
    {0x44, 0x01, 0x54}, {0x48, 0x24, 0x75}, {0x41, 0x44, 0x87}, {0x35, 0x5f, 0x8d},
    {0x2a, 0x78, 0x8e}, {0x21, 0x91, 0x8c}, {0x22, 0xa8, 0x84}, {0x44, 0xbf, 0x70},
    {0x7a, 0xd1, 0x51}, {0xbd, 0xdf, 0x26}, {0xfd, 0xe7, 0x25},
}};
// clang-format on

// The scale is used in this many steps: far more than the eye tells apart on
// a keyboard, and few enough that every step is clearly lighter than the one
// before (colours mixed in whole numbers of 0..255 at finer steps can lose
// a hair of lightness where one channel falls while others rise).
inline constexpr int kHeatSteps = 64;

// The colour of the step nearest to `level` (0..1; values outside are taken
// as the nearer end). Level 0 is exactly the first stop, level 1 exactly the
// last.
HeatColour heat_colour(double level);

// The CIE lightness L* (0 black .. 100 white) of an sRGB colour.
double lightness(HeatColour colour);

// Whether text on `colour` reads better dark than light.
bool wants_dark_ink(HeatColour colour);

// Whether `counters` hold a reading of the keyboard: false in their start
// state (every key unread), which they are in before the first read and
// after a profile was loaded.
bool holds_counts(const model::PressCounters& counters);

// The counts of keys 1..68 as the scale sees them: from zero to the
// greatest count. Counts below zero (never read, or nonsense from the
// keyboard) count as zero.
class HeatRange {
public:
    HeatRange() = default;
    explicit HeatRange(const model::PressCounters& counters);

    // The greatest count of any key; 0 when no key was pressed.
    int most() const { return most_; }
    // True when every key stands at zero: the picture is even, and the
    // legend says that nothing was counted.
    bool all_zero() const { return most_ <= 0; }

    // Where `count` lies on the scale, 0..1: the square root of its share of
    // the greatest count, so that the many rarely pressed keys are told
    // apart as well as the few busy ones. 0 for every count while all are
    // zero; 1 for the greatest.
    double level(int count) const;
    // The count at `level` (0..1), the inverse of level(), rounded.
    int count_at(double level) const;

private:
    int most_ = 0;
};

// A count as short text for a key cap: the number itself up to 99999, then
// thousands ("250k") and millions ("2147M"); at most five characters for
// counts of zero and above. Negative counts keep their sign.
std::wstring heat_count_text(int count);

}  // namespace zd30::skin
