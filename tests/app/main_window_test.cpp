// The main window driven through its clicks and messages, headless, against a
// simulated keyboard, with scripted dialogs, a fake notification area and the
// socket directory's own device watch.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <fstream>

#include "app/app_texts.h"
#include "app/face_loader.h"
#include "app/main_window.h"
#include "app/window_openers.h"
#include "hwi/hid_socket_dir.h"
#include "jobs/CZD30DialogProgress.h"
#include "jobs/job_types.h"
#include "model/key_names.h"
#include "model/key_tables.h"
#include "model/language.h"
#include "profile/profile_file.h"
#include "skin/element_array.h"
#include "skin/layouts/main_window_layout.h"
#include "skin/scripted_window_services.h"
#include "skin/skin_constants.h"
#include "tests/app/simulated_keyboard.h"
#include "tests/support/qt_application.h"
#include "tests/support/temp_dir.h"

namespace zd30::app {
namespace {

using skin::RecordedMessage;

// kSleep is the assignment that the scripted key settings windows give. The report shows it as 电源键
// Sleep.
const model::KeyAssignment kSleep{.kind = 8, .code = 76, .sequence = {}};
constexpr QKeyCombination kUndo = Qt::CTRL | Qt::Key_Z;
// Each redo test loops over both chords, so each one must redo on its own.
constexpr QKeyCombination kRedoKeys[] = {Qt::CTRL | Qt::Key_Y, Qt::CTRL | Qt::SHIFT | Qt::Key_Z};

// A menu item as a screen reader reads it.
struct MenuItem {
    // name comes from the accessible Name of the item, keys from its Accelerator, and enabled from
    // the inverse of its disabled state. The defaulted == lets whole menus be compared with
    // EXPECT_EQ.
    QString name;
    QString keys;
    bool enabled;
    bool operator==(const MenuItem&) const = default;
};

// gtest calls PrintTo to show the items of a failed comparison, instead of their raw bytes.
void PrintTo(const MenuItem& item, std::ostream* out) {
    *out << '{' << item.name.toStdString() << ", " << item.keys.toStdString() << ", "
         << item.enabled << '}';
}

// Converts a UTF-8 path to the wide form that the scripted file dialogs hand back.
std::wstring wide(const std::string& text) { return QString::fromStdString(text).toStdWString(); }

// A notification area that records what the window shows in it.
class FakeTray final : public TrayIcon {
public:
    // available reports the flag given at construction, so a test can open a window on a desktop
    // without a notification area. handlers holds the window's callbacks, and a test calls restore
    // and exit itself, as the tray menu would.
    FakeTray(Handlers handlers, bool available)
        : handlers(std::move(handlers)), present(available) {}
    bool available() const override { return present; }
    void show(const QIcon&, const QString& shown_tip, const QString& shown_exit) override {
        shown = true;
        tip = shown_tip;
        exit_text = shown_exit;
    }
    void hide() override { shown = false; }

    Handlers handlers;
    bool present;
    bool shown = false;
    QString tip;
    QString exit_text;
};

// Everything a main window needs, set up against one simulated keyboard.
class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override { test_support::qt_application(); }

    // The window holds references into the state, so it is destroyed first.
    void TearDown() override {
        window.reset();
        state.reset();
    }

    // Opens a main window on `keyboard`, as start-up does, with the faces of
    // its variant.
    CZD30Dlg& open(SimulatedKeyboard& keyboard, int variant) {
        // Each open builds a new state on the keyboard's socket directory. Any window from an
        // earlier open must already be reset, because it refers to the old state.
        state = std::make_unique<ProgramState>(std::make_shared<SocketDirBackend>(keyboard.dir()));
        state->device_type = variant;
        state->key_tables = model::build_key_tables();
        state->language = model::kStartLanguage;
        std::string error;
        // A missing library or face only fails the expectation and still builds the window, so the
        // error text appears in the output.
        library = ResourceLibrary::open(ZD30_TEST_RES_PATH, error);
        EXPECT_TRUE(library && faces.load(*library, variant, 1, error)) << error;
        // The skin context refers to the state's language and scale, so a language click is seen
        // by everything drawn afterwards.
        context = std::make_unique<skin::SkinContext>(
            skin::SkinContext{state->language, state->scale, fonts, services});
        MainWindowOptions options;
        options.openers = openers;
        // The window owns the tray it makes. tray keeps a raw pointer to it, which is only used
        // while that window lives.
        options.make_tray = [this](TrayIcon::Handlers handlers) {
            auto made = std::make_unique<FakeTray>(std::move(handlers), tray_available);
            tray = made.get();
            return made;
        };
        const std::string dir = keyboard.dir();
        // The directory is captured by value, so the watch does not depend on this call's locals.
        options.watch_devices = [dir](DeviceChangeFn changed) {
            return watch_socket_directory(dir, std::move(changed));
        };
        // The trailing slash lets a document name appended to the folder give the same path as
        // help.file(name).
        options.help_folder = help.path().string() + "/";
        options.pauses = jobs::JobPauses::none();
        window = std::make_unique<CZD30Dlg>(*state, *context, main_window_faces(faces), QBrush(),
                                            QIcon(), options);
        // Opening already talks to the keyboard: the failing-keyboard cases count one report,
        // kProbe, before any command.
        EXPECT_EQ(window->initialise(), CZD30Dlg::Opening::kOpened);
        return *window;
    }

    // Runs every child window for real, so that jobs reach the keyboard.
    void run_child_windows() {
        // Without this hook the scripted services answer each modal window from modal_results or
        // on_run_modal, and no job reaches the keyboard.
        services.on_run_modal = [](QDialog& d) { return d.exec(); };
    }

