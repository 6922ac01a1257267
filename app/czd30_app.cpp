/*
 * Runs the program's start-up. The constructor fills each empty option with its default. run()
 * then detects the variant, loads the face library and faces, and prepares the brush, fonts, key
 * tables and language. After that it runs the main window and maps the outcome to an exit code.
 * release() frees the loaded resources both when run() ends and in the destructor; a second call
 * only resets members that are already empty.
 */
#include "app/czd30_app.h"

#include <QString>
#include <chrono>
#include <cstdio>
#include <thread>

#include "app/app_texts.h"
#include "app/main_window.h"
#include "app/program_files.h"
#include "app/qt_translations.h"
#include "app/variant_detection.h"
#include "app/window_openers.h"
#include "hwi/device_types.h"
#include "model/language.h"
#include "skin/caption_tips.h"
#include "skin/skin_colour.h"
#include "skin/skin_constants.h"

namespace zd30::app {

CZD30App::CZD30App(ProgramState& state, skin::WindowServices& services, StartupOptions options)
    : state_(state), services_(services), options_(std::move(options)) {
    if (!options_.scan) options_.scan = [this] { return state_.device.DetectDeviceType(); };
    if (!options_.sleep_ms) {
        options_.sleep_ms = [](int ms) {
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        };
    }
    if (options_.resource_path.empty()) {
        options_.resource_path = face_library_path(executable_folder(), ZD30_BIN_TO_PRIVATE_LIBDIR);
    }
    if (options_.share_folder.empty()) options_.share_folder = program_share_folder();
    // Openers left empty open the program's own windows.
    const MainWindowOpeners own = window_openers(state_, faces_, text_box_brush_);
    MainWindowOpeners& openers = options_.main_window.openers;
    if (!openers.key_settings) openers.key_settings = own.key_settings;
    if (!openers.backlight) openers.backlight = own.backlight;
    if (!openers.firmware) openers.firmware = own.firmware;
}

CZD30App::~CZD30App() { release(); }

int CZD30App::run() {
    state_.device_type = detect_variant(options_.scan, options_.sleep_ms);
    // A failure here has already been reported by fail(), so nothing after it runs.
    if (!load_resources()) return kExitNoResources;
    text_box_brush_ = QBrush(skin::colour_from_bgr(skin::kTextBoxBackgroundColour));
    fonts_ = std::make_unique<skin::FontTable>();
    state_.key_tables = model::build_key_tables();
    state_.language =
        options_.language.empty() ? std::string(model::kStartLanguage) : options_.language;
    use_qt_language(state_.language);
    skin::CaptionTips::install();
    const int result = run_main_window();
    release();
    return result;
}

bool CZD30App::load_resources() {
    std::string error;
    library_ = ResourceLibrary::open(options_.resource_path, error);
    // The scale the main window will take decides which faces are decoded.
    const int resolution = skin::face_resolution(skin::SkinnedDialog::primary_screen_scale());
    // When the library cannot be opened, `error` comes from ResourceLibrary::open, and faces_.load
    // is skipped.
    if (!library_ || !faces_.load(*library_, state_.device_type, resolution, error)) {
        fail(error);
        return false;
    }
    return true;
}

int CZD30App::fail(const std::string& what) {
    std::fprintf(stderr, "93TK: %s\n", what.c_str());
    services_.message_box(nullptr, QString::fromStdString(what).toStdWString(), kApplicationName,
                          skin::MessageButtons::kOk, skin::MessageIcon::kError);
    return kExitNoResources;
}

std::string identification(int device_type, const std::wstring& version) {
    const std::string name(zd30::variant_name(device_type));
    const std::string text = QString::fromStdWString(version).trimmed().toStdString();
    // rfind(name, 0) == 0 tests for a prefix. " 93TK(TCLR) V1.00 " trims to "93TK(TCLR) V1.00" and
    // is printed as it is. "V1.00" becomes "93TK(TCLR) V1.00", and an empty version prints the
    // name alone.
    if (text.rfind(name, 0) == 0) return text;
    return text.empty() ? name : name + " " + text;
}

int CZD30App::run_main_window() {
    const skin::SkinContext context{state_.language, state_.scale, *fonts_, services_};
    CZD30Dlg window(state_, context, main_window_faces(faces_), text_box_brush_,
                    application_icon(options_.share_folder), options_.main_window);
    const CZD30Dlg::Opening opening = window.initialise();
    if (opening != CZD30Dlg::Opening::kOpened) {
        // Any outcome other than kOccupied is reported as a keyboard that is not connected.
        const wchar_t* text =
            opening == CZD30Dlg::Opening::kOccupied ? kTextOccupied : kTextNotConnected;
        std::fprintf(stderr, "93TK: %ls\n", text);
        return kExitNoKeyboard;
    }
    std::printf("%s\n", identification(state_.device_type, window.version_text()).c_str());
    // The flush makes the line reach a pipe before the modal loop starts.
    std::fflush(stdout);
    if (options_.on_main_window) options_.on_main_window(window);
    services_.run_modal(window);
    // A keyboard unplugged during the run turns a normal close into kExitNoKeyboard.
    if (window.keyboard_lost()) {
        std::fprintf(stderr, "93TK: %ls\n", kTextKeyboardGone);
        return kExitNoKeyboard;
    }
    return kExitNormal;
}

void CZD30App::release() {
    // The faces are cleared before the library, because AppFaces keeps a pointer to it.
    faces_ = AppFaces{};
    fonts_.reset();
    library_.reset();
}

}  // namespace zd30::app
