#pragma once
// Everything the backlight settings window takes from whoever opens it, and
// the call that runs it.

#include <QWidget>
#include <functional>

#include "jobs/job_runner.h"
#include "model/configuration.h"
#include "skin/skin_faces.h"
#include "skin/skinned_dialog.h"

namespace zd30::backlight {

struct BacklightOpening {
    // Language, scale factor, fonts and the dialog services (colour dialog,
    // message boxes, modal runs) of the program.
    skin::SkinContext context;
    // Faces of the settings window (bitmaps 131, 132); those of the
    // multi-key selection window (142, 143, 143) and of the progress window
    // are asked for when that window opens, so that opening the settings
    // window decodes its own faces only.
    skin::SkinFaces settings_faces;
    std::function<skin::SkinFaces()> multi_select_faces;
    std::function<skin::SkinFaces()> progress_faces;
    // The runner of the device jobs (read and write backlight) and the
    // configuration whose backlight table the window edits; both outlive
    // the window.
    jobs::JobRunner& runner;
    model::Configuration& config;
    // The attached DeviceType; its model name is the caption of the messages.
    int device_type = 0;
};

// Runs the backlight settings window modally (through the context's
// services) over `owner`. True when it closed with OK, that is by "OK" or
// "Write": the configuration's backlight table then holds the window's
// colours. A "Read" changes the table even when the window is then
// cancelled, since the keyboard's colours are the configuration's from then on.
bool open_backlight_settings(const BacklightOpening& opening, QWidget* owner);

}  // namespace zd30::backlight
