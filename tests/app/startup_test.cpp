/*
 * Runs the application's start-up against simulated keyboards and scripted window services. It
 * checks the keyboard scan with its retries, the exit codes, the messages shown and the faces
 * loaded, then drives the main window by mouse clicks. run_app builds a fresh ProgramState on the
 * given socket directory and replaces scanning and sleeping with counters. It then hands the main
 * window to on_window while run() is still inside. application_ points at the running application
 * only for that time. MainWindowTest adds clicks at an element's centre, a canvas read with the
 * pointer outside, and checked-state lookups by element id.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "app/czd30_app.h"
#include "app/main_window.h"
#include "hwi/hid_socket_dir.h"
#include "skin/element_array.h"
#include "skin/layouts/main_window_layout.h"
#include "skin/scripted_window_services.h"
#include "tests/app/simulated_keyboard.h"
#include "tests/support/qt_application.h"
#include "tests/support/temp_dir.h"

namespace zd30::app {
namespace {

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override { test_support::qt_application(); }

    // Runs start-up against `dir` with a scan that answers `answers` in turn
    // (the last repeats).
    int run_app(const std::string& dir, std::vector<int> answers) {
        // A new state is made for each run and kept in the fixture, so tests can read it after
        // run_app returns.
        state = std::make_unique<ProgramState>(std::make_shared<SocketDirBackend>(dir));
        StartupOptions options;
        // The lambda copies the answers and counts calls in scans. The index is clamped to the
        // last answer, so {0, 0, 3} gives 0, 0, 3, 3 and so on. The list must not be empty, since
        // size() - 1 would wrap around.
        options.scan = [this, answers] {
            const auto i =
                std::min<std::size_t>(static_cast<std::size_t>(scans++), answers.size() - 1);
            return answers[i];
        };
        // Nothing really waits: each requested pause is added to slept_ms, which the tests compare
        // with expected totals.
        options.sleep_ms = [this](int ms) { slept_ms += ms; };
        options.resource_path = resource_path;
        options.on_main_window = [this](CZD30Dlg& w) {
            if (on_window) on_window(w);
        };
        CZD30App application(*state, services, options);
        application_ = &application;
        // Standard output is captured for the whole run, so tests can compare the printed
        // identification line.
        testing::internal::CaptureStdout();
        const int result = application.run();
        printed = testing::internal::GetCapturedStdout();
        if (HasFailure()) std::fputs(printed.c_str(), stderr);  // failures inside the run
        // The application is a local that ends at return, so the pointer is cleared before it
        // dangles.
        application_ = nullptr;
        return result;
    }

    std::unique_ptr<ProgramState> state;
    skin::ScriptedWindowServices services;
    std::string resource_path = ZD30_TEST_RES_PATH;
    std::function<void(CZD30Dlg&)> on_window;
    CZD30App* application_ = nullptr;
    int scans = 0;
    int slept_ms = 0;
    std::string printed;
};

TEST_F(StartupTest, KeyboardFoundAtOnceOpensTheMainWindow) {
    SimulatedKeyboard keyboard(4);
    bool shown = false;
    on_window = [&](CZD30Dlg& w) {
        shown = true;
        EXPECT_EQ(w.size(),
                  application_->faces().main().normal.size());  // scale 1 on the test screen
        EXPECT_EQ(w.windowTitle(), "93TK(TCLR)");
        // The window icon is given once the window has been painted.
        EXPECT_TRUE(w.windowIcon().isNull());
        w.show();
        EXPECT_TRUE(QTest::qWaitFor([&w] { return !w.windowIcon().isNull(); }));
        EXPECT_EQ(state->language, "zh-CN");
        EXPECT_FALSE(state->key_tables.names.empty());
        EXPECT_EQ(w.elements().size(), 106u);
    };
    EXPECT_EQ(run_app(keyboard.dir(), {4}), kExitNormal);
    EXPECT_TRUE(shown);
    // One scan that finds the keyboard means no pause and one modal window, the main one.
    EXPECT_EQ(scans, 1);
    EXPECT_EQ(slept_ms, 0);
    EXPECT_EQ(state->device_type, 4);
    EXPECT_EQ(printed, "93TK(TCLR) V1.00\n");
    EXPECT_TRUE(services.messages.empty());
    EXPECT_EQ(services.modal_windows.size(), 1u);
}

TEST_F(StartupTest, KeyboardFoundByTheThirdScan) {
    SimulatedKeyboard keyboard(3);
    EXPECT_EQ(run_app(keyboard.dir(), {0, 0, 3}), kExitNormal);
    // Two pauses between three scans add up to 2000 ms. This matches the 11000 ms over twelve
    // scans in the empty-directory case.
    EXPECT_EQ(scans, 3);
    EXPECT_EQ(slept_ms, 2000);
    EXPECT_EQ(state->device_type, 3);
}

TEST_F(StartupTest, NoKeyboardUsesVariantOneFacesAndReportsIt) {
    const test_support::TempDir empty("app-empty");
    QImage main_face;
    // The main face is copied while the message is up, because application_ is only set during
    // run_app.
    services.on_message = [&](const skin::RecordedMessage&) {
        main_face = application_->faces().main().normal;
    };
    EXPECT_EQ(run_app(empty.path().string(), {0}), kExitNoKeyboard);
    // With answers {0}, every scan finds nothing, and start-up gives up after twelve scans with a
    // pause before each retry.
    EXPECT_EQ(scans, 12);
    EXPECT_EQ(slept_ms, 11000);
    EXPECT_EQ(state->device_type, 0);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].text, L"Keyboard is not connected!");
    EXPECT_EQ(services.messages[0].caption, L"93TK");
    EXPECT_TRUE(services.modal_windows.empty());
    // The faces of variant 1 were loaded.
    std::string error;
    const auto library = ResourceLibrary::open(resource_path, error);
    QImage expected;
    // The bitmap with id 101 for variant 1 is read straight from the library and compared with the
    // face captured during the message.
    ASSERT_TRUE(library && load_bitmap(*library, 101, 1, expected, error)) << error;
    EXPECT_EQ(main_face, expected);
    EXPECT_TRUE(printed.empty());
}

TEST_F(StartupTest, KeyboardThatDoesNotAnswerIsOccupied) {
    // The scan reports variant 4, but the socket refuses connections, and start-up ends with the
    // occupied message and no main window.
    SimulatedKeyboard keyboard(4, /*refuse=*/true);
    EXPECT_EQ(run_app(keyboard.dir(), {4}), kExitNoKeyboard);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].text, L"Keyboard has be occupied!");
    EXPECT_TRUE(services.modal_windows.empty());
}

