#pragma once
// What the capture suites share: window services with the program's own
// keyboard capture for the desktop Qt shows the windows on (the X11 grab or
// the Wayland capture), and the key settings window shown on that desktop.

#include <memory>
#include <string>
#include <vector>

#include "key_editor_fixture.h"
#include "skin/keyboard_capture.h"
#include "skin/window_services.h"

namespace zd30::keyeditor::testing {

// The program's keyboard capture; message boxes are kept for the test and
// answered OK, no other window opens.
class DesktopCaptureServices final : public skin::WindowServices {
public:
    DesktopCaptureServices();
    ~DesktopCaptureServices() override;

    struct Told {
        std::wstring text;
        bool while_capturing;  // a capture ran when the message was shown
    };
    std::vector<Told> messages;

    int message_box(QWidget*, const std::wstring& text, const std::wstring&, skin::MessageButtons,
                    skin::MessageIcon) override;
    std::optional<std::wstring> open_file_name(QWidget*, const skin::FileRequest&) override {
        return std::nullopt;
    }
    std::optional<std::wstring> save_file_name(QWidget*, const skin::FileRequest&) override {
        return std::nullopt;
    }
    std::optional<int32_t> choose_colour(QWidget*, int32_t) override { return std::nullopt; }
    int run_modal(QDialog&) override { return skin::kDialogCancel; }
    bool open_document(const std::wstring&) override { return false; }
    bool start_capture(QWidget* window, HWND target) override;
    void stop_capture() override;
    bool capture_takes_system_shortcuts() override;

private:
    std::unique_ptr<skin::KeyboardCapture> capture_;
    bool capturing_ = false;
};

class CaptureWindowTest : public KeyEditorTest {
protected:
    CaptureWindowTest();

    // The key settings window shown on the desktop, with a short
    // double-click wait.
    std::unique_ptr<CZD30DialogKeyMapSettings> show_window();

    const model::ItemList& working(CZD30DialogKeyMapSettings& w, SequenceList which) {
        return w.session().lists(which).working;
    }

    // Records a macro while `program` with `args` (and environment `env`)
    // types; the window handles each key as it arrives, so the delays are
    // the typing's own. Stops the recording once the program has ended.
    void record_macro_while(const std::string& program, const std::vector<std::string>& args,
                            const std::vector<std::string>& env, CZD30DialogKeyMapSettings& w);

    // The macro of a key held 1.5 s: one press, a delay counted from the
    // last repeat (a short one: repeats come 25 to 40 times a second), the
    // release, and the delay a stopped recording adds.
    void expect_held_key_macro(CZD30DialogKeyMapSettings& w);

    DesktopCaptureServices desktop_services;
    skin::SkinContext desktop_context{language, scale, fonts, desktop_services};
};

}  // namespace zd30::keyeditor::testing
