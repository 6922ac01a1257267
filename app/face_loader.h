#pragma once
// The face bitmaps of every window for the attached variant, at the
// resolution the screen's scale asks for (skin::face_resolution). Start-up
// decodes the main window's normal face, starts decoding its checked face on
// a thread of its own, and checks every other face of that resolution
// without decoding it (present, intact, one size per window); the others are
// decoded the first time a window asks for them and kept, so every window
// that shows a face shares one decoded copy.

#include <QImage>
#include <array>
#include <future>
#include <optional>
#include <string>

#include "app/resource_library.h"
#include "skin/layouts/window_faces.h"
#include "skin/skin_faces.h"

namespace zd30::app {

// Decodes bitmap `id` of `library` at `resolution`; false, with a message
// naming the id in `error`, when the library lacks it or its bytes are no
// intact face.
bool load_bitmap(const ResourceLibrary& library, int id, int resolution, QImage& image,
                 std::string& error);

// The faces the application object owns for the whole run. A window whose
// table names no face for a state (-1) has a null image there. Used from the
// UI thread only; `library` must outlive the object.
class AppFaces {
public:
    // Decodes the main window's faces for `device_type` at `resolution`
    // (1 or 2), then checks those of the key settings pages (with the
    // variant's Function page), the scroll bar skin and the other windows.
    // False at the first bitmap that is missing or damaged, or at a window
    // whose faces differ in size, with a message naming it in `error`.
    bool load(const ResourceLibrary& library, int device_type, int resolution, std::string& error);

    int resolution() const { return resolution_; }
    // The main window's normal and checked faces (waiting for the checked
    // face's decoding); its hover face is decoded by main_hover() when the
    // window first needs it.
    const skin::SkinFaces& main() const;
    // The main window's normal face alone, for a window made while its
    // checked face is still decoding, and that checked face (waiting for it).
    skin::SkinFaces main_shown_first() const;
    QImage main_checked() const;
    QImage main_hover() const;
    // Page 1..7 of the key settings window.
    const skin::SkinFaces& key_settings(int page) const;
    // The virtual keyboard, firmware, progress, backlight and multi-select
    // windows; the faces of the main and key settings windows come above.
    const skin::SkinFaces& window(skin::SkinWindow window) const;
    // The scroll bar skin at the faces' resolution (cells of
    // kScrollBarSkinCell x resolution pixels).
    const QImage& scroll_bar_skin() const;

private:
    struct Deferred {
        skin::FaceIds ids;
        mutable std::optional<skin::SkinFaces> decoded;
    };
    static constexpr std::size_t kOtherWindows = 5;

    bool check(const skin::FaceIds& ids, std::string& error) const;
    const skin::SkinFaces& decode(const Deferred& deferred) const;

    const ResourceLibrary* library_ = nullptr;
    int resolution_ = 1;
    skin::FaceIds main_ids_;
    mutable skin::SkinFaces main_;
    // The main window's checked face while it is decoding.
    mutable std::future<QImage> main_checked_;
    std::array<Deferred, skin::kKeySettingsPages> key_settings_;
    std::array<Deferred, kOtherWindows> others_;
    Deferred scroll_bar_skin_;
};

}  // namespace zd30::app
