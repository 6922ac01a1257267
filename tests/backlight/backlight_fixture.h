// What the backlight window tests share: a simulated keyboard with the real
// device object and job runner behind it, plain faces whose looks tell apart
// by colour, the scripted dialog services, and clicks by element id.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <memory>
#include <string>

#include "backlight/backlight_opening.h"
#include "hwi/CZD30HWI.h"
#include "jobs/hwi_device_port.h"
#include "jobs/job_runner.h"
#include "model/configuration.h"
#include "model/key_tables.h"
#include "skin/font_table.h"
#include "skin/scripted_window_services.h"
#include "skin/skinned_dialog.h"
#include "tests/sim/sim_fixture.h"

namespace zd30::backlight::testing {

// The variant the windows are offered for (93TK(TCLR)).
inline constexpr int kVariant = 4;

// Colours of the three plain faces.
inline const QColor kNormalLook(40, 40, 40);
inline const QColor kHoverLook(90, 90, 90);
inline const QColor kCheckedLook(200, 150, 0);

// Plain faces of `width` x `height`.
skin::SkinFaces plain_faces(int width, int height);

const model::KeyTables& key_tables();

// Server options of a variant-4 keyboard, changed by `change`.
sim::ServerOptions keyboard_options(void (*change)(sim::ServerOptions&) = nullptr);

// A simulated keyboard served with `options` and keeping `state`, opened
// through the real device object, with a job runner that makes no pauses.
struct SimulatedRig {
    explicit SimulatedRig(sim::ServerOptions options = keyboard_options(),
                          sim::KeyboardState state = {});

    test::SimulatedKeyboard keyboard;
    std::unique_ptr<CZD30HWI> device;
    jobs::HwiDevicePort port;
    jobs::JobRunner runner;
};

// Sends a released left click at the centre of the first clickable element
// with `id` of `window`.
void click(skin::SkinnedDialog& window, int32_t id);

// The centre of that element, in window pixels.
skin::Point centre_of(const skin::SkinnedDialog& window, int32_t id);

// The id of key index 1..68 on both pictures.
int32_t key_id(int key);

// Colour of the design-pixel (x, y) of a window's composed canvas.
QColor canvas_colour(skin::SkinnedDialog& window, int x, int y);

// The colour of key `key`'s left frame bar on `window`'s canvas.
QColor frame_colour_of(skin::SkinnedDialog& window, int key);

class BacklightWindowTest : public ::testing::Test {
protected:
    BacklightWindowTest();

    // What the settings window takes from its opener, on `rig`.
    BacklightOpening opening(SimulatedRig& rig);

    std::string language = "en-US";
    float scale = 1.0f;
    skin::FontTable fonts;
    skin::ScriptedWindowServices services;
    skin::SkinContext context{language, scale, fonts, services};
    model::Configuration config;
};

}  // namespace zd30::backlight::testing
