#pragma once
// The form in which lib93TKRES keeps a face: a 20-byte header and one zstd
// frame of the face's pixels. Decoding is a single decompression straight
// into the image's memory, several times quicker than decoding a PNG, and
// the whole face can be checked (sizes, lengths, a CRC-32 of the frame)
// without decompressing it. Plain C++.
//
// Header, little-endian 32-bit words: the magic "ZDF1", the width and the
// height in pixels, the length of the frame in bytes, and the CRC-32 of the
// frame. The frame holds width x height pixels row by row, each a 32-bit
// 0xFFRRGGBB value (the memory of an opaque 32-bit image on this machine).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zd30::res {

inline constexpr std::size_t kFaceHeaderSize = 20;
// No face is larger than this on either side.
inline constexpr int kMaxFaceSide = 8192;

struct FaceSize {
    int width = 0;
    int height = 0;
};

// The face of `width` x `height` pixels (0xFFRRGGBB, row by row).
std::vector<unsigned char> encode_face(const std::uint32_t* pixels, int width, int height);

// True when the `length` bytes at `data` are an intact face: the header,
// the frame's length, its CRC-32, and a frame that holds exactly the
// header's pixels. The face's size goes into `size`. Otherwise false, with
// what is wrong in `why`.
bool check_face(const unsigned char* data, std::size_t length, FaceSize& size, std::string& why);

// The face's size as its header tells it; false, with `why`, when the bytes
// hold no face header.
bool read_face_size(const unsigned char* data, std::size_t length, FaceSize& size,
                    std::string& why);

// Decompresses the face into `pixels`, room for `count` pixels that must
// match the header's width x height. False, with `why`, when the bytes are
// not a face of that size or the frame is damaged (its own checksum fails).
bool decode_face(const unsigned char* data, std::size_t length, std::uint32_t* pixels,
                 std::size_t count, std::string& why);

}  // namespace zd30::res
