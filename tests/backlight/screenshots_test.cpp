// Both backlight windows with the real faces, in both languages and at
// scales 1, 1.33 and 2 (from the faces of each scale's resolution), with
// colours set and keys selected, written as PNG files into the build tree
// for a person to look at.
#include <gtest/gtest.h>

#include <QDir>
#include <cmath>

#include "backlight/CZD30DialogBkLightMultiSelect.h"
#include "backlight/CZD30DialogBkLightSettings.h"
#include "backlight_fixture.h"
#include "res/face_image.h"
#include "res/zd30res.h"
#include "skin/layouts/backlight_layout.h"
#include "skin/layouts/window_faces.h"

namespace zd30::backlight::testing {
namespace {

QImage face_bitmap(int id, int resolution) {
    if (id < 0) return {};
    const unsigned char* data = nullptr;
    size_t size = 0;
    EXPECT_TRUE(zd30res_face(id, resolution, &data, &size)) << id;
    std::string why;
    const QImage image = res::decode_face_image(data, size, why);
    EXPECT_FALSE(image.isNull()) << id << ": " << why;
    return image;
}

// The window's faces at the resolution a window at `scale` paints from.
skin::SkinFaces real_faces(skin::SkinWindow window, float scale) {
    const skin::FaceIds ids = skin::fixed_window_faces(window);
    const int resolution = skin::face_resolution(scale);
    return {face_bitmap(ids.normal, resolution), face_bitmap(ids.hover, resolution),
            face_bitmap(ids.checked, resolution), resolution};
}

// A colour wheel over the keys, with a few special ones: black, the colour
// key, pure red, and a value above 255.
model::BacklightTable rainbow() {
    model::BacklightTable table;
    for (int k = 1; k < model::BacklightTable::kEntryCount; ++k) {
        const QColor c = QColor::fromHsv((k * 360 / 68) % 360, 230, 255);
        table.entries[k] = {c.red(), c.green(), c.blue()};
    }
    table.entries[1] = {0, 0, 0};
    table.entries[17] = {1, 3, 255};
    table.entries[18] = {255, 0, 0};
    table.entries[62] = {300, 300, 300};
    return table;
}

class Screenshots : public BacklightWindowTest {
protected:
    void save(skin::SkinnedDialog& window, const std::string& name) {
        const QImage image = window.rendered_image();
        EXPECT_FALSE(image.isNull());
        QDir().mkpath(ZD30_SCREENSHOT_DIR);
        const QString file = QString(ZD30_SCREENSHOT_DIR "/") + QString::fromStdString(name);
        EXPECT_TRUE(image.save(file)) << name;
    }

    SimulatedRig rig;
};

TEST_F(Screenshots, BothWindowsInBothLanguages) {
    config.backlight = rainbow();
    for (const float s : {1.0f, 1440 / 1080.0f, 2.0f}) {
        for (const char* lang : {"zh-CN", "en-US"}) {
            language = lang;
            scale = s;
            const std::string suffix =
                std::string("_") + lang + "_x" + QString::number(s, 'g', 3).toStdString();
            BacklightOpening o = opening(rig);
            o.settings_faces = real_faces(skin::SkinWindow::kBacklightSettings, s);
            o.multi_select_faces = [s] { return real_faces(skin::SkinWindow::kMultiSelect, s); };
            CZD30DialogBkLightSettings settings(o);
            // The pointer rests on "Set All".
            settings.hit_test_at(centre_of(settings, skin::kBacklightSetAll));
            // The design-size picture holds the face's colours unmixed at
            // whole scales only.
            if (s == std::floor(s)) {
                EXPECT_EQ(frame_colour_of(settings, 17), QColor(1, 3, 254)) << "on the real face";
            }
            save(settings, "backlight_settings" + suffix + ".png");

            MultiKeyExchange exchange;
            begin_multi_key(exchange, config.backlight);
            CZD30DialogBkLightMultiSelect selection(context, o.multi_select_faces(), exchange);
            for (const int key : {17, 18, 19, 32, 33, 34, 62}) click(selection, key_id(key));
            selection.hit_test_at(centre_of(selection, skin::kMultiSelectSetColour));
            save(selection, "multi_key_selection" + suffix + ".png");
        }
    }
}

}  // namespace
}  // namespace zd30::backlight::testing
