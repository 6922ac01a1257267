/*
 * Builds the main window's face getters and its three window openers. Each lambda captures the
 * state, faces and brush by reference, so every opening reads the configuration, key tables and
 * device type as they are at that moment. This is why the referenced objects must outlive the
 * openers.
 */
#include "app/window_openers.h"

#include "app/app_texts.h"
#include "app/keyboard_version.h"
#include "backlight/backlight_opening.h"
#include "jobs/CZD30DialogFirmwareUpdate.h"
#include "keyeditor/CZD30DialogKeyMapSettings.h"
#include "skin/skin_constants.h"

namespace zd30::app {
namespace {

using skin::SkinWindow;

// Each page's faces are decoded when the page is first shown, the virtual
// keyboard's when it first opens.
keyeditor::KeySettingsFaces key_settings_faces(const AppFaces& faces) {
    keyeditor::KeySettingsFaces chosen;
    chosen.page = [&faces](int page) { return faces.key_settings(page); };
    // Taken now as a pointer into faces rather than deferred, so it stays valid only as long as
    // faces lives.
    chosen.scroll_bar_skin = &faces.scroll_bar_skin();
    chosen.virtual_keyboard = [&faces] { return faces.window(SkinWindow::kVirtualKeyboard); };
    return chosen;
}

}  // namespace

MainWindowFaces main_window_faces(const AppFaces& faces) {
    return {faces.main_shown_first(),
            [&faces] { return faces.window(skin::SkinWindow::kProgress); },
            [&faces] { return faces.main_hover(); }, [&faces] { return faces.main_checked(); }};
}

MainWindowOpeners window_openers(ProgramState& state, const AppFaces& faces,
                                 const QBrush& text_box_brush) {
    MainWindowOpeners openers;
    openers.key_settings = [&state, &faces, &text_box_brush](CZD30Dlg& window) {
        const keyeditor::KeySettingsFaces chosen = key_settings_faces(faces);
        const keyeditor::KeySettingsInputs inputs{state.configuration, state.key_tables,
                                                  state.device_type, chosen, text_box_brush};
        // Maps the boolean result of run_key_settings onto the dialog codes: true gives kDialogOk,
        // false kDialogCancel.
        return keyeditor::run_key_settings(window.context(), inputs, &window) ? skin::kDialogOk
                                                                              : skin::kDialogCancel;
    };
    openers.backlight = [&state, &faces](CZD30Dlg& window) {
        // The settings faces are decoded here on every opening, while the multi-select and
        // progress faces stay deferred until those windows open.
        const backlight::BacklightOpening opening{
            window.context(),
            faces.window(SkinWindow::kBacklightSettings),
            [&faces] { return faces.window(SkinWindow::kMultiSelect); },
            [&faces] { return faces.window(SkinWindow::kProgress); },
            window.job_runner(),
            state.configuration,
            state.device_type};
        // The OK/Cancel answer is not used here; the window's edits land directly in
        // state.configuration.
        backlight::open_backlight_settings(opening, &window);
    };
    openers.firmware = [&state, &faces, &text_box_brush](CZD30Dlg& window) {
        jobs::CZD30DialogFirmwareUpdate firmware(
            window.context(), faces.window(SkinWindow::kFirmwareUpdate), window.job_runner(),
            state.device_type,
            [&state](std::wstring& version) {
                // Reads through state.device as it is when the firmware window calls, not as it
                // was when the openers were built.
                return read_keyboard_version(state.device, version);
            },
            kApplicationName, text_box_brush, &window);
        // Runs the window through the context's services; its modal result is not used.
        window.context().services.run_modal(firmware);
    };
    return openers;
}

}  // namespace zd30::app
