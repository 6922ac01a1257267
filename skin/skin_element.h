#pragma once
// One visible or clickable piece of a skinned window: a rectangle with a
// command identifier, a caption and a tooltip per interface language, and a
// few state flags. Windows keep a fixed-length array of these; array order is
// both the drawing order and the click search order (first match wins).
// Plain C++: the face generator and the window tables use it without Qt.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace zd30::skin {

struct SkinRect {
    int32_t left = -1;
    int32_t top = -1;
    int32_t right = -1;
    int32_t bottom = -1;
};

// Text-drawing flags of a caption.
enum TextFormat : int32_t {
    kTextLeft = 0,
    kTextCenter = 1,
    kTextVerticalCentre = 4,
};

// Colours are 0x00BBGGRR.
inline constexpr int32_t kDefaultTextColour = 0xC8C8C8;

using CaptionMap = std::map<std::string, std::wstring>;

struct SkinElement {
    int32_t id = -1;                         // <= 0: empty slot, never drawn, hit or clicked
    CaptionMap captions{{"en", L"Unused"}};  // caption per language code
    CaptionMap tips{{"en", L"Unused"}};      // tooltip per language code
    SkinRect rect;                           // client coordinates (see scaling)
    int32_t text_colour = kDefaultTextColour;
    int32_t checked_text_colour = kDefaultTextColour;
    int32_t value = -1;   // window-specific (key index, ...)
    int32_t value2 = -1;  // window-specific (KeyCode, ...)
    bool checked = false;
    bool label = false;            // static text: never hit, caption drawn
    bool text_on_element = false;  // draw the caption on a clickable element
    bool text_visible = true;
    bool hover = false;
    int32_t text_format = kTextCenter;
    int32_t font_size = 13;  // index into the font table
};

using ElementArray = std::vector<SkinElement>;

// Element array lengths of the program's windows.
inline constexpr int kMainWindowElements = 106;
inline constexpr int kKeySettingsElements = 212;
inline constexpr int kVirtualKeyboardElements = 110;
inline constexpr int kFirmwareUpdateElements = 107;
inline constexpr int kProgressElements = 107;
inline constexpr int kBacklightSettingsElements = 86;
inline constexpr int kMultiSelectElements = 74;

}  // namespace zd30::skin
