// The key configuration array: the ints in which one key's definition
// crosses the library boundary (setKeyConfiguration, getKeyConfiguration).
// Element [0] names the kind; n is the number of entries.
//   normal      [0] = 0, [1] = n, [2 .. n+1] = codes
//   continuous  [0] = 1, [1] = interval, [2] = n, [3 .. n+2] = codes
//   macro       [0] = 2, [1] = play mode 0..2, [2] = cycles, [3] = timing,
//               [4] = interval, [5] = n, then the entries:
//                 timing 0 (one interval): [6 .. n+5] = codes
//                 timing 1 (a delay per entry): [6 + 2i] = code i,
//                 [7 + 2i] = the delay after it; a definition read back
//                 leaves out the last entry's delay.
#pragma once

namespace zd30::keyarray {

// Element [0].
inline constexpr int kKind = 0;
inline constexpr int kKindNormal = 0;
inline constexpr int kKindContinuous = 1;
inline constexpr int kKindMacro = 2;

// Normal.
inline constexpr int kNormalCount = 1;
inline constexpr int kNormalCodes = 2;

// Continuous.
inline constexpr int kContinuousInterval = 1;
inline constexpr int kContinuousCount = 2;
inline constexpr int kContinuousCodes = 3;

// Macro.
inline constexpr int kMacroPlayMode = 1;
inline constexpr int kMacroCycles = 2;
inline constexpr int kMacroTiming = 3;
inline constexpr int kMacroInterval = 4;
inline constexpr int kMacroCount = 5;
inline constexpr int kMacroEntries = 6;
inline constexpr int kMacroPlayModeLast = 2;
inline constexpr int kTimingInterval = 0;
inline constexpr int kTimingDelays = 1;
inline constexpr int kTimedEntryInts = 2;  // timing 1: code, delay

// Capacity of an array that holds any definition the library can store.
inline constexpr int kCapacity = 65536;

}  // namespace zd30::keyarray
