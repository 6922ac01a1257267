#pragma once
// A structural check of a PNG image that does not decode it: the signature,
// every chunk's length and CRC, IHDR first, at least one IDAT, IEND last.
// Start-up checks every face this way and decodes a face only when a window
// first needs it. Plain C++.

#include <cstddef>
#include <string>

namespace zd30::app {

struct PngSize {
    int width = 0;
    int height = 0;
};

// True when `data` is an intact PNG; its size goes into `size`. Otherwise
// false, with what is wrong in `why`.
bool check_png(const unsigned char* data, std::size_t length, PngSize& size, std::string& why);

}  // namespace zd30::app
