#pragma once
// The heat map as a picture of its own, without a window (what 93TKCTL
// writes as PNG): a title with the model name and the date, the 68 keys on
// their plate tinted by their counts, and the legend, drawn with the pieces
// the main window draws its heat view with.

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <string_view>

#include "model/configuration.h"

namespace zd30::skin {

// The picture is laid out in design pixels and drawn at this many pixels
// per design pixel, so that it stays sharp on a high-resolution screen.
inline constexpr int kHeatPicturePixelRatio = 2;

// The picture's size in pixels.
QSize heat_map_picture_size();

// The box of key 1..68 in the picture, design pixels (an empty rect for any
// other index).
QRect heat_map_picture_key_box(int key);

// The picture of `counters` (keys 1..68) for the keyboard `model_name`, read
// on `date`, with texts in `language`. Needs a QGuiApplication for its fonts
// (the offscreen platform does; no display is needed).
QImage heat_map_picture(const model::PressCounters& counters, const QString& model_name,
                        const QString& date, std::string_view language);

}  // namespace zd30::skin
