#pragma once
// The messages of the backlight settings window (the same in both
// interface languages).

namespace zd30::backlight {

inline constexpr const wchar_t* kTextJobOk = L"OK!";
inline constexpr const wchar_t* kTextJobFailed = L"Failed!";

}  // namespace zd30::backlight
