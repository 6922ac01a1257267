// The main window's heat view of the press counts, headless, against a
// simulated keyboard: a counter read tints the keys by their counts, the
// toggle turns the view off and on, and editing is never hidden behind it.
// Screenshots in both languages at scales 1 and 2 go into the build tree.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTest>
#include <algorithm>
#include <functional>
#include <map>

#include "app/face_loader.h"
#include "app/main_window.h"
#include "app/main_window_rules.h"
#include "app/window_openers.h"
#include "hwi/hid_socket_dir.h"
#include "model/key_tables.h"
#include "model/language.h"
#include "profile/profile_file.h"
#include "skin/element_array.h"
#include "skin/heat_map_painter.h"
#include "skin/layouts/main_window_layout.h"
#include "skin/scripted_window_services.h"
#include "tests/app/simulated_keyboard.h"
#include "tests/support/qt_application.h"
#include "tests/support/temp_dir.h"

namespace zd30::app {
namespace {

constexpr int kVariant = 4;
// Keys with their counts, in the order of their counts: Space, E, S, R, left
// Shift, Esc; every other key stands at zero.
const std::map<int, int> kPresses{{62, 3000}, {19, 1500}, {33, 900}, {20, 700}, {45, 300}, {1, 40}};
const std::vector<int> kKeysByCount{62, 19, 33, 20, 45, 1, 2};
const model::KeyAssignment kSleep{.kind = 8, .code = 76, .sequence = {}};

QRgb rgb_of(skin::HeatColour c) { return qRgb(c.red, c.green, c.blue); }

class NoTray final : public TrayIcon {
public:
    bool available() const override { return false; }
    void show(const QIcon&, const QString&, const QString&) override {}
    void hide() override {}
};

class HeatViewTest : public ::testing::Test {
protected:
    void SetUp() override { test_support::qt_application(); }
    void TearDown() override { window.reset(); }

    // A main window on a keyboard that counted `presses`, as start-up opens it.
    CZD30Dlg& open(const std::map<int, int>& presses, bool garbage = false) {
        window.reset();
        keyboard = std::make_unique<SimulatedKeyboard>(
            SimulatedKeyboardSetup{.variant = kVariant, .presses = presses, .garbage = garbage});
        state = std::make_unique<ProgramState>(std::make_shared<SocketDirBackend>(keyboard->dir()));
        state->device_type = kVariant;
        state->key_tables = model::build_key_tables();
        state->language = language;
        std::string error;
        library = ResourceLibrary::open(ZD30_TEST_RES_PATH, error);
        EXPECT_TRUE(library && faces.load(*library, kVariant, 1, error)) << error;
        context = std::make_unique<skin::SkinContext>(
            skin::SkinContext{state->language, state->scale, fonts, services});
        services.on_run_modal = [](QDialog& d) { return d.exec(); };
        MainWindowOptions options;
        options.openers.key_settings = [this](CZD30Dlg&) {
            ++key_settings_opened;
            if (!key_settings_gives) return skin::kDialogCancel;
            const model::EditTarget t = state->configuration.edit_target;
            model::commit_assignment(state->configuration, t.key, t.layer, *key_settings_gives);
            return skin::kDialogOk;
        };
        options.make_tray = [](TrayIcon::Handlers) { return std::make_unique<NoTray>(); };
        const std::string dir = keyboard->dir();
        options.watch_devices = [dir](DeviceChangeFn changed) {
            return watch_socket_directory(dir, std::move(changed));
        };
        options.pauses = jobs::JobPauses::none();
        window = std::make_unique<CZD30Dlg>(*state, *context, main_window_faces(faces), QBrush(),
                                            QIcon(), options);
        EXPECT_EQ(window->initialise(), CZD30Dlg::Opening::kOpened);
        return *window;
    }

    // Sets the open window up again at scale `s` (the offscreen screen gives 1).
    void rescale(float s) {
        state->scale = s;
        // The faces of the scale's resolution, as start-up would load them.
        std::string error;
        EXPECT_TRUE(faces.load(*library, kVariant, skin::face_resolution(s), error)) << error;
        skin::SkinFaces shown = faces.main();
        shown.hover = faces.main_hover();
        window->set_faces(shown);
        window->elements() = skin::main_window_elements(kVariant);
        window->finish_initialisation();
        select_initial_layer(window->elements());
    }

