/*
 * Maps each window and device variant to the resource ids of its normal, hover and checked faces,
 * and each window to its colour key. The per-variant main and Function-page faces are switches on
 * DeviceType. The key settings pages 1 to 5 are computed from a base id. `all_face_ids` walks all
 * of these over types 0 to 4 and collects the distinct positive ids for start-up.
 */
#include "skin/layouts/window_faces.h"

#include <algorithm>
#include <set>

namespace zd30::skin {
namespace {

// Key settings pages 1..5 use consecutive triples from this id on.
constexpr int kFirstKeySettingsFace = 107;
// Page 6: variant normal face, then these shared hover and checked faces.
constexpr int kFunctionHover = 123;
constexpr int kFunctionChecked = 124;
// Page 7.
constexpr FaceIds kPowerPageFaces{125, 126, 127};

// Only the normal face varies on the Function page; types 2, 3 and 4 have their own, and every
// other value, 0 and 1 included, takes 122.
int function_page_normal_face(int device_type) {
    switch (device_type) {
        case 2: return 151;
        case 3: return 152;
        case 4: return 153;
        default: return 122;
    }
}

}  // namespace

// Braces follow FaceIds' field order {normal, hover, checked}, so for type 2 the checked face 145
// has a lower id than the normal face 146.
FaceIds main_window_faces(int device_type) {
    switch (device_type) {
        case 2: return {146, 147, 145};
        case 3: return {149, 150, 148};
        case 4: return {155, 156, 154};
        default: return {101, 102, 103};
    }
}

FaceIds key_settings_page_faces(int page, int device_type) {
    if (page >= 1 && page < kFunctionPage) {
        // Each page takes three consecutive ids: page 1 gives {107, 108, 109}, page 3 gives 107 +
        // 6 = 113, so {113, 114, 115}, and page 5 gives {119, 120, 121}.
        const int first = kFirstKeySettingsFace + 3 * (page - 1);
        return {first, first + 1, first + 2};
    }
    if (page == kFunctionPage) {
        return {function_page_normal_face(device_type), kFunctionHover, kFunctionChecked};
    }
    if (page == kKeySettingsPages) return kPowerPageFaces;
    // Page 0, negative pages and pages above 7 fall through to FaceIds' defaults, all -1.
    return {};
}

FaceIds fixed_window_faces(SkinWindow window) {
    switch (window) {
        case SkinWindow::kVirtualKeyboard: return {158, 159, 157};
        case SkinWindow::kFirmwareUpdate: return {128, 129, 130};
        case SkinWindow::kProgress: return {139, 140, 141};
        // The backlight window has no checked face of its own (-1); the multi-select window's
        // hover and checked faces are both 143.
        case SkinWindow::kBacklightSettings: return {131, 132, -1};
        case SkinWindow::kMultiSelect: return {142, 143, 143};
        case SkinWindow::kMain:
        case SkinWindow::kKeySettings: break;
    }
    return {};
}

int32_t colour_key(SkinWindow window) {
    switch (window) {
        case SkinWindow::kMain:
        case SkinWindow::kVirtualKeyboard: return kColourKeyBlue;
        case SkinWindow::kKeySettings:
        case SkinWindow::kFirmwareUpdate:
        case SkinWindow::kProgress: return kColourKeyRed;
        case SkinWindow::kBacklightSettings:
        case SkinWindow::kMultiSelect: return kColourKeyBacklight;
    }
    // Reached only for a value outside the enumerators, since every enumerator returns inside the
    // switch.
    return kColourKeyBlue;
}

std::vector<int> all_face_ids() {
    // The set removes duplicates, such as the shared Function hover and checked faces and 122 for
    // types 0 and 1, and keeps the ids ascending.
    std::set<int> ids{kScrollBarSkinId};
    auto add = [&ids](FaceIds f) {
        for (int id : {f.normal, f.hover, f.checked}) {
            // Skips the -1 placeholders, such as the backlight window's missing checked face.
            if (id > 0) ids.insert(id);
        }
    };
    // Types 0 and 1 both reach the default faces; 2 to 4 cover each variant with faces of its own.
    for (int type = 0; type <= 4; ++type) {
        add(main_window_faces(type));
        for (int page = 1; page <= kKeySettingsPages; ++page) {
            add(key_settings_page_faces(page, type));
        }
    }
    for (SkinWindow w :
         {SkinWindow::kVirtualKeyboard, SkinWindow::kFirmwareUpdate, SkinWindow::kProgress,
          SkinWindow::kBacklightSettings, SkinWindow::kMultiSelect}) {
        add(fixed_window_faces(w));
    }
    return {ids.begin(), ids.end()};
}

}  // namespace zd30::skin
