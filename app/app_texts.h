#pragma once
// Texts of start-up and of the main window's opening checks.

namespace zd30::app {

// Caption of the messages that report a missing keyboard.
inline constexpr const wchar_t* kApplicationName = L"93TK";
inline constexpr const wchar_t* kTextNotConnected = L"Keyboard is not connected!";
inline constexpr const wchar_t* kTextOccupied = L"Keyboard has be occupied!";

}  // namespace zd30::app
