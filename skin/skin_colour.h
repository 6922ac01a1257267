#pragma once
// Conversion of the program's 0x00BBGGRR colour values to Qt colours.

#include <QColor>
#include <cstdint>

namespace zd30::skin {

// The Qt colour of a 0x00BBGGRR value (the top byte is ignored).
inline QColor colour_from_bgr(int32_t bgr) {
    const auto v = static_cast<uint32_t>(bgr);
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                  static_cast<int>((v >> 16) & 0xFF));
}

// The opaque ARGB pixel value of a 0x00BBGGRR colour, as QImage stores it.
inline QRgb rgb_from_bgr(int32_t bgr) { return colour_from_bgr(bgr).rgb(); }

}  // namespace zd30::skin
