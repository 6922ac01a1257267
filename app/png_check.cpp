/*
 * Walks a PNG's chunks in place without decoding any pixels. For each chunk it checks the length
 * and the CRC, using zlib's crc32, and it checks the order of IHDR, IDAT and IEND. It reads the
 * width and height from IHDR. The first problem found ends the walk and leaves its text in `why`.
 */
#include "app/png_check.h"

#include <zlib.h>

#include <cstdint>
#include <cstring>

namespace zd30::app {
namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::size_t kChunkOverhead = 12;  // length, type, CRC
constexpr std::uint32_t kHeaderLength = 13;

std::uint32_t big_endian(const unsigned char* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

bool is_type(const unsigned char* type, const char* name) {
    return std::memcmp(type, name, 4) == 0;
}

}  // namespace

bool check_png(const unsigned char* data, std::size_t length, PngSize& size, std::string& why) {
    why.clear();
    if (length < sizeof kSignature || std::memcmp(data, kSignature, sizeof kSignature) != 0) {
        why = "no PNG signature";
        return false;
    }
    bool seen_data = false;
    for (std::size_t at = sizeof kSignature, index = 0; at < length; ++index) {
        if (length - at < kChunkOverhead) {
            why = "truncated chunk at byte " + std::to_string(at);
            return false;
        }
        const std::uint32_t chunk_length = big_endian(data + at);
        const unsigned char* type = data + at + 4;
        // The comparison uses subtraction because length - at is at least 12 here, so nothing
        // wraps, while at + 12 + chunk_length could overflow.
        if (chunk_length > length - at - kChunkOverhead) {
            why = "chunk at byte " + std::to_string(at) + " runs past the end";
            return false;
        }
        const unsigned char* body = type + 4;
        // The CRC covers the type and the body but not the length, and it is stored in the four
        // bytes after the body.
        const uLong crc = crc32(crc32(0L, Z_NULL, 0), type, 4 + chunk_length);
        if (crc != big_endian(body + chunk_length)) {
            why = "bad CRC in chunk at byte " + std::to_string(at);
            return false;
        }
        if (index == 0) {
            if (!is_type(type, "IHDR") || chunk_length != kHeaderLength) {
                why = "no image header";
                return false;
            }
            // Width and height are the first two big-endian words of the 13-byte IHDR body.
            size = {static_cast<int>(big_endian(body)), static_cast<int>(big_endian(body + 4))};
        }
        seen_data = seen_data || is_type(type, "IDAT");
        // For example, IHDR at byte 8 with length 13 puts the next chunk at 8 + 12 + 13 = 33.
        at += kChunkOverhead + chunk_length;
        if (is_type(type, "IEND")) {
            if (!seen_data) why = "no image data";
            // This test comes after the IDAT test, so trailing bytes replace a missing-data
            // message. Either message makes the result false.
            if (at != length) why = "bytes after the end of the image";
            return why.empty();
        }
    }
    why = "no end chunk";
    return false;
}

}  // namespace zd30::app