    const skin::SkinElement& element(int id) {
        return window
            ->elements()[static_cast<std::size_t>(skin::find_element(window->elements(), id))];
    }
    QPoint centre(int id) {
        const skin::SkinRect& r = element(id).rect;
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    void click(int id) { QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre(id)); }
    void read_counters() { click(skin::kMainReadCounterId); }
    bool toggle_offered() {
        return window->command_at({centre(skin::kMainHeatMapId).x(),
                                   centre(skin::kMainHeatMapId).y()}) == skin::kMainHeatMapId;
    }

    // The canvas as painted with the pointer off every element.
    QImage canvas() {
        window->hit_test_at({-1, -1});
        return window->composed_canvas();
    }
    QRect design_rect(int id) {
        const skin::Box b = skin::design_box(element(id), window->scale());
        return {b.x, b.y, b.width, b.height};
    }
    // A pixel of key `key`'s tint (left of its texts).
    QRgb tint_of(const QImage& picture, int key) {
        const QRect tint = skin::heat_key_tint_area(design_rect(kFirstKeyElementId + key - 1));
        return picture.pixel(tint.left() + 1, tint.center().y());
    }
    QImage keyboard_area(const QImage& picture) {
        const QRect first = design_rect(kFirstKeyElementId);
        const QRect last = design_rect(kFirstKeyElementId + model::kKeyCount - 1);
        return picture.copy(first.united(last));
    }
    // How many pixels of `area` are within a few steps of `colour` (the
    // legend's bar mixes its colours).
    int pixels_near(const QImage& picture, const QRect& area, QRgb colour) {
        const auto near = [colour](QRgb p) {
            return std::abs(qRed(p) - qRed(colour)) + std::abs(qGreen(p) - qGreen(colour)) +
                       std::abs(qBlue(p) - qBlue(colour)) <=
                   6;
        };
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) n += near(picture.pixel(x, y));
        }
        return n;
    }
    QRect legend_rect() {
        const skin::SkinRect& r = skin::kMainHeatLegend;
        return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
    }

    std::string language{model::kStartLanguage};
    skin::ScriptedWindowServices services;
    skin::FontTable fonts;
    std::unique_ptr<SimulatedKeyboard> keyboard;
    std::unique_ptr<ProgramState> state;
    std::unique_ptr<ResourceLibrary> library;
    AppFaces faces;
    std::unique_ptr<skin::SkinContext> context;
    const model::KeyAssignment* key_settings_gives = nullptr;
    int key_settings_opened = 0;
    std::unique_ptr<CZD30Dlg> window;
};

TEST_F(HeatViewTest, ACounterReadTintsTheKeysInTheOrderOfTheirCounts) {
    CZD30Dlg& w = open(kPresses);
    const QImage assignments = canvas();
    read_counters();
    ASSERT_TRUE(w.heat_view_shown());
    EXPECT_TRUE(element(skin::kMainHeatMapId).checked);
    EXPECT_TRUE(services.messages.empty());

    const QImage heat = canvas();
    EXPECT_EQ(tint_of(heat, 62), rgb_of(skin::kHeatStops.back())) << "the most pressed key";
    for (const int key : {2, 50, 68}) EXPECT_EQ(tint_of(heat, key), rgb_of(skin::kHeatStops[0]));
    for (std::size_t i = 1; i < kKeysByCount.size(); ++i) {
        const auto lighter = [&](int key) {
            const QColor c(tint_of(heat, key));
            return skin::lightness({static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()),
                                    static_cast<uint8_t>(c.blue())});
        };
        EXPECT_GT(lighter(kKeysByCount[i - 1]), lighter(kKeysByCount[i]))
            << "key " << kKeysByCount[i - 1] << " above key " << kKeysByCount[i];
    }
    // The legend runs from no presses to the most.
    EXPECT_GT(pixels_near(heat, legend_rect(), rgb_of(skin::kHeatStops.back())), 0);
    EXPECT_EQ(pixels_near(assignments, legend_rect(), rgb_of(skin::kHeatStops.back())), 0);
    // The report box still names the most and the least pressed key.
    EXPECT_NE(w.report().find(L"高频键：Space "), std::wstring::npos) << w.report();
    EXPECT_NE(w.report().find(L"低频键：Esc "), std::wstring::npos) << w.report();
}

