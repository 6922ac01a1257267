/*
 * Supplies the key editor tests with resources and input: face bitmaps decoded from the embedded
 * resources by id and resolution, a key table built once, and synthetic mouse clicks aimed at the
 * centre of an element found by id. faces() caches one KeySettingsFaces per variant and
 * resolution, while the page and virtual keyboard faces inside it are decoded anew at each call of
 * their functions. KeyEditorTest makes sure a Qt application exists, resets the configuration for
 * a variant and opens the key settings window with a zero click wait. click() then waits until the
 * window has acted on the click.
 */
#include "key_editor_fixture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <map>

#include "res/face_image.h"
#include "res/zd30res.h"
#include "skin/element_array.h"
#include "skin/layouts/window_faces.h"
#include "skin/skin_faces.h"
#include "tests/support/qt_application.h"

namespace zd30::keyeditor::testing {
namespace {

// Records a test failure and returns a null image when the id is negative or the resource lookup
// fails, so a missing face fails the test without stopping it.
QImage bitmap(int id, int resolution) {
    const unsigned char* data = nullptr;
    size_t size = 0;
    if (id < 0 || !zd30res_face(id, resolution, &data, &size)) {
        ADD_FAILURE() << "no face " << id;
        return {};
    }
    // The decoder's reason for a failure is received here but not shown.
    std::string why;
    return res::decode_face_image(data, size, why);
}

skin::SkinFaces faces_of(const skin::FaceIds& ids, int resolution) {
    return {bitmap(ids.normal, resolution), bitmap(ids.hover, resolution),
            bitmap(ids.checked, resolution), resolution};
}

void send_mouse(QWidget& w, QEvent::Type type, QPoint p) {
    // During a press or double click the left button is held. On release none is, which matches
    // the state Qt reports after the button goes up.
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(p), w.mapToGlobal(QPointF(p)), Qt::LeftButton, held,
                      Qt::NoModifier);
    QApplication::sendEvent(&w, &event);
}

}  // namespace

const model::KeyTables& tables() {
    // Built on first use and shared by every test, since a function-local static lives for the
    // whole program.
    static const model::KeyTables t = model::build_key_tables();
    return t;
}

const KeySettingsFaces& faces(int device_type, int resolution) {
    static std::map<std::pair<int, int>, KeySettingsFaces> cache;
    // The scroll bar skins for resolutions 1 and 2 are decoded once. `resolution - 1` below
    // indexes them, so only those two resolutions work.
    static const QImage scroll_skins[2] = {bitmap(skin::kScrollBarSkinId, 1),
                                           bitmap(skin::kScrollBarSkinId, 2)};
    auto found = cache.find({device_type, resolution});
    if (found != cache.end()) return found->second;
    KeySettingsFaces f;
    // Decoded anew at each call from the captured variant and resolution; none of the page faces
    // are cached.
    f.page = [device_type, resolution](int page) {
        return faces_of(skin::key_settings_page_faces(page, device_type), resolution);
    };
    f.scroll_bar_skin = &scroll_skins[resolution - 1];
    f.virtual_keyboard = [resolution] {
        return faces_of(skin::fixed_window_faces(skin::SkinWindow::kVirtualKeyboard), resolution);
    };
    // Returns a reference into the map. std::map never moves its elements on insertion, so
    // references returned earlier stay valid.
    return cache.emplace(std::pair(device_type, resolution), std::move(f)).first->second;
}

QPoint centre_of(const skin::SkinnedDialog& w, int32_t id) {
    for (const skin::SkinElement& e : w.elements()) {
        // Labels share ids with buttons, so the first non-label element with `id` is taken; its
        // centre is the integer midpoint of its rectangle.
        if (e.id == id && !e.label)
            return {(e.rect.left + e.rect.right) / 2, (e.rect.top + e.rect.bottom) / 2};
    }
    ADD_FAILURE() << "no button " << id;
    // (-1, -1) lies outside the window, so a click aimed at it hits no element.
    return {-1, -1};
}

void release_at(QWidget& w, QPoint p) {
    send_mouse(w, QEvent::MouseButtonPress, p);
    send_mouse(w, QEvent::MouseButtonRelease, p);
}

void double_click_at(QWidget& w, QPoint p) {
    release_at(w, p);
    send_mouse(w, QEvent::MouseButtonDblClick, p);
    send_mouse(w, QEvent::MouseButtonRelease, p);
}

namespace {

// A library of one empty entry `name`, shown `view` rows at a time.
model::ItemList one_entry_library(const wchar_t* name, int view) {
    model::ItemList library;
    library.size_of_view = view;
    library.append(name);
    model::ItemList sequence;
    sequence.size_of_view = view;
    library.replace_child(0, sequence);
    return library;
}

}  // namespace

KeyEditorTest::KeyEditorTest() {
    // Widgets need a Qt application to exist before any window is made.
    test_support::qt_application();
    reset(device_type, 1, 0);
}

void KeyEditorTest::reset(int type, int key, int layer) {
    device_type = type;
    model::reset_to_defaults(config, type);
    config.edit_target = {key, layer};
}

std::unique_ptr<CZD30DialogKeyMapSettings> KeyEditorTest::open_window() {
    // The face resolution follows from `scale`, so changing the scale before opening picks other
    // faces.
    const KeySettingsInputs inputs{config, tables(), device_type,
                                   faces(device_type, skin::face_resolution(scale)), brush};
    auto w = std::make_unique<CZD30DialogKeyMapSettings>(context, inputs);
    // Without this the window would wait out the double-click delay before acting on each click.
    w->set_click_wait_ms(0);
    return w;
}

void KeyEditorTest::click(CZD30DialogKeyMapSettings& w, int32_t id) {
    release_at(w, centre_of(w, id));
    // Polls the event loop until the deferred click has run, so the caller sees its effect.
    QTRY_VERIFY(!w.click_pending());
}

void KeyEditorTest::click(ZD30DialogVirtual& w, int32_t id) {
    release_at(w, centre_of(w, id));
    QTRY_VERIFY(!w.click_pending());
}

void KeyEditorTest::give_each_library_one_entry() {
    config.predefined_combo = one_entry_library(L"C1", 6);
    config.predefined_macro = one_entry_library(L"M1", 9);
    config.predefined_emulation = one_entry_library(L"E1", 9);
}

}  // namespace zd30::keyeditor::testing
