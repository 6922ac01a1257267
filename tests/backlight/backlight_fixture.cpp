/*
 * Builds the pieces the backlight window tests share: solid faces whose three looks differ only by
 * colour, key tables built once per process, variant-4 server options, and a rig that puts the
 * real device object, port and pause-free job runner in front of a simulated keyboard. Clicks go
 * to an element's centre, found by id among non-label elements. Canvas reads let a test check how
 * a key or its frame was painted. BacklightWindowTest makes sure a Qt application exists before
 * any widget, then builds from its context, configuration and a rig what the settings window needs
 * to open.
 */
#include "backlight_fixture.h"

#include <QApplication>
#include <QMouseEvent>

#include "skin/layouts/backlight_layout.h"
#include "skin/skin_geometry.h"
#include "tests/support/qt_application.h"

namespace zd30::backlight::testing {
namespace {

// Design sizes of the settings, selection and progress faces.
constexpr QSize kSettingsSize(860, 476);
// The settings, selection and progress faces must match the sizes each window expects, so the
// faces made here use them.
constexpr QSize kMultiSelectSize(864, 388);
constexpr QSize kProgressSize(380, 252);

// Format_RGB32 holds no alpha, so a pixel read back from these faces is exactly the opaque fill
// colour.
QImage filled(int width, int height, const QColor& colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

}  // namespace

// Normal, hover and checked looks in that order, so a canvas pixel compared with kNormalLook,
// kHoverLook or kCheckedLook shows which look was painted.
skin::SkinFaces plain_faces(int width, int height) {
    return {filled(width, height, kNormalLook), filled(width, height, kHoverLook),
            filled(width, height, kCheckedLook)};
}

const model::KeyTables& key_tables() {
    // A function-local static, built on the first call and shared by every rig in the process.
    static const model::KeyTables tables = model::build_key_tables();
    return tables;
}

sim::ServerOptions keyboard_options(void (*change)(sim::ServerOptions&)) {
    sim::ServerOptions options;
    options.variant = kVariant;
    // `change` defaults to null, and then the options carry only the variant.
    if (change) change(options);
    return options;
}

// Members initialise in their declaration order: the device comes from the keyboard, the port
// wraps that device, and the runner drives the port. Reordering the fields in the header would
// hand the port a device that does not exist yet.
SimulatedRig::SimulatedRig(sim::ServerOptions options, sim::KeyboardState state)
    : keyboard(options, {}, std::move(state)),
      device(keyboard.device()),
      port(*device),
      runner(port, key_tables(), jobs::JobPauses::none()) {
    // Opens the device against the simulated keyboard. A failure is recorded, but the rig is still
    // built.
    EXPECT_TRUE(device->__createDev());
}

skin::Point centre_of(const skin::SkinnedDialog& window, int32_t id) {
    for (const skin::SkinElement& e : window.elements()) {
        // Label elements are skipped, so only clickable elements with this id match.
        if (e.id == id && !e.label) {
            // Integer centre, e.g. left 10 and right 21 give x 15.
            return {(e.rect.left + e.rect.right) / 2, (e.rect.top + e.rect.bottom) / 2};
        }
    }
    // With no match the test records a failure and gets a point outside the window.
    ADD_FAILURE() << "no clickable element " << id;
    return {-1, -1};
}

void click(skin::SkinnedDialog& window, int32_t id) {
    const skin::Point p = centre_of(window, id);
    const QPointF at(p.x, p.y);
    // Only a release is sent, with no press before it, and no button is held after it.
    QMouseEvent release(QEvent::MouseButtonRelease, at, window.mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &release);
}

// Key 1 is at index 0 of kBacklightKeys, and key 68 at index 67.
int32_t key_id(int key) { return skin::kBacklightKeys.at(key - 1); }

QColor canvas_colour(skin::SkinnedDialog& window, int x, int y) {
    return QColor(window.composed_canvas().pixel(x, y));
}

QColor frame_colour_of(skin::SkinnedDialog& window, int key) {
    const skin::SkinRect r = skin::backlight_key_rect(key);
    // The pixel one column left of the key rect at its vertical middle, e.g. left 100, top 40 and
    // bottom 60 read (99, 50).
    return canvas_colour(window, r.left - 1, (r.top + r.bottom) / 2);
}

// Widgets cannot be built before a QApplication exists, so the fixture makes sure there is one
// first.
BacklightWindowTest::BacklightWindowTest() { test_support::qt_application(); }

BacklightOpening BacklightWindowTest::opening(SimulatedRig& rig) {
    // The context refers to the fixture's language and scale members, so a test that changes them
    // before calling this opens the window with the new values. The selection and progress faces
    // are passed as callables that build faces of their design sizes on each call.
    return {context,
            plain_faces(kSettingsSize.width(), kSettingsSize.height()),
            [] { return plain_faces(kMultiSelectSize.width(), kMultiSelectSize.height()); },
            [] { return plain_faces(kProgressSize.width(), kProgressSize.height()); },
            rig.runner,
            config,
            kVariant};
}

}  // namespace zd30::backlight::testing