TEST_F(HeatViewTest, TheToggleIsOfferedOnceCountsWereRead) {
    // A read that fails leaves nothing to show.
    open(kPresses, /*garbage=*/true);
    read_counters();
    EXPECT_FALSE(window->heat_view_shown());
    EXPECT_FALSE(toggle_offered());

    CZD30Dlg& w = open(kPresses);
    EXPECT_FALSE(toggle_offered());
    // The toggle's lower part, under its caption.
    QRect toggle = design_rect(skin::kMainHeatMapId);
    toggle.setTop(toggle.bottom() - toggle.height() / 4);
    const QImage before = canvas();
    EXPECT_EQ(before.copy(toggle), w.faces().normal.copy(toggle)) << "nothing drawn there yet";

    read_counters();
    ASSERT_TRUE(toggle_offered());
    click(skin::kMainHeatMapId);
    EXPECT_FALSE(w.heat_view_shown());
    EXPECT_FALSE(element(skin::kMainHeatMapId).checked);
    const QImage off = canvas();
    EXPECT_EQ(keyboard_area(off), keyboard_area(before)) << "the assignments are back";
    EXPECT_EQ(off.copy(toggle), w.faces().hover.copy(toggle)) << "the toggle at rest";
    click(skin::kMainHeatMapId);
    EXPECT_TRUE(w.heat_view_shown());
    EXPECT_EQ(canvas().copy(toggle), w.faces().checked.copy(toggle));
}

