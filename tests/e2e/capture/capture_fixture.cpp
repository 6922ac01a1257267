/*
 * Gives the capture suites window services whose capture calls go to the program's desktop
 * keyboard capture and whose message boxes are stored instead of shown, plus a fixture that opens
 * the key settings window on them. start_capture sets a flag and stop_capture clears it, and every
 * stored message is stamped with that flag. record_macro_while runs a recording around a typing
 * child process, and expect_held_key_macro checks what it left.
 */
#include "capture_fixture.h"

#include <QTest>

#include "app/desktop_capture.h"
#include "keyeditor/macro_rules.h"
#include "skin/layouts/key_settings_layout.h"
#include "tests/support/child_process.h"

namespace zd30::keyeditor::testing {

DesktopCaptureServices::DesktopCaptureServices() : capture_(app::make_desktop_capture()) {}

// Stops the capture whether or not stop_capture ran, so a test ending mid-recording does not leave
// it running.
DesktopCaptureServices::~DesktopCaptureServices() { capture_->stop(); }

int DesktopCaptureServices::message_box(QWidget*, const std::wstring& text, const std::wstring&,
                                        skin::MessageButtons, skin::MessageIcon) {
    // The stored flag lets a test tell a notice shown after the recording stopped from one shown
    // during it.
    messages.push_back({text, capturing_});
    return skin::kAnswerOk;
}

bool DesktopCaptureServices::start_capture(QWidget* window, HWND target) {
    // A refused start leaves the flag false, so later messages are not marked as shown during a
    // capture.
    capturing_ = capture_->start(window, target);
    return capturing_;
}

void DesktopCaptureServices::stop_capture() {
    capture_->stop();
    capturing_ = false;
}

bool DesktopCaptureServices::capture_takes_system_shortcuts() {
    return capture_->takes_system_shortcuts();
}

CaptureWindowTest::CaptureWindowTest() {
    // The 30 and 0 are the pair the desktop tests pass to read_slot when checking what OK saved.
    reset(device_type, 30, 0);
    give_each_library_one_entry();
}

std::unique_ptr<CZD30DialogKeyMapSettings> CaptureWindowTest::show_window() {
    const KeySettingsInputs inputs{config, tables(), device_type, faces(device_type), brush};
    auto w = std::make_unique<CZD30DialogKeyMapSettings>(desktop_context, inputs);
    w->set_click_wait_ms(0);
    w->show();
    return w;
}

void CaptureWindowTest::record_macro_while(const std::string& program,
                                           const std::vector<std::string>& args,
                                           const std::vector<std::string>& env,
                                           CZD30DialogKeyMapSettings& w) {
    click(w, skin::kKeySettingsTabs.at(kPageMacro - 1));
    click(w, skin::kMacroRecord);
    ASSERT_EQ(w.recording(), Recording::kMacro)
        << (desktop_services.messages.empty() ? std::wstring()
                                              : desktop_services.messages.back().text);
    test_support::ChildProcess typing(program, args, env);
    // QTRY waits by processing Qt events, so the window handles each key while the program still
    // types; it gives up after 10 s.
    QTRY_VERIFY_WITH_TIMEOUT(!typing.running(), 10000);
    EXPECT_EQ(typing.wait(std::chrono::milliseconds(0)), 0) << program << " failed";
    QTest::qWait(300);             // the last keys reach the window
    click(w, skin::kMacroRecord);  // stops
}

void CaptureWindowTest::expect_held_key_macro(CZD30DialogKeyMapSettings& w) {
    const model::ItemList& macro = working(w, SequenceList::kMacro);
    ASSERT_EQ(macro.count(), 4) << "the repeats add nothing";
    EXPECT_EQ(macro.text(0), L"A Down");
    const std::optional<std::wstring> delay = delay_edit_text(macro.text(1));
    ASSERT_TRUE(delay) << "no delay after the press";
    // Without repeats the delay would be the whole 1.5 s the key was held.
    EXPECT_LT(edited_delay(*delay), 500) << "the delay does not count from the last repeat";
    EXPECT_EQ(macro.text(2), L"A UP");
    EXPECT_EQ(macro.text(3), L"<50 ms>");
}

}  // namespace zd30::keyeditor::testing
