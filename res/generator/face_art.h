#pragma once
// The faces of every window, drawn from the windows' element tables. Each
// function returns the face at design size with a transparent outside; the
// colour key is applied afterwards (colour_key.h).

#include <QImage>
#include <QSize>

#include "res/generator/face_palette.h"
#include "skin/layouts/window_faces.h"

namespace zd30::res {

// Design size of a window's faces (all three faces of a window share it).
QSize face_size(skin::SkinWindow window);

// A transparent image of `size` for drawing a face on.
QImage blank_face(QSize size);

QImage render_main_face(int device_type, Look look);
// Page 1..7 of the key settings window.
QImage render_key_settings_face(int page, int device_type, Look look);
QImage render_virtual_keyboard_face(Look look);
QImage render_firmware_face(Look look);
QImage render_progress_face(Look look);
QImage render_backlight_face(Look look);
// The checked look of the multi-key selection face is its face 143: keys
// selected, other controls hovered (it serves as both hover and checked face).
QImage render_multi_select_face(Look look);

// Cell size of the scroll bar skin (9 x 3 cells of this side).
inline constexpr int kScrollCell = 15;
// The scroll bar skin: columns up, down, thumb, track (vertical), left,
// right, thumb, track (horizontal), unused; rows normal, hover, pressed.
QImage render_scroll_skin();

// Model name shown on the main window's face for a DeviceType.
QString model_name(int device_type);

}  // namespace zd30::res
