#pragma once
// The messages of the backlight settings window (the same in both
// interface languages), and what assistive technology reads of a key.

#include "model/language.h"

namespace zd30::backlight {

inline constexpr const wchar_t* kTextJobOk = L"OK!";
inline constexpr const wchar_t* kTextJobFailed = L"Failed!";

// A key's colour: %1 red, %2 green, %3 blue (0..255).
inline constexpr model::LocalText kTextKeyColour{L"红 %1，绿 %2，蓝 %3",
                                                 L"Red %1, green %2, blue %3"};

}  // namespace zd30::backlight
