#include "app/face_loader.h"

namespace zd30::app {
namespace {

bool load_optional(const ResourceLibrary& library, int id, QImage& image, std::string& error) {
    if (id <= 0) {
        image = QImage();
        return true;
    }
    return load_bitmap(library, id, image, error);
}

bool same_size(const skin::SkinFaces& f, const skin::FaceIds& ids, std::string& error) {
    for (const QImage* other : {&f.hover, &f.checked}) {
        if (!other->isNull() && other->size() != f.normal.size()) {
            error = "Face bitmaps " + std::to_string(ids.normal) + ", " +
                    std::to_string(ids.hover) + " and " + std::to_string(ids.checked) +
                    " differ in size";
            return false;
        }
    }
    return true;
}

bool load_window(const ResourceLibrary& library, const skin::FaceIds& ids, skin::SkinFaces& faces,
                 std::string& error) {
    return load_optional(library, ids.normal, faces.normal, error) &&
           load_optional(library, ids.hover, faces.hover, error) &&
           load_optional(library, ids.checked, faces.checked, error) &&
           same_size(faces, ids, error);
}

}  // namespace

bool load_bitmap(const ResourceLibrary& library, int id, QImage& image, std::string& error) {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    if (!library.bitmap(id, data, size)) {
        error = "The face library " + library.path() + " has no bitmap " + std::to_string(id);
        return false;
    }
    if (!image.loadFromData(data, static_cast<int>(size), "PNG")) {
        error = "Bitmap " + std::to_string(id) + " of " + library.path() + " is not a PNG image";
        return false;
    }
    return true;
}

bool load_faces(const ResourceLibrary& library, int device_type, AppFaces& faces,
                std::string& error) {
    using skin::SkinWindow;
    if (!load_window(library, skin::main_window_faces(device_type), faces.main, error)) {
        return false;
    }
    for (int page = 1; page <= skin::kKeySettingsPages; ++page) {
        const skin::FaceIds ids = skin::key_settings_page_faces(page, device_type);
        if (!load_window(library, ids, faces.key_settings[static_cast<std::size_t>(page - 1)],
                         error)) {
            return false;
        }
    }
    if (!load_bitmap(library, skin::kScrollBarSkinId, faces.scroll_bar_skin, error)) return false;
    const std::pair<SkinWindow, skin::SkinFaces*> others[] = {
        {SkinWindow::kFirmwareUpdate, &faces.firmware_update},
        {SkinWindow::kBacklightSettings, &faces.backlight_settings},
        {SkinWindow::kProgress, &faces.progress},
        {SkinWindow::kMultiSelect, &faces.multi_select},
        {SkinWindow::kVirtualKeyboard, &faces.virtual_keyboard},
    };
    for (const auto& [window, target] : others) {
        if (!load_window(library, skin::fixed_window_faces(window), *target, error)) return false;
    }
    return true;
}

}  // namespace zd30::app
