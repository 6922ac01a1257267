#pragma once
// Loading every face bitmap of every window from the face library at
// start-up, for the attached variant.

#include <QImage>
#include <array>
#include <string>

#include "app/resource_library.h"
#include "skin/layouts/window_faces.h"
#include "skin/skin_faces.h"

namespace zd30::app {

// The faces the application object owns for the whole run. A window whose
// table names no face for a state (-1) has a null image there.
struct AppFaces {
    skin::SkinFaces main;
    std::array<skin::SkinFaces, skin::kKeySettingsPages> key_settings;  // page 1 at [0]
    QImage scroll_bar_skin;
    skin::SkinFaces virtual_keyboard;
    skin::SkinFaces firmware_update;
    skin::SkinFaces progress;
    skin::SkinFaces backlight_settings;
    skin::SkinFaces multi_select;
};

// Decodes bitmap `id` of `library`; false, with a message naming the id in
// `error`, when the library lacks it or its bytes are no image.
bool load_bitmap(const ResourceLibrary& library, int id, QImage& image, std::string& error);

// Loads the main window's faces for `device_type`, then those of the key
// settings pages (with the variant's Function page), the scroll bar skin,
// and the faces of the other windows. False at the first bitmap that is
// missing or undecodable, or at a window whose faces differ in size, with a
// message naming it in `error`.
bool load_faces(const ResourceLibrary& library, int device_type, AppFaces& faces,
                std::string& error);

}  // namespace zd30::app
