// Byte positions of a key record block (data bytes, numbered from 0).
#pragma once

#include <cstddef>

namespace zd30::keyrec {

inline constexpr int kBlockSize = 64;
inline constexpr int kMarker = 1;  // KEY_RECORD
inline constexpr int kLayer = 2;   // layer number 1..6
inline constexpr int kKey = 3;     // key number 1..68
inline constexpr int kKind = 4;

inline constexpr int kKindNormal = 0;
inline constexpr int kKindContinuous = 1;
inline constexpr int kKindMacro = 2;  // 2 + play mode
inline constexpr int kKindMacroLast = 4;

// Normal: byte 5 count, codes from byte 6.
inline constexpr int kNormalCount = 5;
inline constexpr int kNormalCodes = 6;
inline constexpr int kNormalMaxCodes = kBlockSize - kNormalCodes;  // 58

// Continuous: bytes 5..6 value (high, low), byte 7 count, codes from byte 8.
inline constexpr int kContinuousValueHigh = 5;
inline constexpr int kContinuousValueLow = 6;
inline constexpr int kContinuousCount = 7;
inline constexpr int kContinuousCodes = 8;
inline constexpr int kContinuousMaxCodes = kBlockSize - kContinuousCodes;  // 56

// Macro, every block: 11-byte header, then up to 53 payload bytes.
inline constexpr int kMacroCycles = 5;
inline constexpr int kMacroMode = 6;
inline constexpr int kMacroIntervalHigh = 7;
inline constexpr int kMacroIntervalLow = 8;
inline constexpr int kMacroLengthHigh = 9;
inline constexpr int kMacroLengthLow = 10;
inline constexpr int kMacroHeader = 11;
inline constexpr int kMacroPiece = kBlockSize - kMacroHeader;  // 53
inline constexpr int kMacroMaxPayload = 0xFFFF;                // 16-bit length field
inline constexpr int kMacroEntryBytes = 4;  // mode 1: code, 0xC8, delay high, delay low
inline constexpr int kMacroEntryMarker = 0xC8;

}  // namespace zd30::keyrec
