#include "app/face_loader.h"

#include <cstdio>
#include <future>

#include "res/face_format.h"
#include "res/face_image.h"

namespace zd30::app {
namespace {

using skin::SkinWindow;

// The windows whose faces AppFaces::window() serves, in the order of others_.
constexpr SkinWindow kOtherWindowOrder[] = {
    SkinWindow::kVirtualKeyboard,   SkinWindow::kFirmwareUpdate, SkinWindow::kProgress,
    SkinWindow::kBacklightSettings, SkinWindow::kMultiSelect,
};

bool load_optional(const ResourceLibrary& library, int id, int resolution, QImage& image,
                   std::string& error) {
    if (id <= 0) {
        image = QImage();
        return true;
    }
    return load_bitmap(library, id, resolution, image, error);
}

std::string differ_in_size(const skin::FaceIds& ids) {
    return "Face bitmaps " + std::to_string(ids.normal) + ", " + std::to_string(ids.hover) +
           " and " + std::to_string(ids.checked) + " differ in size";
}

// Decodes a window's faces: the checked face, when the window has one, on a
// thread of its own (each decodes into its own image), the normal and hover
// faces on the calling thread.
bool load_window(const ResourceLibrary& library, const skin::FaceIds& ids, int resolution,
                 skin::SkinFaces& faces, std::string& error) {
    faces.resolution = resolution;
    std::string checked_error;
    auto checked = std::async(ids.checked > 0 ? std::launch::async : std::launch::deferred, [&] {
        return load_optional(library, ids.checked, resolution, faces.checked, checked_error);
    });
    const bool loaded = load_optional(library, ids.normal, resolution, faces.normal, error) &&
                        load_optional(library, ids.hover, resolution, faces.hover, error);
    const bool checked_loaded = checked.get();
    if (!loaded) return false;
    if (!checked_loaded) {
        error = checked_error;
        return false;
    }
    for (const QImage* other : {&faces.hover, &faces.checked}) {
        if (!other->isNull() && other->size() != faces.normal.size()) {
            error = differ_in_size(ids);
            return false;
        }
    }
    return true;
}

// How a bitmap is named in messages: its id, and its resolution when not 1.
std::string bitmap_name(int id, int resolution) {
    std::string name = "bitmap " + std::to_string(id);
    if (resolution != 1) name += " at resolution " + std::to_string(resolution);
    return name;
}

// The bytes of bitmap `id`; false, naming the id in `error`, when the
// library lacks it.
bool find_bitmap(const ResourceLibrary& library, int id, int resolution, const unsigned char*& data,
                 std::size_t& length, std::string& error) {
    if (library.bitmap(id, resolution, data, length)) return true;
    error = "The face library " + library.path() + " has no " + bitmap_name(id, resolution);
    return false;
}

std::string damaged(const ResourceLibrary& library, int id, int resolution,
                    const std::string& why) {
    std::string name = bitmap_name(id, resolution);
    name[0] = 'B';
    return name + " of " + library.path() + " is not an intact face: " + why;
}

// Checks bitmap `id` without decoding it; its size goes into `size`.
bool check_bitmap(const ResourceLibrary& library, int id, int resolution, res::FaceSize& size,
                  std::string& error) {
    const unsigned char* data = nullptr;
    std::size_t length = 0;
    if (!find_bitmap(library, id, resolution, data, length, error)) return false;
    std::string why;
    if (!res::check_face(data, length, size, why)) {
        error = damaged(library, id, resolution, why);
        return false;
    }
    return true;
}

// Lets the system drop the face bytes of the library from memory once they
// are checked and the main window's normal face decoded: the bytes of the
// other faces (the main window's checked face too, should its thread still
// be reading them) are read again from the file when needed.
void release_face_bytes(const ResourceLibrary& library, int resolution) {
    const unsigned char* first = nullptr;
    const unsigned char* last = nullptr;
    for (const int id : skin::all_face_ids()) {
        const unsigned char* data = nullptr;
        std::size_t length = 0;
        if (!library.bitmap(id, resolution, data, length)) continue;
        if (!first || data < first) first = data;
        if (!last || data + length > last) last = data + length;
    }
    if (first) library.release_pages(first, static_cast<std::size_t>(last - first));
}

// Decodes bitmap `id`, which start-up has checked; a failure here leaves
// the face blank, with a line on standard error.
QImage checked_bitmap(const ResourceLibrary* library, int id, int resolution) {
    QImage image;
    std::string error;
    if (!library || !load_bitmap(*library, id, resolution, image, error)) {
        std::fprintf(stderr, "93TK: %s\n", error.c_str());
    }
    return image;
}

}  // namespace

bool load_bitmap(const ResourceLibrary& library, int id, int resolution, QImage& image,
                 std::string& error) {
    const unsigned char* data = nullptr;
    std::size_t length = 0;
    if (!find_bitmap(library, id, resolution, data, length, error)) return false;
    std::string why;
    QImage decoded = res::decode_face_image(data, length, why);
    if (decoded.isNull()) {
        error = damaged(library, id, resolution, why);
        return false;
    }
    image = std::move(decoded);
    return true;
}

bool AppFaces::load(const ResourceLibrary& library, int device_type, int resolution,
                    std::string& error) {
    library_ = &library;
    resolution_ = resolution;
    main_ids_ = skin::main_window_faces(device_type);
    skin::FaceIds shown_first = main_ids_;
    shown_first.hover = -1;
    shown_first.checked = -1;
    if (!load_window(library, shown_first, resolution_, main_, error)) return false;
    main_checked_ =
        std::async(std::launch::async, [library = library_, id = main_ids_.checked, resolution] {
            return checked_bitmap(library, id, resolution);
        });
    if (!check(main_ids_, error)) return false;
    for (int page = 1; page <= skin::kKeySettingsPages; ++page) {
        key_settings_[static_cast<std::size_t>(page - 1)] = {
            skin::key_settings_page_faces(page, device_type), {}};
    }
    scroll_bar_skin_ = {{skin::kScrollBarSkinId, -1, -1}, {}};
    for (std::size_t i = 0; i < kOtherWindows; ++i) {
        others_[i] = {skin::fixed_window_faces(kOtherWindowOrder[i]), {}};
    }
    for (const Deferred& deferred : key_settings_) {
        if (!check(deferred.ids, error)) return false;
    }
    for (const Deferred& deferred : others_) {
        if (!check(deferred.ids, error)) return false;
    }
    if (!check(scroll_bar_skin_.ids, error)) return false;
    release_face_bytes(library, resolution_);
    return true;
}

bool AppFaces::check(const skin::FaceIds& ids, std::string& error) const {
    res::FaceSize normal;
    if (!check_bitmap(*library_, ids.normal, resolution_, normal, error)) return false;
    for (const int id : {ids.hover, ids.checked}) {
        if (id <= 0) continue;
        res::FaceSize other;
        if (!check_bitmap(*library_, id, resolution_, other, error)) return false;
        if (other.width != normal.width || other.height != normal.height) {
            error = differ_in_size(ids);
            return false;
        }
    }
    return true;
}

const skin::SkinFaces& AppFaces::decode(const Deferred& deferred) const {
    if (!deferred.decoded) {
        deferred.decoded.emplace();
        std::string error;
        // Start-up checked these bytes; a failure here leaves the face blank.
        if (!library_ ||
            !load_window(*library_, deferred.ids, resolution_, *deferred.decoded, error)) {
            std::fprintf(stderr, "93TK: %s\n", error.c_str());
        }
    }
    return *deferred.decoded;
}

const skin::SkinFaces& AppFaces::main() const {
    if (main_checked_.valid()) main_.checked = main_checked_.get();
    return main_;
}

skin::SkinFaces AppFaces::main_shown_first() const {
    skin::SkinFaces faces = main_;
    faces.checked = QImage();
    return faces;
}

QImage AppFaces::main_checked() const { return main().checked; }

QImage AppFaces::main_hover() const {
    return checked_bitmap(library_, main_ids_.hover, resolution_);
}

const skin::SkinFaces& AppFaces::key_settings(int page) const {
    return decode(key_settings_.at(static_cast<std::size_t>(page - 1)));
}

const skin::SkinFaces& AppFaces::window(SkinWindow window) const {
    for (std::size_t i = 0; i < kOtherWindows; ++i) {
        if (kOtherWindowOrder[i] == window) return decode(others_[i]);
    }
    static const skin::SkinFaces kNone;
    return kNone;
}

const QImage& AppFaces::scroll_bar_skin() const { return decode(scroll_bar_skin_).normal; }

}  // namespace zd30::app
