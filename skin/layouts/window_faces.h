#pragma once
// Which face bitmaps of the resource library each window paints with, and the
// colour key that makes a window's outside transparent. One table for the
// windows, start-up and the face generator.

#include <cstdint>
#include <vector>

namespace zd30::skin {

// Colour keys, 0x00BBGGRR: pixels of exactly this colour are transparent and
// click-through.
inline constexpr int32_t kColourKeyBlue = 0xFF0000;       // RGB(0, 0, 255)
inline constexpr int32_t kColourKeyRed = 0x0000FF;        // RGB(255, 0, 0)
inline constexpr int32_t kColourKeyBacklight = 0xFF0301;  // RGB(1, 3, 255)

// Resource ids of a window's three faces. A window without a face of its own
// for one state names -1 there.
struct FaceIds {
    int normal = -1;
    int hover = -1;
    int checked = -1;
};

// The windows that paint from faces.
enum class SkinWindow {
    kMain,
    kKeySettings,
    kVirtualKeyboard,
    kFirmwareUpdate,
    kProgress,
    kBacklightSettings,
    kMultiSelect,
};

// Number of pages of the key settings window (1..7).
inline constexpr int kKeySettingsPages = 7;
// The Function page, whose normal face depends on the variant.
inline constexpr int kFunctionPage = 6;
// Skin of the key settings window's scroll bars (9 x 3 cells), and the side
// of its cells in design pixels.
inline constexpr int kScrollBarSkinId = 138;
inline constexpr int kScrollBarSkinCell = 15;

// Faces of the main window for a DeviceType (2, 3 and 4 have their own;
// every other value takes the variant-1 faces).
FaceIds main_window_faces(int device_type);

// Faces of page 1..7 of the key settings window for a DeviceType; page 6's
// normal face depends on the variant. A page outside 1..7 gives all -1.
FaceIds key_settings_page_faces(int page, int device_type);

// Faces of the windows that do not depend on the variant (Main and
// KeySettings give all -1 here: use the functions above).
FaceIds fixed_window_faces(SkinWindow window);

// Colour key of a window.
int32_t colour_key(SkinWindow window);

// Every resource id that start-up loads, over all variants, each once, in
// ascending order (the scroll bar skin included).
std::vector<int> all_face_ids();

}  // namespace zd30::skin
