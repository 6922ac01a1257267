#pragma once
// Limits of sequences and their playback fields. The editors enforce them;
// the store holds whatever it is given.

namespace zd30::model {

inline constexpr int kMaxComboKeys = 6;
inline constexpr int kMaxEmulationKeys = 6;
inline constexpr int kMaxMacroEntriesWithDelays = 799;
inline constexpr int kMaxMacroEntriesAutoInterval = 1600;
inline constexpr int kMaxRecordedDelayMs = 65535;
inline constexpr int kMaxAutoIntervalDelayMs = 60000;
inline constexpr int kMaxEmulationDelayMs = 6000;
inline constexpr int kMinCycles = 1;
inline constexpr int kMaxCycles = 255;

// Macro play modes.
inline constexpr int kPlayModeRepeat = 0;     // play Cycles times
inline constexpr int kPlayModeWhileHeld = 1;  // play while the key is held
inline constexpr int kPlayModeToggle = 2;     // each press starts or stops

// View sizes of the three predefined lists.
inline constexpr int kComboLibraryView = 6;
inline constexpr int kMacroLibraryView = 9;
inline constexpr int kEmulationLibraryView = 9;

}  // namespace zd30::model