TEST_F(StartupTest, MissingFaceLibraryEndsWithAMessageNamingIt) {
    SimulatedKeyboard keyboard(4);
    // An unreadable resource library ends start-up with kExitNoResources, and the message contains
    // the path tried.
    resource_path = "/nonexistent/lib93TKRES.so";
    EXPECT_EQ(run_app(keyboard.dir(), {4}), kExitNoResources);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_NE(services.messages[0].text.find(L"/nonexistent/lib93TKRES.so"), std::wstring::npos);
    EXPECT_TRUE(services.modal_windows.empty());
}

// For variant 4 the device's text comes back unchanged; for 3 a name is put before the version;
// for 0 a fixed name stands alone.
TEST(Identification, NameAndVersionOnOneLine) {
    EXPECT_EQ(identification(4, L"93TK(TCLR) V1.00"), "93TK(TCLR) V1.00");
    EXPECT_EQ(identification(3, L"V2.10"), "93TK(S) V2.10");
    EXPECT_EQ(identification(0, L""), "93TK(TCLR)Ble");
}

// The main window driven by clicks, against a simulated keyboard.
class MainWindowTest : public StartupTest {
protected:
    // The click lands at the centre of the element's rectangle, found by id; integer division
    // rounds down.
    void click(CZD30Dlg& w, int id) {
        const skin::SkinElement& e =
            w.elements()[static_cast<std::size_t>(skin::find_element(w.elements(), id))];
        QTest::mouseClick(
            &w, Qt::LeftButton, {},
            QPoint((e.rect.left + e.rect.right) / 2, (e.rect.top + e.rect.bottom) / 2));
    }
    // The canvas with the pointer outside the window.
    QImage canvas(CZD30Dlg& w) {
        // A Leave event first clears any hover state, so canvases composed at different times
        // compare equal.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&w, &leave);
        return w.composed_canvas();
    }
    bool checked(CZD30Dlg& w, int id) {
        return w.elements()[static_cast<std::size_t>(skin::find_element(w.elements(), id))].checked;
    }
};

