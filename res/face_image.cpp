/*
 * Decodes a face into a new RGB32 QImage. The size comes from the header alone, and then the
 * pixels are decompressed straight into the image's memory.
 */
#include "res/face_image.h"

#include <cstdint>

#include "res/face_format.h"

namespace zd30::res {

QImage decode_face_image(const unsigned char* data, std::size_t length, std::string& why) {
    FaceSize size;
    if (!read_face_size(data, length, size, why)) return {};
    QImage image(size.width, size.height, QImage::Format_RGB32);
    if (image.isNull()) {
        why = "no memory for it";
        return {};
    }
    const auto pixels =
        static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height);
    // RGB32 rows are width x 4 bytes and already 32-bit aligned, so the pixels form one unbroken
    // block.
    if (!decode_face(data, length, reinterpret_cast<std::uint32_t*>(image.bits()), pixels, why)) {
        return {};
    }
    return image;
}

}  // namespace zd30::res
