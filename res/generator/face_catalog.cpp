/*
 * Builds the list of bitmap jobs. For each window and device variant it pairs the face ids from
 * the window face table with a renderer, wraps each look in the window's colour key, and records
 * one job per id and resolution. Catalog keeps the jobs in a map keyed by (id, resolution), so the
 * first registration of an id wins and jobs() returns them ordered by id, then resolution.
 * Rendering is deferred: each job holds a closure that draws the bitmap when called.
 */
#include "res/generator/face_catalog.h"

#include <map>

#include "res/generator/colour_key.h"
#include "res/generator/face_art.h"

namespace zd30::res {
namespace {

using skin::SkinWindow;

// The variants whose faces are drawn; DeviceType 0 shares variant 1's.
constexpr int kVariants[] = {1, 2, 3, 4};

// Suffix of a face's name; a look not matched by the switch falls through to "normal".
const char* look_name(Look look) {
    switch (look) {
        case Look::kHover: return "hover";
        case Look::kChecked: return "checked";
        case Look::kNormal: break;
    }
    return "normal";
}

class Catalog {
public:
    // Adds the faces of one window: `draw(look, resolution)` draws the face
    // of a look.
    void add_triple(const skin::FaceIds& ids, const QString& stem, SkinWindow window,
                    const std::function<QImage(Look, int)>& draw) {
        // The key is looked up once per window and captured in every look's closure.
        const int32_t key = skin::colour_key(window);
        const std::pair<int, Look> faces[] = {
            {ids.normal, Look::kNormal}, {ids.hover, Look::kHover}, {ids.checked, Look::kChecked}};
        for (const auto& [id, look] : faces) {
            // An id of zero or less means the window has no face for this look, so nothing is
            // registered.
            if (id <= 0) continue;
            // The init-capture gives the lambda its own copy of the structured binding's look.
            add(id, stem + "-" + look_name(look), [draw, look = look, key](int resolution) {
                return apply_colour_key(draw(look, resolution), key);
            });
        }
    }

    void add_plain(int id, const QString& stem, const std::function<QImage(int)>& draw) {
        add(id, stem, draw);
    }

    std::vector<FaceJob> jobs() const {
        std::vector<FaceJob> out;
        for (const auto& [key, job] : jobs_) out.push_back(job);
        return out;
    }

private:
    // The first window that names an id draws it.
    void add(int id, const QString& stem, const std::function<QImage(int)>& draw) {
        for (const int resolution : kResolutions) {
            const std::pair<int, int> key{id, resolution};
            // A window naming an id and resolution already registered is ignored, so a shared face
            // is drawn only by the first window that named it.
            if (jobs_.count(key)) continue;
            QString name = stem + "-" + QString::number(id);
            // Id 101 at resolution 2 under stem main-v1-normal gives main-v1-normal-101@2x;
            // resolution 1 gets no suffix.
            if (resolution != 1) name += QString("@%1x").arg(resolution);
            jobs_[key] =
                FaceJob{id, resolution, name, [draw, resolution] { return draw(resolution); }};
        }
    }

    std::map<std::pair<int, int>, FaceJob> jobs_;
};

}  // namespace

QSize face_size(SkinWindow window) {
    switch (window) {
        // Sizes are in design pixels; blank_face multiplies them by the resolution.
        case SkinWindow::kMain: return {1040, 680};
        case SkinWindow::kKeySettings: return {592, 372};
        case SkinWindow::kVirtualKeyboard: return {934, 356};
        case SkinWindow::kFirmwareUpdate: return {380, 252};
        case SkinWindow::kProgress: return {380, 252};
        case SkinWindow::kBacklightSettings: return {860, 476};
        case SkinWindow::kMultiSelect: return {864, 388};
    }
    // A window not listed gives an empty size, so blank_face would make a null image.
    return {};
}

QImage blank_face(SkinWindow window, int resolution) {
    // At resolution 2 the main face is 2080 x 1360 pixels.
    QImage face(face_size(window) * resolution, QImage::Format_ARGB32_Premultiplied);
    // With the ratio set, painter coordinates stay in design pixels and design_rect recovers the
    // 1040 x 680 rectangle.
    face.setDevicePixelRatio(resolution);
    face.fill(Qt::transparent);
    return face;
}

QRect design_rect(const QImage& face) {
    return QRect(QPoint(0, 0), face.deviceIndependentSize().toSize());
}

std::vector<FaceJob> face_catalog() {
    Catalog c;
    // The order of registration decides which renderer keeps an id shared across windows, variants
    // or pages.
    for (int v : kVariants) {
        c.add_triple(
            skin::main_window_faces(v), QString("main-v%1").arg(v), SkinWindow::kMain,
            [v](Look look, int resolution) { return render_main_face(v, look, resolution); });
        for (int page = 1; page <= skin::kKeySettingsPages; ++page) {
            c.add_triple(skin::key_settings_page_faces(page, v),
                         QString("keys-p%1-v%2").arg(page).arg(v), SkinWindow::kKeySettings,
                         [page, v](Look look, int resolution) {
                             return render_key_settings_face(page, v, look, resolution);
                         });
        }
    }
    c.add_triple(skin::fixed_window_faces(SkinWindow::kVirtualKeyboard), "virtual",
                 SkinWindow::kVirtualKeyboard, render_virtual_keyboard_face);
    c.add_triple(skin::fixed_window_faces(SkinWindow::kFirmwareUpdate), "firmware",
                 SkinWindow::kFirmwareUpdate, render_firmware_face);
    c.add_triple(skin::fixed_window_faces(SkinWindow::kProgress), "progress", SkinWindow::kProgress,
                 render_progress_face);
    c.add_triple(skin::fixed_window_faces(SkinWindow::kBacklightSettings), "backlight",
                 SkinWindow::kBacklightSettings, render_backlight_face);
    c.add_triple(skin::fixed_window_faces(SkinWindow::kMultiSelect), "multiselect",
                 SkinWindow::kMultiSelect, render_multi_select_face);
    // No colour key here: the scroll bar skin is only made opaque.
    c.add_plain(skin::kScrollBarSkinId, "scrollbar", [](int resolution) {
        return render_scroll_skin(resolution).convertToFormat(QImage::Format_RGB32);
    });
    return c.jobs();
}

}  // namespace zd30::res
