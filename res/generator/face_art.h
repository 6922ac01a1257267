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

// The resolutions every face is drawn at: pixels per design pixel.
inline constexpr int kResolutions[] = {1, 2};

// A transparent image for drawing the face of `window` on at `resolution`:
// the design size times the resolution, with that device pixel ratio, so
// that a painter on it draws in design pixels.
QImage blank_face(skin::SkinWindow window, int resolution);
// The rectangle of a face in design pixels.
QRect design_rect(const QImage& face);

// Every face is drawn from the same element tables at each resolution.
QImage render_main_face(int device_type, Look look, int resolution);
// Page 1..7 of the key settings window.
QImage render_key_settings_face(int page, int device_type, Look look, int resolution);
QImage render_virtual_keyboard_face(Look look, int resolution);
QImage render_firmware_face(Look look, int resolution);
QImage render_progress_face(Look look, int resolution);
QImage render_backlight_face(Look look, int resolution);
// The checked look of the multi-key selection face is its face 143: keys
// selected, other controls hovered (it serves as both hover and checked face).
QImage render_multi_select_face(Look look, int resolution);

// Cell size of the scroll bar skin in design pixels (9 x 3 cells of this
// side; twice as many pixels at resolution 2).
inline constexpr int kScrollCell = skin::kScrollBarSkinCell;
// The scroll bar skin: columns up, down, thumb, track (vertical), left,
// right, thumb, track (horizontal), unused; rows normal, hover, pressed.
QImage render_scroll_skin(int resolution);

// Model name shown on the main window's face for a DeviceType.
QString model_name(int device_type);

}  // namespace zd30::res