// A click on a key still opens the key settings; a change of the layer or of
// the configuration brings the assignments back, anything else keeps the
// heat view.
TEST_F(HeatViewTest, EditingIsNeverHiddenBehindTheHeatView) {
    const struct Case {
        const char* name;
        std::function<void()> act;
        bool heat_after;
    } cases[] = {
        {"a key edited",
         [this] {
             key_settings_gives = &kSleep;
             click(kFirstKeyElementId + 9);
         },
         false},
        {"a key's settings cancelled", [this] { click(kFirstKeyElementId + 9); }, true},
        {"another layer", [this] { click(skin::kMainLeftFnId); }, false},
        {"the other programmable keyboard", [this] { click(skin::kMainProgramSwitchId); }, false},
        {"the selected layer clicked again", [this] { click(skin::kMainNoFnId); }, true},
        {"the language switched", [this] { click(skin::kMainLanguageId); }, true},
        {"an edit undone",
         [this] {
             key_settings_gives = &kSleep;
             click(kFirstKeyElementId + 9);
             click(skin::kMainHeatMapId);
             ASSERT_TRUE(window->heat_view_shown());
             window->undo_action()->trigger();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        key_settings_gives = nullptr;
        key_settings_opened = 0;
        CZD30Dlg& w = open(kPresses);
        read_counters();
        ASSERT_TRUE(w.heat_view_shown());
        c.act();
        EXPECT_EQ(w.heat_view_shown(), c.heat_after);
        if (std::string(c.name).starts_with("a key")) {
            EXPECT_EQ(key_settings_opened, 1);
        }
        if (!c.heat_after) {
            EXPECT_NE(tint_of(canvas(), 62), rgb_of(skin::kHeatStops.back()));
            EXPECT_TRUE(toggle_offered()) << "the heat view is one click away";
        }
    }
}

// The toggle as the keyboard and a screen reader meet it: absent until
// counts were read, then a checkable button named in the interface
// language, on the Tab walk, pressed with Space or through its action.
TEST_F(HeatViewTest, TheToggleIsNamedCheckableAndPressedFromTheKeyboard) {
    const int toggle = skin::kMainHeatMapSlot;
    const auto on_tab_walk = [this, toggle] {
        const std::vector<int> order = window->focus_order();
        return std::find(order.begin(), order.end(), toggle) != order.end();
    };
    for (const auto& [shown_language, name] :
         {std::pair{"zh-CN", "热力图"}, {"en-US", "Heat map"}}) {
        SCOPED_TRACE(shown_language);
        language = shown_language;
        CZD30Dlg& w = open(kPresses);
        EXPECT_EQ(w.traits_of(toggle).role, skin::ElementRole::kNone);
        EXPECT_FALSE(on_tab_walk());

        read_counters();
        EXPECT_EQ(w.traits_of(toggle).role, skin::ElementRole::kButton);
        EXPECT_EQ(w.name_of(toggle), QString(name).toStdWString());
        EXPECT_TRUE(on_tab_walk());
        QAccessibleInterface* part = nullptr;
        QAccessibleInterface* window_part = QAccessible::queryAccessibleInterface(&w);
        for (int i = 0; i < window_part->childCount(); ++i) {
            if (window_part->child(i)->text(QAccessible::Name) == name)
                part = window_part->child(i);
        }
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->role(), QAccessible::PushButton);
        EXPECT_TRUE(part->state().checkable);
        EXPECT_TRUE(part->state().checked);

        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        w.focus_element(toggle);
        QTest::keyClick(&w, Qt::Key_Space);
        EXPECT_FALSE(w.heat_view_shown());
        EXPECT_FALSE(part->state().checked);
        part->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_TRUE(QTest::qWaitFor([&] { return w.heat_view_shown(); }));
    }
}

// Loading a profile clears the counts, even one that changes no key.
TEST_F(HeatViewTest, AProfileOpenedTakesTheCountsAndTheHeatViewAway) {
    CZD30Dlg& w = open(kPresses);
    read_counters();
    const test_support::TempDir files{"heat-profile"};
    const std::string same = files.file("same.pro");
    ASSERT_TRUE(profile::SaveProfile(state->configuration, kVariant, same));
    services.file_names.push_back(QString::fromStdString(same).toStdWString());
    click(skin::kMainOpenId);
    EXPECT_FALSE(w.heat_view_shown());
    EXPECT_FALSE(toggle_offered());
    EXPECT_EQ(w.traits_of(skin::kMainHeatMapSlot).role, skin::ElementRole::kNone);
    const QImage painted = canvas();
    EXPECT_EQ(tint_of(painted, 62), tint_of(w.faces().checked, 62)) << "Space is lit again";
}

TEST_F(HeatViewTest, AnotherCounterReadRefreshesThePicture) {
    CZD30Dlg& w = open(kPresses);
    read_counters();
    click(skin::kMainHeatMapId);
    // Counts that are not the keyboard's, then a read: the keyboard's again.
    state->configuration.press_counters.fill(0);
    state->configuration.press_counters[5] = 7;
    read_counters();
    EXPECT_TRUE(w.heat_view_shown());
    const QImage heat = canvas();
    EXPECT_EQ(tint_of(heat, 62), rgb_of(skin::kHeatStops.back()));
    EXPECT_EQ(tint_of(heat, 5), rgb_of(skin::kHeatStops[0]));
}

TEST_F(HeatViewTest, AKeyboardThatNeverCountedGivesAnEvenPicture) {
    CZD30Dlg& w = open({});
    read_counters();
    ASSERT_TRUE(w.heat_view_shown());
    const QImage heat = canvas();
    for (int key = model::kFirstKey; key <= model::kLastKey; ++key) {
        EXPECT_EQ(tint_of(heat, key), rgb_of(skin::kHeatStops[0])) << "key " << key;
    }
    EXPECT_EQ(pixels_near(heat, legend_rect(), rgb_of(skin::kHeatStops.back())), 0);
    EXPECT_GT(pixels_near(heat, legend_rect(), rgb_of(skin::kHeatStops[0])), 0);
}

TEST_F(HeatViewTest, ScreenshotsInBothLanguagesAtScalesOneAndTwo) {
    QDir().mkpath(ZD30_SCREENSHOT_DIR);
    for (const char* shown_language : {"zh-CN", "en-US"}) {
        for (const float s : {1.0f, 2.0f}) {
            language = shown_language;
            CZD30Dlg& w = open(kPresses);
            rescale(s);
            read_counters();
            ASSERT_TRUE(w.heat_view_shown());
            // The pointer rests on E, whose ring shows where it is, and the
            // keyboard focus on the toggle.
            const QPoint on_e = centre(kFirstKeyElementId + 18);
            w.hit_test_at({on_e.x(), on_e.y()});
            w.focus_element(skin::kMainHeatMapSlot);
            QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
            QApplication::sendEvent(&w, &shift);
            EXPECT_TRUE(w.focus_ring_shown());
            const QString name = QString("%1/heat-view-%2-%3x.png")
                                     .arg(ZD30_SCREENSHOT_DIR, shown_language)
                                     .arg(static_cast<int>(s));
            const QImage shot = w.rendered_image();
            EXPECT_EQ(shot.size(), w.design_size() * static_cast<int>(s));
            EXPECT_TRUE(shot.save(name)) << name.toStdString();
            // Turned off: the assignments, and the toggle at rest.
            click(skin::kMainHeatMapId);
            w.hit_test_at({-1, -1});
            EXPECT_TRUE(w.rendered_image().save(QString(name).replace("heat-view", "heat-off")));
        }
    }
}

}  // namespace
}  // namespace zd30::app
