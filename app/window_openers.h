#pragma once
// What the main window is given to open: its own faces, and the windows it
// opens on its key click, LightSet and Update (the key settings window, the
// backlight settings window and the firmware update window), each given the
// program's state, faces and text-box brush.

#include <QBrush>

#include "app/face_loader.h"
#include "app/main_window.h"
#include "app/program_state.h"

namespace zd30::app {

// The main window's faces from `faces`, which must outlive the window: its
// normal face now, the others when the window first needs them.
MainWindowFaces main_window_faces(const AppFaces& faces);

// `state`, `faces` and `text_box_brush` must outlive the main window.
MainWindowOpeners window_openers(ProgramState& state, const AppFaces& faces,
                                 const QBrush& text_box_brush);

}  // namespace zd30::app
