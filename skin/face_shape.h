#pragma once
// A window's shape from its face: the face's pixels that are not the colour
// key, as a region.

#include <QImage>
#include <QRegion>
#include <cstdint>

namespace zd30::skin {

// The pixels of `face` other than `colour_key` (0x00BBGGRR). Rows whose runs
// of such pixels are the same make one band, so a face with a few shaped
// edges gives a region of few rectangles. Built in one pass over the
// pixels, without a mask image in between.
QRegion shape_of(const QImage& face, int32_t colour_key);

}  // namespace zd30::skin