    const skin::SkinElement& element(int id) {
        return window
            ->elements()[static_cast<std::size_t>(skin::find_element(window->elements(), id))];
    }
    bool checked(int id) { return element(id).checked; }
    // Clicks the centre of the element's rectangle, with integer halves. For example, left 244 and
    // right 259 give x 251.
    void click(int id) {
        const skin::SkinRect& r = element(id).rect;
        QTest::mouseClick(window.get(), Qt::LeftButton, {},
                          QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    }
    // A move with no button pressed updates hover, which decides the key the report describes.
    void move_to(QWidget* widget, QPoint p) {
        QMouseEvent move(QEvent::MouseMove, p, widget->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }
    // Presses `keys` on the window, shown and active as it is for a user.
    void press(QKeyCombination keys) {
        // Shortcuts reach only an active window, so the window is shown and activated the first
        // time. A failed activation returns from press at once.
        if (!window->isActiveWindow()) {
            window->show();
            window->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        }
        QTest::keyClick(window.get(), keys.key(), keys.keyboardModifiers());
    }
    // Whether key `key` is drawn as assigned in the layer shown.
    bool lit(int key) {
        // Composing the canvas refreshes the checked flags for the layer shown. Key k is element
        // kFirstKeyElementId + k − 1, so key 7 is the id + 6.
        window->composed_canvas();
        return checked(kFirstKeyElementId + key - 1);
    }
    // The report with the pointer on key `key`.
    std::wstring report_on_key(int key) {
        const skin::SkinRect& r = element(kFirstKeyElementId + key - 1).rect;
        // Two pixels inside the top-left corner keeps the pointer on this key and off its
        // neighbours.
        move_to(window.get(), QPoint(r.left + 2, r.top + 2));
        window->composed_canvas();
        return window->report();
    }
    // A key settings window that gives the key it is opened on `*given`.
    void key_settings_give(const model::KeyAssignment* given) {
        // *given is read at each click, not at setup, so changing the pointed-to value later
        // changes what the next edit gives. commit_assignment writes to the edit target the click
        // set.
        openers.key_settings = [this, given](CZD30Dlg&) {
            const model::EditTarget target = state->configuration.edit_target;
            model::commit_assignment(state->configuration, target.key, target.layer, *given);
            return skin::kDialogOk;
        };
    }
    // Keeps the texts in the order the messages were shown, for comparison with a whole expected
    // sequence.
    std::vector<std::wstring> message_texts() const {
        std::vector<std::wstring> texts;
        for (const RecordedMessage& m : services.messages) texts.push_back(m.text);
        return texts;
    }
    // Processes events until `condition` holds or `timeout_ms` passed.
    static bool wait_until(const std::function<bool()>& condition, int timeout_ms = 10000) {
        return QTest::qWaitFor(condition, timeout_ms);
    }

    skin::ScriptedWindowServices services;
    skin::FontTable fonts;
    std::unique_ptr<ProgramState> state;
    std::unique_ptr<ResourceLibrary> library;
    AppFaces faces;
    std::unique_ptr<skin::SkinContext> context;
    MainWindowOpeners openers;
    // make_tray reads this at open, so a test must set it before calling open.
    bool tray_available = true;
    FakeTray* tray = nullptr;
    test_support::TempDir help{"help"};
    test_support::TempDir files{"profiles"};
    std::unique_ptr<CZD30Dlg> window;
};

// --- Layout and selection -------------------------------------------------

TEST_F(MainWindowFixture, VariantsWithoutBacklightShiftTheirButtons) {
    const struct {
        int variant;
        bool backlight;
        int read_all_left;
    } cases[] = {{2, false, 460}, {3, false, 460}, {4, true, 564}, {1, true, 564}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variant);
        SimulatedKeyboard keyboard(c.variant);
        CZD30Dlg& w = open(keyboard, c.variant);
        EXPECT_EQ(skin::find_element(w.elements(), skin::kMainBacklightId) >= 0, c.backlight);
        EXPECT_EQ(element(skin::kMainReadAllId).rect.left, c.read_all_left);
        // A click where ReadAll is drawn runs the full read.
        services.modal_windows.clear();
        int job = 0;
        // The dialog is cast to the progress window to read its job type. Answering Cancel means
        // nothing is sent to the keyboard.
        services.on_run_modal = [&](QDialog& d) {
            job = static_cast<jobs::CZD30DialogProgress&>(d).job_type();
            return skin::kDialogCancel;
        };
        click(skin::kMainReadAllId);
        EXPECT_EQ(job, static_cast<int>(jobs::JobType::kReadAll));
        // The window goes before the loop's keyboard does and before the next open replaces the
        // state.
        window.reset();
    }
}

TEST_F(MainWindowFixture, ProgramSwitchKeepsTheFnLayer) {
    SimulatedKeyboard keyboard(4);
    open(keyboard, 4);
    // Drives the same layer rule through clicks: right Fn 1, switch 4, left Fn 5, switch back 2.
    click(skin::kMainRightFnId);
    EXPECT_EQ(state->current_layer, 1);
    click(skin::kMainProgramSwitchId);
    EXPECT_EQ(state->current_layer, 4);
    EXPECT_TRUE(checked(skin::kMainProgram2LabelId));
    EXPECT_TRUE(checked(skin::kMainRightFnId));
    click(skin::kMainLeftFnId);
    EXPECT_EQ(state->current_layer, 5);
    click(skin::kMainProgramSwitchId);
    EXPECT_EQ(state->current_layer, 2);
    EXPECT_TRUE(checked(skin::kMainLeftFnId));
    EXPECT_TRUE(checked(skin::kMainProgram1LabelId));
    EXPECT_FALSE(checked(skin::kMainProgram2LabelId));
    // The checked selector clicked again changes nothing.
    click(skin::kMainLeftFnId);
    EXPECT_EQ(state->current_layer, 2);
    EXPECT_TRUE(checked(skin::kMainLeftFnLabelId));
}

// --- Report box ------------------------------------------------------------

TEST_F(MainWindowFixture, ReportBeforeAnyCounterReadShowsBlanks) {
    SimulatedKeyboard keyboard(4);
    CZD30Dlg& w = open(keyboard, 4);
    w.composed_canvas();
    // Before any counter read, the high and low key fields and the press count are blank. The text
    // is in the start language, zh-CN.
    EXPECT_EQ(w.report(),
              L"93TK(TCLR) 编程软件 [版本 1.1.3]\r\n\r\n高频键：      低频键：     \r\n敲击次数：");
    // On a key: no count (never read), then the three layer lines.
    const skin::SkinElement& esc = w.elements()[skin::kMainFirstKeySlot];
    move_to(&w, QPoint(esc.rect.left + 2, esc.rect.top + 2));
    w.composed_canvas();
    EXPECT_NE(w.report().find(L"敲击次数：\r\n\r\n无FN键："), std::wstring::npos) << w.report();
}

TEST_F(MainWindowFixture, PointerOnTheReportBoxOrOutsideClearsTheKey) {
    SimulatedKeyboard keyboard(4);
    CZD30Dlg& w = open(keyboard, 4);
    // Slot + 20 is the R key, which is used for both ways of leaving the key.
    const std::size_t key_r = skin::kMainFirstKeySlot + 20;
    for (const char* leave_to : {"report box", "outside"}) {
        SCOPED_TRACE(leave_to);
        const skin::SkinRect& r = w.elements()[key_r].rect;
        move_to(&w, QPoint(r.left + 3, r.top + 3));
        w.composed_canvas();
        ASSERT_TRUE(w.elements()[key_r].hover);
        ASSERT_NE(w.report().find(L"无FN键："), std::wstring::npos);
        QEvent enter(QEvent::Enter);
        QEvent leave(QEvent::Leave);
        if (std::string(leave_to) == "report box") {
            // Entering the report box's viewport counts as leaving the key, just as leaving the
            // window does.
            QApplication::sendEvent(w.report_box()->viewport(), &enter);
        } else {
            QApplication::sendEvent(&w, &leave);
        }
        w.composed_canvas();
        EXPECT_FALSE(w.elements()[key_r].hover);
        EXPECT_EQ(w.report().find(L"无FN键："), std::wstring::npos);
        // Both the report string and the box's shown text must lose the layer lines.
        EXPECT_FALSE(w.report_box()->toPlainText().contains(QString::fromStdWString(L"无FN键")));
    }
}

// A key reached from the keyboard tells the report what the pointer resting
// on it tells; the pointer moved afterwards takes the report back.
TEST_F(MainWindowFixture, TheReportFollowsTheKeyboardFocusUntilThePointerMoves) {
    SimulatedKeyboard keyboard(4);
    CZD30Dlg& w = open(keyboard, 4);
    const auto report_on = [&](std::size_t slot) {
        const skin::SkinRect& r = w.elements()[slot].rect;
        move_to(&w, QPoint(r.left + 3, r.top + 3));
        w.composed_canvas();
        return w.report();
    };
    const std::size_t key_r = skin::kMainFirstKeySlot + 20;
    const std::size_t key_esc = skin::kMainFirstKeySlot;
    const std::wstring r_report = report_on(key_r);
    const std::wstring esc_report = report_on(key_esc);
    ASSERT_NE(r_report, esc_report);

    // focus_element takes an element index, not an id. That is why the Save case below passes
    // find_element's result.
    w.focus_element(static_cast<int>(key_r));
    w.composed_canvas();
    EXPECT_EQ(w.report(), r_report);
    // The box holds plain text with \n, so the report's \r\n line ends are converted before
    // comparing.
    EXPECT_EQ(w.report_box()->toPlainText(),
              QString::fromStdWString(r_report).replace("\r\n", "\n"));
    // Moving the pointer afterwards hands the report back to the key under it.
    EXPECT_EQ(report_on(key_esc), esc_report);

    // Focus on a button, which is not a key, drops the layer lines from the report.
    w.focus_element(skin::find_element(w.elements(), skin::kMainSaveId));
    w.composed_canvas();
    EXPECT_EQ(w.report().find(L"无FN键："), std::wstring::npos) << w.report();
}

// --- Device jobs -------------------------------------------------------------

TEST_F(MainWindowFixture, WriteKeysSendsTheConfigurationAndClearsDirty) {
    SimulatedKeyboard keyboard(4);
    open(keyboard, 4);
    run_child_windows();
    model::KeyAssignment macro;
    // A kind-2 assignment holding the items A and B, put on key 20, layer 3.
    macro.kind = 2;
    macro.sequence.put_text(0, L"A");
    macro.sequence.put_text(1, L"B");
    ASSERT_TRUE(model::write_slot(state->configuration, 20, 3, macro));
    state->dirty = true;
    click(skin::kMainWriteKeysId);
    ASSERT_EQ(services.messages.size(), 1u);
    // A successful write shows OK!! with the exclamation icon and clears dirty.
    EXPECT_EQ(services.messages[0].text, L"OK!!");
    EXPECT_EQ(services.messages[0].caption, L"93TK(TCLR)");
    EXPECT_EQ(services.messages[0].icon, skin::MessageIcon::kExclamation);
    EXPECT_FALSE(state->dirty);

    // What the keyboard holds comes back with ReadAll.
    model::reset_to_defaults(state->configuration, 4);
    click(skin::kMainReadAllId);
    ASSERT_EQ(services.messages.size(), 2u);
    EXPECT_EQ(services.messages[1].text, L"OK!!");
    EXPECT_EQ(model::read_slot(state->configuration, 20, 3).kind, 2);
    EXPECT_EQ(model::assignment_label(state->key_tables, state->configuration, 20, 3), L"A | B");
}

TEST_F(MainWindowFixture, ReadCounterFillsTheReport) {
    // The simulated keyboard counts 9 presses on key 3 and 2 on key 5. The read names key 3 as
    // highest and key 5 as lowest.
    SimulatedKeyboard keyboard(SimulatedKeyboardSetup{.variant = 4, .presses = {{3, 9}, {5, 2}}});
    CZD30Dlg& w = open(keyboard, 4);
    run_child_windows();
    click(skin::kMainReadCounterId);
    // A successful counter read shows no message. Its result goes into the report instead.
    EXPECT_TRUE(services.messages.empty());  // no message after a counter read
    EXPECT_EQ(state->configuration.press_counters[model::kCounterHighestKey], 3);
    EXPECT_EQ(state->configuration.press_counters[model::kCounterLowestKey], 5);
    w.composed_canvas();
    // Key 3's slot is kMainFirstKeySlot + 2, and the report shows its zh-CN caption followed by a
    // space.
    const std::wstring highest =
        skin::caption_of(w.elements()[skin::kMainFirstKeySlot + 2], "zh-CN");
    EXPECT_NE(w.report().find(L"高频键：" + highest + L" "), std::wstring::npos) << w.report();
}

TEST_F(MainWindowFixture, FailedJobSaysFailedAndKeepsDirty) {
    // A short read timeout makes the silent keyboard fail quickly. The keyboard answers only the
    // probe made at opening, stop_after = 1.
    setenv("ZD30_HID_READ_TIMEOUT_MS", "300", 1);
    // The keyboard answers the version probe, then nothing.
    SimulatedKeyboard keyboard(
        SimulatedKeyboardSetup{.variant = 4, .stop_after = 1, .presses = {}});
    open(keyboard, 4);
    run_child_windows();
    state->dirty = true;
    const model::PressCounters before = state->configuration.press_counters;
    // Both commands must report Failed!, keep dirty set and leave the counters unchanged.
    for (const int command : {skin::kMainReadCounterId, skin::kMainReadAllId}) {
        services.messages.clear();
        click(command);
        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_EQ(services.messages[0].text, L"Failed!");
        EXPECT_EQ(services.messages[0].caption, L"93TK(TCLR)");
    }
    EXPECT_TRUE(state->dirty);
    EXPECT_EQ(state->configuration.press_counters, before);
    unsetenv("ZD30_HID_READ_TIMEOUT_MS");
}

// A keyboard that fails a job, run as a user would: unplugged a few reports
// before the end of the key write, sending malformed data, or with its
// connection broken. Never "OK!!": "Failed!", and when the keyboard is gone
// the unplug path (its message, the offer to save, the end of the window).
TEST_F(MainWindowFixture, AFailingKeyboardNeverGivesOk) {
    constexpr long kProbe = 1;                      // the version request at start
    // The factory write sends 1 + 408 + 1 = 410 reports. With the probe, unplugging after 410
    // loses only the last report, and unplugging after 408 loses three.
    constexpr long kKeyWriteReports = 1 + 408 + 1;  // the factory keymap: one block per key
    // A keyboard gone mid-job gives three messages in order: Failed!, then the not-connected
    // notice, then the question about saving before the end.
    const std::vector<std::wstring> failed_then_gone{L"Failed!", L"Keyboard is not connected",
                                                     local(kTextSaveBeforeEnd, "zh-CN")};
    const struct Case {
        const char* name;
        long unplug_after;
        long hang_up_after;
        bool garbage;
        int command;
        int runs;
        std::vector<std::wstring> messages;
    } cases[] = {
        {"WriteKeys, last report lost", kProbe + kKeyWriteReports - 1, -1, false,
         skin::kMainWriteKeysId, 3, failed_then_gone},
        {"WriteKeys, 3 reports lost", kProbe + kKeyWriteReports - 3, -1, false,
         skin::kMainWriteKeysId, 3, failed_then_gone},
        {"ReadAll, garbage", -1, -1, true, skin::kMainReadAllId, 1, {L"Failed!"}},
        {"ReadCounter, garbage", -1, -1, true, skin::kMainReadCounterId, 1, {L"Failed!"}},
        {"WriteKeys, broken connection", -1, kProbe + 2, false, skin::kMainWriteKeysId, 1,
         failed_then_gone},
        {"ReadAll, broken connection", -1, kProbe, false, skin::kMainReadAllId, 1,
         failed_then_gone},
        {"ReadCounter, broken connection", -1, kProbe, false, skin::kMainReadCounterId, 1,
         failed_then_gone},
    };
    for (const Case& c : cases) {
        // The unplug cases run three times each, every run on a new keyboard and a new window.
        for (int run = 0; run < c.runs; ++run) {
            SCOPED_TRACE(std::string(c.name) + ", run " + std::to_string(run));
            services.messages.clear();
            // The first two answers dismiss Failed! and the notice. No to saving skips the file
            // dialog.
            services.message_answers = {skin::kAnswerOk, skin::kAnswerOk, skin::kAnswerNo};
            SimulatedKeyboardSetup setup;
            setup.unplug_after = c.unplug_after;
            setup.hang_up_after = c.hang_up_after;
            setup.garbage = c.garbage;
            SimulatedKeyboard keyboard(setup);
            CZD30Dlg& w = open(keyboard, 4);
            run_child_windows();
            state->dirty = true;
            const model::Configuration before = state->configuration;
            click(c.command);
            EXPECT_EQ(message_texts(), c.messages);
            // The keyboard counts as lost exactly in the cases with more than the Failed! message.
            EXPECT_EQ(w.keyboard_lost(), c.messages.size() > 1);
            EXPECT_TRUE(state->dirty);
            // Neither the keys nor the counters may change, even when some reports of the job went
            // through.
            EXPECT_EQ(state->configuration.kinds, before.kinds);
            EXPECT_EQ(state->configuration.press_counters, before.press_counters);
            // The window goes before this run's keyboard and before the next open replaces the
            // state.
            window.reset();
        }
    }
}

// The backlight and firmware windows run their jobs on the main window's
// runner; a broken connection found there ends the main window when the
// window returns.
TEST_F(MainWindowFixture, AConnectionBrokenInAnOpenedWindowEndsTheProgram) {
    // The opener runs a real progress window on the main window's job runner and expects it to
    // fail. The main window only learns of the loss when the opener returns.
    openers.backlight = [this](CZD30Dlg& w) {
        jobs::CZD30DialogProgress progress(w.context(), faces.window(skin::SkinWindow::kProgress),
                                           w.job_runner(), state->configuration, &w);
        progress.set_job_type(static_cast<int>(jobs::JobType::kWriteBacklight));
        EXPECT_EQ(progress.exec(), jobs::kProgressFailed);
    };
    SimulatedKeyboardSetup setup;
    // The connection breaks right after the probe, so the backlight write is the first to fail.
    setup.hang_up_after = 1;
    SimulatedKeyboard keyboard(setup);
    CZD30Dlg& w = open(keyboard, 4);
    click(skin::kMainBacklightId);
    EXPECT_TRUE(w.keyboard_lost());
    // The state is not dirty, so no question about saving follows the notice.
    EXPECT_EQ(message_texts(), std::vector<std::wstring>{L"Keyboard is not connected"});
}

TEST_F(MainWindowFixture, CancelledJobShowsNothingAndKeepsDirty) {
    SimulatedKeyboard keyboard(4);
    open(keyboard, 4);
    state->dirty = true;
    // The scripted progress window answers Cancel, so nothing is sent, no message is shown and
    // dirty stays set.
    services.modal_results = {skin::kDialogCancel};
    click(skin::kMainWriteKeysId);
    EXPECT_TRUE(services.messages.empty());
    EXPECT_TRUE(state->dirty);
}

// --- Profiles ----------------------------------------------------------------

TEST_F(MainWindowFixture, SaveAndOpenAProfile) {
    SimulatedKeyboard keyboard(4);
    open(keyboard, 4);
    const std::string file = files.file("mine.pro");
    model::KeyAssignment power;
    power.kind = 8;
    power.code = 76;
    ASSERT_TRUE(model::write_slot(state->configuration, 7, 0, power));
    // file_names queues the name that the next file dialog returns.
    services.file_names = {QString::fromStdString(file).toStdWString()};
    click(skin::kMainSaveId);
    ASSERT_EQ(services.save_requests.size(), 1u);
    // Save asks with this filter and the pro extension, and a successful save shows no message.
    EXPECT_EQ(services.save_requests[0].filter, L"pro(*.pro)|*.pro|All Files(*.*)|*.*||");
    EXPECT_EQ(services.save_requests[0].default_extension, L"pro");
    EXPECT_TRUE(services.messages.empty());

    // Resetting first means only the opened file can restore key 7, layer 0.
    model::reset_to_defaults(state->configuration, 4);
    services.file_names = {QString::fromStdString(file).toStdWString()};
    click(skin::kMainOpenId);
    EXPECT_TRUE(services.messages.empty());
    EXPECT_EQ(model::read_slot(state->configuration, 7, 0).kind, 8);
    EXPECT_EQ(model::read_slot(state->configuration, 7, 0).code, 76);
}

TEST_F(MainWindowFixture, FailedSaveOrLoadNamesTheFileAndChangesNothing) {
    SimulatedKeyboard keyboard(4);
    open(keyboard, 4);
    const std::string garbage = files.file("garbage.pro");
    std::ofstream(garbage) << "this is no profile";
    // A saved profile cut inside its keys, and one with a stray "<" on line 90.
    model::Configuration saved;
    model::reset_to_defaults(saved, 4);
    const std::string full_file = files.file("full.pro");
    ASSERT_TRUE(profile::SaveProfile(saved, 4, full_file));
    std::ifstream in(full_file, std::ios::binary);
    const std::string full((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t cut = full.find("<KEY ID=\"30\"");
    const std::string cut_file = files.file("cut.pro");
    std::ofstream(cut_file, std::ios::binary) << full.substr(0, cut);
    const int cut_line = static_cast<int>(std::count(full.begin(), full.begin() + long(cut), '\n'));
    std::string stray = full;
    std::size_t line_90 = 0;
    for (int line = 1; line < 90; ++line) line_90 = stray.find('\n', line_90) + 1;
    stray.insert(line_90, "<\r\n");
    const std::string stray_file = files.file("stray.pro");
    std::ofstream(stray_file, std::ios::binary) << stray;
    const struct {
        int command;
        std::string file;
        std::wstring reason;
    } cases[] = {
        {skin::kMainSaveId, files.file("missing/dir/x.pro"), L"No such file or directory"},
        {skin::kMainOpenId, files.file("absent.pro"), L"No such file or directory"},
        {skin::kMainOpenId, garbage, L"文件中没有配置"},
        {skin::kMainOpenId, cut_file,
         L"文件已损坏，在第 " + std::to_wstring(cut_line) + L" 行的 <CurrentSettings> 之内中断"},
        {skin::kMainOpenId, stray_file, L"文件已损坏，第 90 行的 XML 有错误"},
    };
    model::KeyAssignment power;
    power.kind = 8;
    power.code = 76;
    ASSERT_TRUE(model::write_slot(state->configuration, 7, 0, power));
    // Key 7 is set before the snapshot, so a partly applied load would show up as a change.
    const model::Configuration before = state->configuration;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        services.messages.clear();
        // A click on Open leaves busy set, and clicks are ignored while it is, so each case clears
        // it first.
        state->busy = false;
        const std::wstring name = QString::fromStdString(c.file).toStdWString();
        services.file_names = {name};
        click(c.command);
        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_NE(services.messages[0].text.find(name), std::wstring::npos);
        EXPECT_NE(services.messages[0].text.find(c.reason), std::wstring::npos)
            << QString::fromStdWString(services.messages[0].text).toStdString();
        EXPECT_EQ(services.messages[0].caption, L"93TK(TCLR)");
        EXPECT_EQ(model::read_slot(state->configuration, 7, 0).kind, 8);
        EXPECT_EQ(state->configuration.kinds, before.kinds);
        EXPECT_EQ(state->configuration.press_counters, before.press_counters);
    }
}

TEST_F(MainWindowFixture, ClicksAreIgnoredForHalfASecondAfterOpen) {
    SimulatedKeyboard keyboard(4);
    open(keyboard, 4);
    // No file name is queued, so the dialog returns nothing. Busy is still set afterwards.
    click(skin::kMainOpenId);  // the file dialog is cancelled
    EXPECT_EQ(services.open_requests.size(), 1u);
    EXPECT_TRUE(state->busy);
    // While busy, the language click and Escape do nothing: the language stays zh-CN and no exit
    // question appears.
    click(skin::kMainLanguageId);
    EXPECT_EQ(state->language, "zh-CN");
    QTest::keyClick(window.get(), Qt::Key_Escape);  // no exit prompt either
    EXPECT_TRUE(services.messages.empty());
    // Busy clears by itself, and then the same click switches to en-US.
    EXPECT_TRUE(wait_until([&] { return !state->busy; }, 2000));
    click(skin::kMainLanguageId);
    EXPECT_EQ(state->language, "en-US");
}

// --- Help ----------------------------------------------------------------------

TEST_F(MainWindowFixture, HelpOpensTheDocumentOfTheLanguageOrNamesTheMissingOne) {
    SimulatedKeyboard keyboard(4);
    open(keyboard, 4);
    // The document is named 93tk-<language>.html in the help folder.
    std::ofstream(help.file("93tk-zh-CN.html")) << "<html></html>";
    click(skin::kMainHelpId);
    ASSERT_EQ(services.opened_documents.size(), 1u);
    EXPECT_EQ(services.opened_documents[0],
              QString::fromStdString(help.file("93tk-zh-CN.html")).toStdWString());
    EXPECT_TRUE(services.messages.empty());

    // In English the document does not exist: nothing opens, and a message names the path that was
    // looked for.
    click(skin::kMainLanguageId);
    click(skin::kMainHelpId);
    EXPECT_EQ(services.opened_documents.size(), 1u);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_NE(services.messages[0].text.find(
                  QString::fromStdString(help.file("93tk-en-US.html")).toStdWString()),
              std::wstring::npos);
}

// A desktop without a program for HTML: the message says so and names the
// document, which the user can open by other means.
TEST_F(MainWindowFixture, HelpWithoutAProgramToOpenItNamesTheDocument) {
    SimulatedKeyboard keyboard(4);
    open(keyboard, 4);
    // Opening documents now fails, so the message must be kTextHelpNoProgram with its placeholder
    // replaced by the document's path.
    services.documents_open = false;
    std::ofstream(help.file("93tk-zh-CN.html")) << "<html></html>";
    std::ofstream(help.file("93tk-en-US.html")) << "<html></html>";
    for (const std::string language : {"zh-CN", "en-US"}) {
        SCOPED_TRACE(language);
        services.messages.clear();
        click(skin::kMainHelpId);
        const std::wstring document =
            QString::fromStdString(help.file("93tk-" + language + ".html")).toStdWString();
        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_EQ(services.messages[0].text,
                  QString::fromStdWString(local(kTextHelpNoProgram, language))
                      .arg(QString::fromStdWString(document))
                      .toStdWString());
        // The language switches at the end of each run, so the second run is in en-US.
        click(skin::kMainLanguageId);
    }
}

// --- Key, backlight and firmware windows ---------------------------------------

TEST_F(MainWindowFixture, OpenersGetTheirClicks) {
    int backlight = 0;
    int firmware = 0;
    model::EditTarget target;
    // The opener records the edit target the click set and stores kSleep with write_slot,
    // returning OK.
    openers.key_settings = [&](CZD30Dlg&) {
        target = state->configuration.edit_target;
        model::write_slot(state->configuration, target.key, target.layer, kSleep);
        return skin::kDialogOk;
    };
    openers.backlight = [&](CZD30Dlg&) { ++backlight; };
    openers.firmware = [&](CZD30Dlg&) { ++firmware; };
    SimulatedKeyboard keyboard(4);
    open(keyboard, 4);
    click(skin::kMainRightFnId);
    // Key 10 is element id + 9. With right Fn selected, the target is layer 1.
    click(kFirstKeyElementId + 9);  // key 10
    EXPECT_EQ(target.key, 10);
    EXPECT_EQ(target.layer, 1);
    EXPECT_TRUE(state->dirty);
    click(skin::kMainBacklightId);
    click(skin::kMainFirmwareId);
    EXPECT_EQ(backlight, 1);
    EXPECT_EQ(firmware, 1);
}

// --- Exit ----------------------------------------------------------------------

TEST_F(MainWindowFixture, ExitWithUnwrittenChangesAnsweredNoKeepsTheWindow) {
    SimulatedKeyboard keyboard(4);
    CZD30Dlg& w = open(keyboard, 4);
    state->dirty = true;
    // The exit button, Esc and the window manager's close all ask.
    const std::function<void()> ways[] = {
        [&] { click(skin::kMainExitId); },
        [&] { QTest::keyClick(&w, Qt::Key_Escape); },
        [&] { w.close(); },
    };
    w.show();
    for (const auto& way : ways) {
        services.messages.clear();
        services.message_answers = {skin::kAnswerNo};
        way();
        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_EQ(services.messages[0].text, L"配置未写入，是否继续退出??");
        EXPECT_EQ(services.messages[0].buttons, skin::MessageButtons::kYesNo);
        EXPECT_EQ(services.messages[0].caption, L"93TK(TCLR)");
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(state->dirty);
    }
    // Yes, then Yes to saving: the profile is written and the window ends.
    services.messages.clear();
    services.message_answers = {skin::kAnswerYes, skin::kAnswerYes};
    const std::string file = files.file("on-exit.pro");
    services.file_names = {QString::fromStdString(file).toStdWString()};
    // Switching to English makes the exit and save questions appear in English.
    click(skin::kMainLanguageId);
    w.close();
    EXPECT_EQ(message_texts(),
              (std::vector<std::wstring>{L"Configuration don't be writted,continue to exit??",
                                         L"Save configuration file of key??"}));
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_FALSE(w.isVisible());
    // Yes to exiting, then Yes to saving with a queued name, writes the file and ends the window
    // with OK.
    EXPECT_EQ(w.result(), skin::kDialogOk);
}

// --- Undo and redo -------------------------------------------------------------

TEST_F(MainWindowFixture, OpenIsUndoneAndRedoneFromTheKeyboard) {
    SimulatedKeyboard keyboard(4);
    CZD30Dlg& w = open(keyboard, 4);
    const model::Configuration factory = state->configuration;
    const std::wstring factory_key_8 = report_on_key(8);
    // A profile in which key 7 is not set and key 8 sleeps.
    model::Configuration profile = factory;
    // An empty assignment committed to key 7, layer 0 leaves it unset. Key 8 gets kSleep.
    model::commit_assignment(profile, 7, 0, {});
    model::write_slot(profile, 8, 0, kSleep);
    const std::string file = files.file("other.pro");
    ASSERT_TRUE(profile::SaveProfile(profile, 4, file));
    services.file_names = {wide(file)};
    click(skin::kMainOpenId);
    ASSERT_EQ(state->configuration.kinds, profile.kinds);
    EXPECT_TRUE(state->dirty);
    // Like a click, the key does nothing for a moment after Open.
    press(kUndo);
    EXPECT_EQ(state->configuration.kinds, profile.kinds);
    ASSERT_TRUE(wait_until([&] { return !state->busy; }, 2000));
    // Each redo chord gets its own round trip of undo then redo.
    for (const QKeyCombination redo : kRedoKeys) {
        SCOPED_TRACE(QKeySequence(redo).toString().toStdString());
        press(kUndo);
        // Undoing Open brings back the factory keys, clean again, with key 7 drawn as assigned and
        // the same report on key 8. Undo is then disabled, as Open was the only step.
        EXPECT_EQ(state->configuration.kinds, factory.kinds);
        EXPECT_EQ(state->configuration.codes, factory.codes);
        EXPECT_FALSE(state->dirty);
        EXPECT_TRUE(lit(7));
        EXPECT_EQ(report_on_key(8), factory_key_8);
        EXPECT_FALSE(w.undo_action()->isEnabled());
        // Redo restores the profile and sets dirty. Redo is then disabled.
        press(redo);
        EXPECT_EQ(state->configuration.kinds, profile.kinds);
        EXPECT_EQ(state->configuration.codes, profile.codes);
        EXPECT_TRUE(state->dirty);
        EXPECT_FALSE(lit(7));
        EXPECT_NE(report_on_key(8).find(L"无FN键：电源键 Sleep"), std::wstring::npos)
            << report_on_key(8);
        EXPECT_FALSE(w.redo_action()->isEnabled());
    }
}

TEST_F(MainWindowFixture, DefaultAndReadAllAreStepsAndTheFlagFollowsTheKeyboard) {
    model::KeyAssignment combo{.kind = 2, .code = 0, .sequence = {}};
    combo.sequence.append(L"A");
    combo.sequence.append(L"B");
    // Every key settings window gives key 20 a combination of A and B.
    key_settings_give(&combo);
    SimulatedKeyboard keyboard(4);
    open(keyboard, 4);
    run_child_windows();
    const model::Configuration factory = state->configuration;
    const auto key_20 = [this] {
        return model::assignment_label(state->key_tables, state->configuration, 20, 0);
    };
    click(kFirstKeyElementId + 19);
    ASSERT_EQ(key_20(), L"A | B");
    EXPECT_TRUE(state->dirty);
    // Writing clears dirty and makes A | B what the keyboard holds.
    click(skin::kMainWriteKeysId);
    EXPECT_FALSE(state->dirty);
    // Default is a step like any other, and not what the keyboard holds.
    click(skin::kMainDefaultId);
    EXPECT_EQ(state->configuration.kinds, factory.kinds);
    EXPECT_EQ(state->configuration.codes, factory.codes);
    EXPECT_TRUE(state->dirty);
    // ReadAll is also a step. It brings A | B back and clears dirty.
    click(skin::kMainReadAllId);
    EXPECT_EQ(key_20(), L"A | B");
    EXPECT_FALSE(state->dirty);
    // Dirty follows whether the keys match what the keyboard holds. Undoing ReadAll sets it, and
    // redoing it clears it.
    press(kUndo);  // ReadAll undone
    EXPECT_EQ(state->configuration.kinds, factory.kinds);
    EXPECT_TRUE(state->dirty);
    press(kRedoKeys[0]);
    EXPECT_EQ(key_20(), L"A | B");
    EXPECT_FALSE(state->dirty);
    // Back over ReadAll and Default: the key as written, then as it was.
    press(kUndo);
    press(kUndo);
    EXPECT_EQ(key_20(), L"A | B");
    EXPECT_FALSE(state->dirty);
    press(kUndo);
    EXPECT_EQ(state->configuration.kinds, factory.kinds);
    EXPECT_TRUE(state->dirty);
    // Only WriteKeys and ReadAll showed a message, with no messages from Default or the undos.
    EXPECT_EQ(services.messages.size(), 2u);  // "OK!!" of WriteKeys and ReadAll
}

TEST_F(MainWindowFixture, KeyEditIsOneStepAndAnOkThatChangesNothingIsNone) {
    model::KeyAssignment given = kSleep;
    key_settings_give(&given);
    SimulatedKeyboard keyboard(4);
    CZD30Dlg& w = open(keyboard, 4);
    const model::Configuration factory = state->configuration;
    click(skin::kMainRightFnId);
    click(kFirstKeyElementId + 9);  // key 10, layer 1
    EXPECT_EQ(model::read_slot(state->configuration, 10, 1).code, 76);
    EXPECT_TRUE(state->dirty);
    // An OK that gives the same assignment again adds no step, so there is still one to undo.
    click(kFirstKeyElementId + 9);  // the same again
    EXPECT_EQ(w.history().undo_count(), 1);
    press(kUndo);
    EXPECT_EQ(state->configuration.codes, factory.codes);
    // The keyboard still holds the factory keys, so undoing the only edit makes the state clean.
    EXPECT_FALSE(state->dirty);
    EXPECT_TRUE(w.redo_action()->isEnabled());
    // A new edit after the undo: left FN spreads over the three layers, and
    // the undone edit cannot be redone any more.
    given = {.kind = 7, .code = model::kCodeLeftFn, .sequence = {}};
    click(kFirstKeyElementId + 9);
    EXPECT_FALSE(w.redo_action()->isEnabled());
    // Redo is disabled, so this press changes nothing. Layer 0 holds left Fn because of the edit.
    press(kRedoKeys[1]);
    EXPECT_EQ(model::read_slot(state->configuration, 10, 0).code, model::kCodeLeftFn);
    // A single undo removes the whole spread, so it was one step, and none remain.
    press(kUndo);
    EXPECT_EQ(state->configuration.kinds, factory.kinds);
    EXPECT_EQ(state->configuration.codes, factory.codes);
    EXPECT_FALSE(w.undo_action()->isEnabled());
}

TEST_F(MainWindowFixture, HistoryKeysDoNothingWhileACommandWaitsOnAWindow) {
    key_settings_give(&kSleep);
    // The backlight window presses undo while it is open.
    openers.backlight = [this](CZD30Dlg&) { press(kUndo); };
    SimulatedKeyboard keyboard(4);
    open(keyboard, 4);
    click(kFirstKeyElementId + 9);
    const model::Configuration edited = state->configuration;
    // Each wait presses undo while a modal window or question is up, and the keys must stay as
    // edited.
    const std::function<void()> waits[] = {
        // the progress window of a device job
        [&] {
            services.on_run_modal = [&](QDialog&) {
                press(kUndo);
                return skin::kDialogCancel;
            };
            click(skin::kMainReadCounterId);
        },
        // a child window
        [&] { click(skin::kMainBacklightId); },
        // a question of the exit, answered No
        [&] {
            // on_message runs while the exit question is up. It is cleared afterwards so later
            // messages are left alone.
            services.on_message = [&](const RecordedMessage&) { press(kUndo); };
            click(skin::kMainExitId);
            services.on_message = nullptr;
        },
    };
    for (const auto& wait : waits) {
        wait();
        EXPECT_EQ(state->configuration.codes, edited.codes);
    }
    // With nothing waiting, undo works again.
    press(kUndo);
    EXPECT_NE(state->configuration.codes, edited.codes);
}

TEST_F(MainWindowFixture, ContextMenuNamesUndoAndRedoWithTheirKeys) {
    key_settings_give(&kSleep);
    SimulatedKeyboard keyboard(4);
    CZD30Dlg& w = open(keyboard, 4);
    w.show();
    click(kFirstKeyElementId + 9);
    // What a screen reader reads of the menu's items (the menu is closed
    // again as soon as it is up, after a screenshot for a person to look at).
    const auto menu_items = [&] {
        std::vector<MenuItem> items;
        // The context menu blocks inside sendEvent. The zero timer fires in the menu's own event
        // loop, reads the items, saves a screenshot and closes the menu, which lets sendEvent
        // return.
        QTimer::singleShot(0, &w, [&] {
            QMenu* menu = w.findChild<QMenu*>();
            ASSERT_TRUE(menu && menu->isVisible());
            QAccessibleInterface* access = QAccessible::queryAccessibleInterface(menu);
            for (int i = 0; access && i < access->childCount(); ++i) {
                QAccessibleInterface* item = access->child(i);
                items.push_back({item->text(QAccessible::Name),
                                 item->text(QAccessible::Accelerator), !item->state().disabled});
            }
            QDir().mkpath(ZD30_SCREENSHOT_DIR);
            const QString shot = QString(ZD30_SCREENSHOT_DIR) + "/main-window-menu-" +
                                 QString::fromStdString(state->language) + ".png";
            EXPECT_TRUE(menu->grab().save(shot)) << shot.toStdString();
            menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                w.mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(&w, &event);
        return items;
    };
    // After one edit in Chinese, undo is enabled and redo disabled. Both items show their keys.
    EXPECT_EQ(menu_items(),
              (std::vector<MenuItem>{{QString::fromStdWString(L"撤销"), "Ctrl+Z", true},
                                     {QString::fromStdWString(L"重做"), "Ctrl+Y", false}}));
    // After switching to English and undoing, the enabled states are swapped.
    click(skin::kMainLanguageId);
    press(kUndo);
    EXPECT_EQ(menu_items(),
              (std::vector<MenuItem>{{"Undo", "Ctrl+Z", false}, {"Redo", "Ctrl+Y", true}}));
}

// --- Notification area -----------------------------------------------------------

TEST_F(MainWindowFixture, HideToTrayKeepsRunningUntilRestoredOrExited) {
    SimulatedKeyboard keyboard(4);
    CZD30Dlg& w = open(keyboard, 4);
    bool hidden_while_running = false;
    bool restored = false;
    // The timers run inside w.exec(). The first one hides the window to the tray, and the second,
    // 50 ms later, restores it, hides it again and exits from the tray.
    QTimer::singleShot(0, &w, [&] {
        click(skin::kMainHideId);
        hidden_while_running = tray->shown && !w.isVisible() && w.hidden_to_tray();
        EXPECT_EQ(tray->tip, "93TK(TCLR)");
        EXPECT_EQ(tray->exit_text, QString::fromStdWString(L"关闭"));
        QTimer::singleShot(50, &w, [&] {
            tray->handlers.restore();
            restored = w.isVisible() && !tray->shown;
            click(skin::kMainHideId);
            tray->handlers.exit();
        });
    });
    // The menu's Exit asks like the window's exit; "No" to saving ends.
    EXPECT_EQ(w.exec(), skin::kDialogOk);
    EXPECT_TRUE(hidden_while_running);
    EXPECT_TRUE(restored);
    EXPECT_FALSE(tray->shown);
    // The state is not dirty, so the tray's exit asks only about saving.
    EXPECT_EQ(message_texts(), std::vector<std::wstring>{L"是否保存按键配置文件??"});
}

TEST_F(MainWindowFixture, TrayExitWithUnwrittenChangesAsksFromTheWindow) {
    key_settings_give(&kSleep);
    SimulatedKeyboard keyboard(4);
    CZD30Dlg& w = open(keyboard, 4);
    w.show();
    click(kFirstKeyElementId + 9);
    ASSERT_TRUE(state->dirty);
    bool window_up_when_asked = true;
    // Every question must come from the window shown on the screen, not while it is hidden in the
    // tray.
    services.on_message = [&](const RecordedMessage&) {
        window_up_when_asked = window_up_when_asked && w.isVisible() && !w.hidden_to_tray();
    };
    // "No" keeps the window, now back on the screen, and the changes.
    click(skin::kMainHideId);
    ASSERT_TRUE(w.hidden_to_tray());
    services.message_answers = {skin::kAnswerNo};
    // No brings the window back, hides the tray and keeps the changes.
    tray->handlers.exit();
    EXPECT_EQ(message_texts(), std::vector<std::wstring>{L"配置未写入，是否继续退出??"});
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(tray->shown);
    EXPECT_TRUE(state->dirty);
    // "Yes", and "Yes" to saving: the profile keeps them and the window ends.
    click(skin::kMainHideId);
    services.messages.clear();
    services.message_answers = {skin::kAnswerYes, skin::kAnswerYes};
    const std::string file = files.file("from-tray.pro");
    services.file_names = {wide(file)};
    // Yes to exiting and Yes to saving write the file and end the window with OK.
    tray->handlers.exit();
    EXPECT_EQ(message_texts(), (std::vector<std::wstring>{L"配置未写入，是否继续退出??",
                                                          L"是否保存按键配置文件??"}));
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), skin::kDialogOk);
    EXPECT_TRUE(window_up_when_asked);
}

TEST_F(MainWindowFixture, WithoutANotificationAreaHideMinimises) {
    // This is read by make_tray at open, so it must be set before the window is opened.
    tray_available = false;
    SimulatedKeyboard keyboard(4);
    CZD30Dlg& w = open(keyboard, 4);
    w.show();
    click(skin::kMainHideId);
    EXPECT_FALSE(tray->shown);
    EXPECT_TRUE(w.isMinimized());
    EXPECT_FALSE(w.hidden_to_tray());
}

// --- Unplugging ---------------------------------------------------------------------

TEST_F(MainWindowFixture, UnpluggedKeyboardEndsTheProgramAfterOfferingToSave) {
    for (const bool dirty : {false, true}) {
        SCOPED_TRACE(dirty);
        services.messages.clear();
        SimulatedKeyboard keyboard(4);
        CZD30Dlg& w = open(keyboard, 4);
        state->dirty = dirty;
        const std::string file = files.file("rescued.pro");
        // OK dismisses the notice. Yes to saving is used only when dirty, when the save question
        // is shown.
        services.message_answers = {skin::kAnswerOk, skin::kAnswerYes};
        services.file_names = {QString::fromStdString(file).toStdWString()};
        // The socket directory's device watch notices the unplug, and the events it gives end in
        // keyboard_lost.
        keyboard.unplug();
        ASSERT_TRUE(wait_until([&] { return w.keyboard_lost(); }));
        ASSERT_FALSE(services.messages.empty());
        EXPECT_EQ(services.messages[0].text, L"Keyboard is not connected");
        // The not-connected notice carries the short caption 93TK, unlike the window's other
        // messages.
        EXPECT_EQ(services.messages[0].caption, L"93TK");
        EXPECT_EQ(services.messages.size(), dirty ? 2u : 1u);
        EXPECT_EQ(std::filesystem::exists(file), dirty);
        // The window goes before this run's keyboard and before the next open replaces the state.
        window.reset();
    }
}

TEST_F(MainWindowFixture, DeviceChangeWithTheKeyboardPresentChangesNothing) {
    SimulatedKeyboard keyboard(4);
    CZD30Dlg& w = open(keyboard, 4);
    // A device change while the keyboard is still present shows nothing and does not end the
    // window.
    w.on_device_change();
    EXPECT_FALSE(w.keyboard_lost());
    EXPECT_TRUE(services.messages.empty());
}

}  // namespace
}  // namespace zd30::app
