/*
 * Writes and reads faces. encode_face compresses the pixels into one zstd frame with a content
 * checksum and puts the 20-byte header in front. Every reader starts from read_header, which
 * rejects a wrong magic, a side of zero or above kMaxFaceSide, and a frame length that differs
 * from the bytes after the header. read_face_size stops there. check_face adds the CRC-32 and the
 * frame's own sizes without decompressing, and decode_face decompresses into memory the caller
 * sized from the header.
 */
#include "res/face_format.h"

#include <zlib.h>
#include <zstd.h>

namespace zd30::res {
namespace {

constexpr unsigned char kMagic[4] = {'Z', 'D', 'F', '1'};
// Small faces and quick decoding; the build compresses once.
constexpr int kCompressionLevel = 12;

struct Header {
    FaceSize size;
    std::uint32_t frame_length = 0;
    std::uint32_t crc = 0;
};

// Little-endian: the bytes 0x40 0x00 0x00 0x00 read as 64.
std::uint32_t word_at(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Appends the lowest byte first, matching word_at.
void put_word(std::vector<unsigned char>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<unsigned char>(value >> shift));
}

std::uint32_t crc_of(const unsigned char* data, std::size_t length) {
    // Starts from zlib's initial value 0, so encoding and checking compute the same CRC for the
    // same frame.
    return static_cast<std::uint32_t>(crc32(0L, data, static_cast<uInt>(length)));
}

std::size_t pixel_bytes(const FaceSize& size) {
    // Four bytes per pixel, so a 64 x 32 face takes 8192 bytes.
    return static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * 4;
}

// The header, its sizes within bounds and the frame's length equal to what
// follows it.
bool read_header(const unsigned char* data, std::size_t length, Header& header, std::string& why) {
    // Checked before the magic so that every fixed offset below 20 stays inside the bytes.
    if (data == nullptr || length < kFaceHeaderSize) {
        why = "shorter than a face header";
        return false;
    }
    for (std::size_t i = 0; i < sizeof kMagic; ++i) {
        if (data[i] != kMagic[i]) {
            why = "no face header";
            return false;
        }
    }
    const std::uint32_t width = word_at(data + 4);
    const std::uint32_t height = word_at(data + 8);
    // Rejecting zero and oversized sides keeps pixel_bytes at most 8192 x 8192 x 4.
    if (width == 0 || height == 0 || width > kMaxFaceSide || height > kMaxFaceSide) {
        why = "a size of " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
        return false;
    }
    header.size = {static_cast<int>(width), static_cast<int>(height)};
    header.frame_length = word_at(data + 12);
    header.crc = word_at(data + 16);
    // `length` is at least kFaceHeaderSize here, so the subtraction cannot wrap. A face of 1,020
    // bytes must declare a 1,000-byte frame, which rejects both truncated and trailing bytes.
    if (header.frame_length != length - kFaceHeaderSize) {
        why = "its pixels take " + std::to_string(length - kFaceHeaderSize) +
              " bytes where the header says " + std::to_string(header.frame_length);
        return false;
    }
    return true;
}

}  // namespace

std::vector<unsigned char> encode_face(const std::uint32_t* pixels, int width, int height) {
    const std::size_t bytes = pixel_bytes({width, height});
    // ZSTD_compressBound is the largest these bytes can compress to, so one call always has room;
    // the vector is then cut to what was written.
    std::vector<unsigned char> frame(ZSTD_compressBound(bytes));
    ZSTD_CCtx* context = ZSTD_createCCtx();
    ZSTD_CCtx_setParameter(context, ZSTD_c_compressionLevel, kCompressionLevel);
    // The content checksum lets decompression detect damaged pixels by itself.
    ZSTD_CCtx_setParameter(context, ZSTD_c_checksumFlag, 1);
    const std::size_t written = ZSTD_compress2(context, frame.data(), frame.size(), pixels, bytes);
    ZSTD_freeCCtx(context);
    // A failed compression gives an empty vector rather than a header with no frame.
    if (ZSTD_isError(written)) return {};
    frame.resize(written);

    // Header words in the order read_header expects them: magic, width, height, frame length, CRC.
    std::vector<unsigned char> face(kMagic, kMagic + sizeof kMagic);
    put_word(face, static_cast<std::uint32_t>(width));
    put_word(face, static_cast<std::uint32_t>(height));
    put_word(face, static_cast<std::uint32_t>(frame.size()));
    put_word(face, crc_of(frame.data(), frame.size()));
    face.insert(face.end(), frame.begin(), frame.end());
    return face;
}

bool read_face_size(const unsigned char* data, std::size_t length, FaceSize& size,
                    std::string& why) {
    Header header;
    if (!read_header(data, length, header, why)) return false;
    size = header.size;
    return true;
}

bool check_face(const unsigned char* data, std::size_t length, FaceSize& size, std::string& why) {
    Header header;
    if (!read_header(data, length, header, why)) return false;
    const unsigned char* frame = data + kFaceHeaderSize;
    // The CRC covers only the frame, not the header.
    if (crc_of(frame, header.frame_length) != header.crc) {
        why = "its pixels fail their CRC";
        return false;
    }
    const unsigned long long content = ZSTD_getFrameContentSize(frame, header.frame_length);
    // An unknown or erroneous content size never equals pixel_bytes. The first frame must also
    // span the whole frame length, so a second frame or trailing bytes fail.
    if (content != pixel_bytes(header.size) ||
        ZSTD_findFrameCompressedSize(frame, header.frame_length) != header.frame_length) {
        why = "its pixels are not one frame of " + std::to_string(header.size.width) + " x " +
              std::to_string(header.size.height) + " pixels";
        return false;
    }
    size = header.size;
    return true;
}

bool decode_face(const unsigned char* data, std::size_t length, std::uint32_t* pixels,
                 std::size_t count, std::string& why) {
    Header header;
    if (!read_header(data, length, header, why)) return false;
    const std::size_t bytes = pixel_bytes(header.size);
    // For a 64 x 32 face `count` must be 2048.
    if (count * 4 != bytes) {
        why = "room for " + std::to_string(count) + " pixels where the face has " +
              std::to_string(bytes / 4);
        return false;
    }
    // The CRC is not computed here. Damage shows as a zstd error, since frames written by
    // encode_face carry their own checksum.
    const std::size_t made =
        ZSTD_decompress(pixels, bytes, data + kFaceHeaderSize, header.frame_length);
    // A frame holding fewer bytes than the header's pixels decompresses without error but returns
    // a shorter length.
    if (ZSTD_isError(made) || made != bytes) {
        why = ZSTD_isError(made) ? std::string("its pixels are damaged: ") + ZSTD_getErrorName(made)
                                 : "its pixels end early";
        return false;
    }
    return true;
}

}  // namespace zd30::res
