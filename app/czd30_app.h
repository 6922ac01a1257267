#pragma once
// CZD30App: start-up of the program. In order: detect the keyboard variant
// (with retries), load the face library and every face, create the text-box
// brush and the font table, build the key tables, set the interface language
// ("zh-CN" unless the options say otherwise) with Qt's own texts in it and
// tooltips for captions drawn cut short, then run the main window modally
// and release everything when it returns.

#include <QBrush>
#include <functional>
#include <memory>
#include <string>

#include "app/face_loader.h"
#include "app/main_window.h"
#include "app/program_state.h"
#include "app/resource_library.h"
#include "skin/font_table.h"
#include "skin/window_services.h"

namespace zd30::app {

// Exit codes of the program.
inline constexpr int kExitNormal = 0;
inline constexpr int kExitNoKeyboard = 1;   // missing, not answering or unplugged (message shown)
inline constexpr int kExitNoResources = 2;  // face library or a face missing (message shown)

// The line start-up prints once the keyboard answered: the variant name and
// the version text ("93TK(TCLR) V1.00"); a version text that already starts
// with the variant name is printed as it is.
std::string identification(int device_type, const std::wstring& version);

struct StartupOptions {
    // The type scan; empty: the device object's DetectDeviceType.
    std::function<int()> scan;
    // Sleeps between scans; empty: the thread sleeps.
    std::function<void(int)> sleep_ms;
    // The face library; empty: where face_library_path() finds it.
    std::string resource_path;
    // Called with the main window once it is set up, before it runs.
    std::function<void(CZD30Dlg&)> on_main_window;
    // The main window's openers (empty ones: the program's own windows),
    // notification-area icon, device watch, help folder and job pauses
    // (defaults: see MainWindowOptions).
    MainWindowOptions main_window;
    // The share folder with the application icon; empty: next to the program.
    std::string share_folder;
    // The interface language at start ("zh-CN" or "en-US"); empty: Chinese.
    std::string language;
};

class CZD30App {
public:
    CZD30App(ProgramState& state, skin::WindowServices& services, StartupOptions options = {});
    ~CZD30App();

    // Runs start-up and the main window. Prints identification() on stdout
    // once the keyboard answered. Returns kExitNormal when the main
    // window ended, kExitNoKeyboard or kExitNoResources after the message
    // that explains why start-up or the main window ended.
    int run();

    // The faces loaded by run() (released when run() returns).
    const AppFaces& faces() const { return faces_; }

private:
    bool load_resources();
    int fail(const std::string& what);
    int run_main_window();
    void release();

    ProgramState& state_;
    skin::WindowServices& services_;
    StartupOptions options_;
    std::unique_ptr<ResourceLibrary> library_;
    AppFaces faces_;
    QBrush text_box_brush_;
    std::unique_ptr<skin::FontTable> fonts_;
};

}  // namespace zd30::app
