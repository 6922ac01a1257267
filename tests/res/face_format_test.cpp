// The form of a face in the library: a face comes back as it went in, and
// every kind of damage is found by the check at start-up without decoding,
// and by decoding itself.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "res/face_format.h"

namespace zd30::res {
namespace {

// A small face with gradients, flat areas and one odd pixel.
std::vector<std::uint32_t> sample_pixels(int width, int height) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto v = static_cast<std::uint32_t>((x * 7 + y * 3) & 0xFF);
            pixels[static_cast<std::size_t>(y * width + x)] =
                0xFF000000u | (v << 16) | ((x < width / 2 ? 0x40u : 0x80u) << 8) | 0x0Au;
        }
    }
    pixels[5] = 0xFF0000FFu;
    return pixels;
}

TEST(FaceFormat, AFaceComesBackAsItWentIn) {
    const int width = 37, height = 23;
    const std::vector<std::uint32_t> pixels = sample_pixels(width, height);
    const std::vector<unsigned char> face = encode_face(pixels.data(), width, height);
    ASSERT_GT(face.size(), kFaceHeaderSize);

    FaceSize size;
    std::string why;
    ASSERT_TRUE(check_face(face.data(), face.size(), size, why)) << why;
    EXPECT_EQ(size.width, width);
    EXPECT_EQ(size.height, height);
    std::vector<std::uint32_t> decoded(pixels.size());
    ASSERT_TRUE(decode_face(face.data(), face.size(), decoded.data(), decoded.size(), why)) << why;
    EXPECT_EQ(decoded, pixels);
    // Room for another number of pixels is refused before anything is written.
    std::vector<std::uint32_t> small(pixels.size() - 1, 7u);
    EXPECT_FALSE(decode_face(face.data(), face.size(), small.data(), small.size(), why));
    EXPECT_EQ(small.front(), 7u);
}

TEST(FaceFormat, DamageIsFoundByTheCheckAndByDecoding) {
    const int width = 64, height = 40;
    const std::vector<std::uint32_t> pixels = sample_pixels(width, height);
    const std::vector<unsigned char> intact = encode_face(pixels.data(), width, height);
    const auto put_word = [](std::vector<unsigned char>& b, std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    const struct {
        const char* damage;
        std::function<void(std::vector<unsigned char>&)> apply;
        const char* why;
    } cases[] = {
        {"one byte of the pixels flipped", [](auto& b) { b[b.size() / 2] ^= 0x40; }, "CRC"},
        {"cut short", [](auto& b) { b.resize(b.size() - 9); }, "header says"},
        {"garbage after the end", [](auto& b) { b.push_back(0); }, "header says"},
        {"magic lost", [](auto& b) { b[1] = 'Q'; }, "no face header"},
        {"empty", [](auto& b) { b.clear(); }, "shorter than a face header"},
        {"no width", [&](auto& b) { put_word(b, 4, 0); }, "0 x 40"},
        {"absurd height", [&](auto& b) { put_word(b, 8, 100000); }, "64 x 100000"},
        {"header names another size", [&](auto& b) { put_word(b, 4, 32); }, "not one frame"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        std::vector<unsigned char> bytes = intact;
        c.apply(bytes);
        FaceSize size;
        std::string why;
        EXPECT_FALSE(check_face(bytes.data(), bytes.size(), size, why));
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
        // Decoding, which start-up leaves for later, refuses it too.
        std::vector<std::uint32_t> decoded(pixels.size());
        EXPECT_FALSE(decode_face(bytes.data(), bytes.size(), decoded.data(), decoded.size(), why));
    }
}

}  // namespace
}  // namespace zd30::res
