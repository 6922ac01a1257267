#pragma once
// A face of lib93TKRES (res/face_format.h) decoded into an opaque 32-bit
// QImage, in one decompression straight into the image's memory.

#include <QImage>
#include <cstddef>
#include <string>

namespace zd30::res {

// The face in the `length` bytes at `data`; a null image, with what is wrong
// in `why`, when they hold no intact face or there is no memory for it.
QImage decode_face_image(const unsigned char* data, std::size_t length, std::string& why);

}  // namespace zd30::res
