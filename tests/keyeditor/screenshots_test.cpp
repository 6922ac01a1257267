// Screenshots of every page of the key settings window and of the virtual
// keyboard in both languages (the pages at scales 1, 1.33 and 2, from the
// faces of each scale's resolution), written into the build tree
// (screenshots/keyeditor) for a person to look at.
#include <QDir>
#include <QPainter>
#include <QTest>

#include "key_editor_fixture.h"
#include "skin/layouts/key_settings_layout.h"
#include "skin/layouts/virtual_keyboard_layout.h"

namespace zd30::keyeditor::testing {
namespace {

// The window as the screen shows it: the faces and every child control.
QImage grab(QWidget& w) {
    // The zero-length wait lets pending show and paint events run, so the grab includes every
    // child control. The window is hidden again afterwards, so the next grab starts from the same
    // state.
    w.show();
    QTest::qWait(0);
    QImage image = w.grab().toImage();
    w.hide();
    return image;
}

// The directory is created on demand, and a failed save reports the path it tried.
void save(const QImage& image, const QString& name) {
    QDir().mkpath(ZD30_SCREENSHOT_DIR);
    const QString path = QString(ZD30_SCREENSHOT_DIR) + "/" + name + ".png";
    EXPECT_TRUE(image.save(path)) << path.toStdString();
}

// Each name gets the sequence from the entries list at the same position. The entries list is read
// with an unchecked iterator, so it needs at least one list per name. The first entry is left
// selected.
model::ItemList sample_library(std::initializer_list<std::initializer_list<const wchar_t*>> entries,
                               std::initializer_list<const wchar_t*> names, int view) {
    model::ItemList library;
    library.size_of_view = view;
    auto entry = entries.begin();
    for (const wchar_t* name : names) {
        library.append(name);
        model::ItemList sequence;
        sequence.size_of_view = view;
        for (const wchar_t* text : *entry++) sequence.append(text);
        library.replace_child(library.cursor_pos, sequence);
    }
    library.select_index(0);
    return library;
}

class ScreenshotsTest : public KeyEditorTest {
protected:
    // The combo library uses a view of 6, and the macro and emulation libraries use 9.
    void fill_libraries() {
        config.predefined_combo =
            sample_library({{L"LCTRL", L"C"}, {L"LCTRL", L"V"}, {L"LALT", L"TAB"}},
                           {L"Copy", L"Paste", L"Switch"}, 6);
        config.predefined_macro =
            sample_library({{L"A Down", L"<50 ms>", L"A UP", L"<50 ms>"}, {L"B Down", L"B UP"}},
                           {L"Greeting", L"Burst"}, 9);
        config.predefined_emulation =
            sample_library({{L"H", L"I"}, {L"O", L"K"}}, {L"Hi", L"Ok"}, 9);
    }
};

// The middle scale is 1440/1080. Formatting with three significant digits gives the file-name
// suffixes 1, 1.33 and 2. Every language and scale pair resets the settings and opens a fresh
// window.
TEST_F(ScreenshotsTest, EveryPageInBothLanguages) {
    for (const float s : {1.0f, 1440 / 1080.0f, 2.0f}) {
        for (const char* lang : {"zh-CN", "en-US"}) {
            language = lang;
            scale = s;
            reset(4, 18, 1);
            fill_libraries();
            auto w = open_window();
            // Tab ids are indexed page minus one. On some pages one extra control is clicked so
            // that the shot shows a selected state rather than the page's default.
            for (int page = kPageSingleCombo; page <= kPagePower; ++page) {
                click(*w, skin::kKeySettingsTabs.at(page - 1));
                if (page == kPageSingleCombo) click(*w, skin::kComboModeRadio);
                if (page == kPageMultimedia) click(*w, skin::kMultimediaButtons.at(3));
                if (page == kPageFunction) click(*w, skin::kFunctionButtonRows[1].at(5));
                if (page == kPagePower) click(*w, skin::kPowerButtons.at(0));
                const QImage image = grab(*w);
                EXPECT_EQ(image.size(), w->size());
                save(image,
                     QString("key_settings-p%1-%2-x%3").arg(page).arg(lang).arg(s, 0, 'g', 3));
            }
            // After the page loop, the first tab is shown again in single mode for one extra shot.
            click(*w, skin::kKeySettingsTabs.at(0));  // single mode with a key
            click(*w, skin::kSingleModeRadio);
            save(grab(*w), QString("key_settings-single-%1-x%2").arg(lang).arg(s, 0, 'g', 3));
        }
    }
}

// The language is set before each dialog is built. A zero click wait lets each click act at once
// instead of waiting for a possible second click.
TEST_F(ScreenshotsTest, VirtualKeyboardInBothLanguages) {
    for (const char* lang : {"zh-CN", "en-US"}) {
        language = lang;
        VirtualKeyboardPick pick;
        ZD30DialogVirtual single(context, faces(4).virtual_keyboard(), tables(), kVirtualSingle,
                                 pick, brush);
        single.set_click_wait_ms(0);
        click(single, skin::kVirtualKeyboardKeys.at(29));  // W
        save(grab(single), QString("virtual_keyboard-single-%1").arg(lang));
        ZD30DialogVirtual combo(context, faces(4).virtual_keyboard(), tables(), kVirtualCombination,
                                pick, brush);
        combo.set_click_wait_ms(0);
        click(combo, skin::kVirtualKeyboardKeys.at(66));  // LCTRL
        click(combo, skin::kVirtualKeyboardKeys.at(54));  // LSHIFT
        click(combo, skin::kVirtualKeyboardKeys.at(44));  // D
        // Three different keys were clicked, so three must be picked before the shot.
        EXPECT_EQ(pick.combination.size(), 3u);
        save(grab(combo), QString("virtual_keyboard-combo-%1").arg(lang));
    }
}

}  // namespace
}  // namespace zd30::keyeditor::testing
