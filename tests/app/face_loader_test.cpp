#include <gtest/gtest.h>

#include <QGuiApplication>
#include <filesystem>
#include <fstream>

#include "app/face_loader.h"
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
        ASSERT_TRUE(load_faces(*library, type, faces, error)) << error;
        EXPECT_TRUE(faces.main.valid()) << type;
        for (const auto& page : faces.key_settings) EXPECT_TRUE(page.valid()) << type;
        for (const auto* w : {&faces.virtual_keyboard, &faces.firmware_update, &faces.progress}) {
            EXPECT_TRUE(w->valid()) << type;
        }
        EXPECT_EQ(faces.scroll_bar_skin.width() % 9, 0);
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
        ASSERT_TRUE(load_faces(*library, c.type, faces, error)) << error;
        EXPECT_EQ(faces.main.normal, bitmap(*library, c.normal)) << c.type;
        EXPECT_EQ(faces.main.hover, bitmap(*library, c.hover)) << c.type;
        EXPECT_EQ(faces.main.checked, bitmap(*library, c.checked)) << c.type;
        EXPECT_EQ(faces.key_settings[5].normal, bitmap(*library, c.function_page)) << c.type;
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
