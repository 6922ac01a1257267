/*
 * Implements the backlight settings window over working_, a copy of the configuration's backlight
 * table; only close_with_ok and write_to_keyboard copy it back. Key clicks, Set All, Default and
 * the multi-key window change working_ and repaint. Read and Write each run a job in a modal
 * progress window and report the result in a message box captioned with the variant's model name.
 */
#include "backlight/CZD30DialogBkLightSettings.h"

#include <string>
#include <string_view>

#include "backlight/CZD30DialogBkLightMultiSelect.h"
#include "backlight/backlight_texts.h"
#include "backlight/key_colours.h"
#include "hwi/device_types.h"
#include "jobs/CZD30DialogProgress.h"
#include "skin/element_array.h"
#include "skin/layouts/backlight_layout.h"
#include "skin/layouts/window_faces.h"
#include "skin/skin_constants.h"

namespace zd30::backlight {
namespace {

std::wstring model_name(int device_type) {
    const std::string_view name = variant_name(device_type);
    // Each char becomes one wchar_t, so only ASCII names come through unchanged.
    return {name.begin(), name.end()};
}

}  // namespace

CZD30DialogBkLightSettings::CZD30DialogBkLightSettings(const BacklightOpening& opening,
                                                       QWidget* parent)
    : KeyPictureDialog(opening.context, opening.settings_faces,
                       skin::colour_key(skin::SkinWindow::kBacklightSettings),
                       skin::kBacklightSettingsElements, parent),
      opening_(opening),
      working_(opening.config.backlight) {
    elements() = skin::backlight_settings_elements();
    finish_initialisation();
}

int32_t CZD30DialogBkLightSettings::frame_colour(int key) const {
    return frame_bgr(working_.entries[key], Picture::kSettings);
}

int32_t CZD30DialogBkLightSettings::shown_colour(int key) const {
    return shown_bgr(working_.entries[key]);
}

void CZD30DialogBkLightSettings::on_command(int id) {
    if (skin::kBacklightKeys.contains(id)) {
        // A key element carries its key index in value, and that index addresses working_.entries.
        pick_key_colour(elements()[skin::find_element(elements(), id)].value);
        return;
    }
    switch (id) {
        case skin::kBacklightClose:
        case skin::kBacklightCancel: reject(); break;
        case skin::kBacklightRead: read_from_keyboard(); break;
        case skin::kBacklightDefault: restore_defaults(); break;
        case skin::kBacklightWrite: write_to_keyboard(); break;
        case skin::kBacklightOk: close_with_ok(); break;
        case skin::kBacklightSetAll: set_all_keys(); break;
        case skin::kBacklightMultiKey: colour_several_keys(); break;
        default: break;
    }
}

void CZD30DialogBkLightSettings::on_enter() { close_with_ok(); }

void CZD30DialogBkLightSettings::pick_key_colour(int key) {
    // The dialog starts from the key's shown colour, so confirming it unchanged leaves the entry's
    // stored values alone through store_picked_colour.
    const int32_t initial = shown_bgr(working_.entries[key]);
    const std::optional<int32_t> chosen = context().services.choose_colour(this, initial);
    if (chosen && store_picked_colour(working_, key, *chosen)) repaint_all();
}

void CZD30DialogBkLightSettings::read_from_keyboard() {
    const int result = run_job(jobs::JobType::kReadBacklight);
    // The job has put the keyboard's colours into the configuration.
    if (result == skin::kDialogOk) working_ = opening_.config.backlight;
    report_job(result);
    repaint_all();
}

void CZD30DialogBkLightSettings::write_to_keyboard() {
    // The working copy goes into the configuration before the job runs, because the progress
    // window is handed the configuration, not working_. The window then accepts whatever the job's
    // result.
    opening_.config.backlight = working_;
    report_job(run_job(jobs::JobType::kWriteBacklight));
    accept();
}

void CZD30DialogBkLightSettings::restore_defaults() {
    // Only working_ changes; the configuration keeps its colours until OK or Write.
    working_.zero();
    repaint_all();
}

void CZD30DialogBkLightSettings::set_all_keys() {
    const std::optional<int32_t> chosen = context().services.choose_colour(this, kGroupColourStart);
    if (!chosen) return;
    set_all(working_, *chosen);
    repaint_all();
}

void CZD30DialogBkLightSettings::colour_several_keys() {
    // The order matters: the exchange must be filled from working_ before the selection window is
    // built, since its constructor copies exchange.colours.
    begin_multi_key(exchange_, working_);
    CZD30DialogBkLightMultiSelect selection(context(), opening_.multi_select_faces(), exchange_,
                                            this);
    // A cancelled selection, including one closed without choosing a colour, leaves working_
    // untouched.
    if (context().services.run_modal(selection) != skin::kDialogOk) return;
    apply_multi_key(exchange_, working_);
    repaint_all();
}

void CZD30DialogBkLightSettings::close_with_ok() {
    opening_.config.backlight = working_;
    accept();
}

int CZD30DialogBkLightSettings::run_job(jobs::JobType job) {
    jobs::CZD30DialogProgress progress(context(), opening_.progress_faces(), opening_.runner,
                                       opening_.config, this);
    progress.set_job_type(static_cast<int>(job));
    return context().services.run_modal(progress);
}

void CZD30DialogBkLightSettings::report_job(int result) {
    // A cancelled job and one whose exchange failed both leave the keyboard
    // in doubt.
    const wchar_t* text = result == skin::kDialogOk ? kTextJobOk : kTextJobFailed;
    context().services.message_box(this, text, model_name(opening_.device_type),
                                   skin::MessageButtons::kOk, skin::MessageIcon::kNone);
}

}  // namespace zd30::backlight
