#pragma once
// Turns a drawn face (transparent outside its outline) into the opaque
// bitmap the windows use: the colour key fills exactly the transparent
// pixels, edge pixels are blended over a dark backdrop, and no pixel inside
// the outline is left with the key colour.

#include <QImage>
#include <cstdint>

namespace zd30::res {

// The opaque face: fully transparent pixels become `colour_key`
// (0x00BBGGRR); every other pixel is composed over a near-black backdrop
// and, if it then equals the key, nudged by one step of blue.
QImage apply_colour_key(const QImage& drawn, int32_t colour_key);

}  // namespace zd30::res
