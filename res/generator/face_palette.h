#pragma once
// Colours and metrics of the faces: a dark graphite body, raised controls in
// three looks (normal, hover lighter, checked in the amber accent).

#include <QColor>
#include <cstdint>

namespace zd30::res {

// The three looks an element takes on the three faces of a window.
enum class Look { kNormal, kHover, kChecked };

struct Palette {
    // Window body.
    static QColor body_top() { return QColor(0x34, 0x37, 0x3c); }
    static QColor body_bottom() { return QColor(0x1f, 0x21, 0x24); }
    static QColor body_rim() { return QColor(0x5a, 0x5e, 0x66); }
    static QColor body_edge() { return QColor(0x0d, 0x0e, 0x10); }
    static QColor title_strip() { return QColor(0x26, 0x28, 0x2c); }
    // Recessed panels (lists, report boxes, the keyboard plate).
    static QColor well() { return QColor(0x14, 0x14, 0x14); }
    static QColor well_rim() { return QColor(0x0a, 0x0a, 0x0b); }
    static QColor well_light() { return QColor(0x4a, 0x4d, 0x53); }
    static QColor plate() { return QColor(0x17, 0x18, 0x1b); }
    // The accent: amber, the colour of the text boxes' text.
    static QColor accent() { return QColor(0xff, 0x6f, 0x00); }
    static QColor accent_light() { return QColor(0xff, 0x9a, 0x3c); }
    static QColor accent_dark() { return QColor(0xb3, 0x4a, 0x00); }
    // Legends and glyphs.
    static QColor legend() { return QColor(0xd6, 0xd8, 0xdc); }
    static QColor legend_dim() { return QColor(0x8c, 0x90, 0x97); }
    static QColor legend_bright() { return QColor(0xff, 0xff, 0xff); }
    static QColor brand() { return QColor(0xe8, 0xe9, 0xeb); }
};

// Colour of a 0x00BBGGRR value.
inline QColor from_colorref(int32_t value) {
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// Radius of a window's rounded outline, design pixels.
inline constexpr int kOutlineRadius = 14;

}  // namespace zd30::res