TEST_F(MainWindowTest, LanguageLayersAndExitByClicks) {
    SimulatedKeyboard keyboard(4);
    on_window = [&](CZD30Dlg& w) {
        EXPECT_TRUE(checked(w, skin::kMainNoFnId));
        EXPECT_TRUE(checked(w, skin::kMainProgram1LabelId));
        const QImage chinese = canvas(w);
        click(w, skin::kMainLanguageId);
        EXPECT_EQ(state->language, "en-US");
        EXPECT_TRUE(checked(w, skin::kMainLanguageId));
        // Switching the language twice restores the very same canvas, so the switch leaves no
        // trace on the face.
        EXPECT_NE(canvas(w), chinese);  // captions changed at the next paint
        click(w, skin::kMainLanguageId);
        EXPECT_EQ(state->language, "zh-CN");
        EXPECT_EQ(canvas(w), chinese);

        click(w, skin::kMainRightFnId);
        click(w, skin::kMainProgramSwitchId);
        // Right FN with Program2 selected gives layer 4.
        EXPECT_EQ(state->current_layer, 4);
        EXPECT_TRUE(state->program2);
        // The report box follows the pointer onto a key.
        const skin::SkinElement& esc = w.elements()[skin::kMainFirstKeySlot];
        // The pointer moves 2 pixels inside Esc. The canvas is composed before the report is read,
        // as in the language check, where changes show at the next paint.
        QMouseEvent move(QEvent::MouseMove, QPointF(esc.rect.left + 2, esc.rect.top + 2),
                         QPointF(esc.rect.left + 2, esc.rect.top + 2), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&w, &move);
        w.composed_canvas();
        EXPECT_NE(w.report().find(L"无FN键："), std::wstring::npos);
        EXPECT_TRUE(w.report_box()->toPlainText().contains("\n\n无FN键："));
        // The report box must keep its fixed colours, hide its cursor and refuse editing.
        EXPECT_EQ(w.report_box()->palette().color(QPalette::Base), QColor(0x14, 0x14, 0x14));
        EXPECT_EQ(w.report_box()->palette().color(QPalette::Text), QColor(255, 111, 0));
        EXPECT_EQ(w.report_box()->cursorWidth(), 0);
        EXPECT_TRUE(w.report_box()->isReadOnly());

        click(w, skin::kMainExitId);
        EXPECT_EQ(w.result(), skin::kDialogOk);
    };
    EXPECT_EQ(run_app(keyboard.dir(), {4}), kExitNormal);
}

TEST_F(MainWindowTest, KindBarsAndAssignedKeysArePainted) {
    SimulatedKeyboard keyboard(4);
    on_window = [&](CZD30Dlg& w) {
        model::KeyAssignment macro;
        macro.kind = 3;  // drawn green
        // Slot 20 and element kMainFirstKeySlot + 19 are the same key, since key slots count from
        // 1 and key elements from kMainFirstKeySlot.
        ASSERT_TRUE(model::write_slot(state->configuration, 20, 0, macro));
        const skin::SkinElement& key = w.elements()[skin::kMainFirstKeySlot + 19];
        const skin::SkinRect bar = kind_bar(key.rect, w.scale());
        const QImage canvas = w.composed_canvas();
        // One pixel inside the bar's left and bottom edges must be green. Three pixels beyond its
        // top-left corner must not be.
        EXPECT_EQ(canvas.pixelColor(bar.left + 1, bar.bottom - 1), QColor(0, 255, 0));
        EXPECT_TRUE(key.checked);
        // The checked face shows where the key is, the bar does not spread.
        EXPECT_NE(canvas.pixelColor(bar.left - 3, bar.top - 3), QColor(0, 255, 0));
    };
    EXPECT_EQ(run_app(keyboard.dir(), {4}), kExitNormal);
}

}  // namespace
}  // namespace zd30::app
