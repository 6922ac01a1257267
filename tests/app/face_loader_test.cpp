#include <gtest/gtest.h>

#include <QGuiApplication>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "app/face_loader.h"
#include "app/png_check.h"
#include "tests/support/temp_dir.h"

namespace zd30::app {
namespace {

std::unique_ptr<ResourceLibrary> open_library() {
    std::string error;
    auto library = ResourceLibrary::open(ZD30_TEST_RES_PATH, error);
    EXPECT_TRUE(library) << error;
    return library;
}

QImage bitmap(const ResourceLibrary& library, int id) {
    QImage image;
    std::string error;
    EXPECT_TRUE(load_bitmap(library, id, image, error)) << error;
    return image;
}

TEST(FaceLoader, EveryFaceIdLoads) {
    const auto library = open_library();
    ASSERT_TRUE(library);
    for (const int id : skin::all_face_ids()) EXPECT_FALSE(bitmap(*library, id).isNull()) << id;
}

TEST(FaceLoader, EachWindowsFacesShareASizeForEveryVariant) {
    const auto library = open_library();
    ASSERT_TRUE(library);
    for (int type = 0; type <= 4; ++type) {
        AppFaces faces;
        std::string error;
        ASSERT_TRUE(faces.load(*library, type, error)) << error;
        EXPECT_EQ(faces.main_hover().size(), faces.main().normal.size()) << type;
        for (int page = 1; page <= skin::kKeySettingsPages; ++page) {
            EXPECT_TRUE(faces.key_settings(page).valid()) << type << " page " << page;
        }
        for (const auto window : {skin::SkinWindow::kVirtualKeyboard,
                                  skin::SkinWindow::kFirmwareUpdate, skin::SkinWindow::kProgress}) {
            EXPECT_TRUE(faces.window(window).valid()) << type;
        }
        EXPECT_EQ(faces.scroll_bar_skin().width() % 9, 0);
    }
}

TEST(FaceLoader, VariantChoosesMainAndFunctionPageFaces) {
    const auto library = open_library();
    ASSERT_TRUE(library);
    const struct {
        int type;
        int normal, hover, checked, function_page;
    } cases[] = {{3, 149, 150, 148, 152},
                 {2, 146, 147, 145, 151},
                 {4, 155, 156, 154, 153},
                 {0, 101, 102, 103, 122},
                 {1, 101, 102, 103, 122}};
    for (const auto& c : cases) {
        AppFaces faces;
        std::string error;
        ASSERT_TRUE(faces.load(*library, c.type, error)) << error;
        EXPECT_EQ(faces.main().normal, bitmap(*library, c.normal)) << c.type;
        EXPECT_TRUE(faces.main().hover.isNull()) << "decoded when first needed";
        EXPECT_EQ(faces.main_hover(), bitmap(*library, c.hover)) << c.type;
        EXPECT_EQ(faces.main().checked, bitmap(*library, c.checked)) << c.type;
        EXPECT_EQ(faces.key_settings(skin::kFunctionPage).normal, bitmap(*library, c.function_page))
            << c.type;
    }
}

// A face is checked at start-up without being decoded: every kind of damage
// to its bytes is found there.
TEST(FaceLoader, DamagedFaceBytesAreFoundWithoutDecoding) {
    const auto library = open_library();
    ASSERT_TRUE(library);
    const unsigned char* data = nullptr;
    std::size_t length = 0;
    ASSERT_TRUE(library->bitmap(skin::kScrollBarSkinId, data, length));
    const std::vector<unsigned char> intact(data, data + length);
    PngSize size;
    std::string why;
    ASSERT_TRUE(check_png(intact.data(), intact.size(), size, why)) << why;
    const QImage decoded = bitmap(*library, skin::kScrollBarSkinId);
    EXPECT_EQ(QSize(size.width, size.height), decoded.size());

    const struct {
        const char* damage;
        std::function<void(std::vector<unsigned char>&)> apply;
        const char* why;
    } cases[] = {
        {"one byte of image data flipped", [](auto& b) { b[b.size() / 2] ^= 0x40; }, "CRC"},
        {"cut short", [](auto& b) { b.resize(b.size() - 20); }, "chunk"},
        {"signature lost", [](auto& b) { b[1] = 'Q'; }, "signature"},
        {"garbage after the end", [](auto& b) { b.push_back(0); }, "after the end"},
        {"empty", [](auto& b) { b.clear(); }, "signature"},
    };
    for (const auto& c : cases) {
        std::vector<unsigned char> bytes = intact;
        c.apply(bytes);
        EXPECT_FALSE(check_png(bytes.data(), bytes.size(), size, why)) << c.damage;
        EXPECT_NE(why.find(c.why), std::string::npos) << c.damage << ": " << why;
    }
}

TEST(FaceLoader, MissingLibraryOrBitmapIsNamed) {
    std::string error;
    EXPECT_FALSE(ResourceLibrary::open("/nonexistent/lib93TKRES.so", error));
    EXPECT_NE(error.find("/nonexistent/lib93TKRES.so"), std::string::npos) << error;

    const auto library = open_library();
    ASSERT_TRUE(library);
    QImage image;
    EXPECT_FALSE(load_bitmap(*library, 9999, image, error));
    EXPECT_NE(error.find("9999"), std::string::npos) << error;
}

TEST(FaceLoader, LibraryIsFoundInTheInstalledTreeThenBesideTheProgram) {
    namespace fs = std::filesystem;
    const test_support::TempDir root("face-path");
    const std::string bin = root.file("bin") + "/";
    const std::string installed = bin + "../lib/93tk/lib93TKRES.so";
    const std::string beside = bin + "lib93TKRES.so";
    fs::create_directories(root.path() / "bin");
    fs::create_directories(root.path() / "lib" / "93tk");

    EXPECT_EQ(face_library_path(bin, "../lib/93tk"), installed) << "neither: where installed";
    std::ofstream(beside).put('x');
    EXPECT_EQ(face_library_path(bin, "../lib/93tk"), beside) << "build tree";
    std::ofstream(installed).put('x');
    EXPECT_EQ(face_library_path(bin, "../lib/93tk"), installed) << "installed tree first";
}

}  // namespace
}  // namespace zd30::app
