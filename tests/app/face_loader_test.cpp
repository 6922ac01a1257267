/*
 * Checks the program's face bitmaps as read from a resource library: every face id decodes at
 * resolutions 1 and 2, `AppFaces` gives each window a consistent size per keyboard variant, the
 * variant picks which bitmap ids the main and function-page faces use, and faces are decoded
 * lazily and shared once decoded. The helpers `open_library` and `bitmap` only record failures, so
 * each test follows them with `ASSERT_TRUE` before using the result. Missing libraries or bitmaps
 * must be named in the error text, and the library's path is looked up in the installed tree
 * before the program's own directory.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "app/face_loader.h"
#include "tests/support/temp_dir.h"

namespace zd30::app {
namespace {

// gtest's `ASSERT_*` only works in functions returning void, so a failed open is recorded with
// `EXPECT_TRUE` and a null pointer comes back for the caller to assert on.
std::unique_ptr<ResourceLibrary> open_library() {
    std::string error;
    auto library = ResourceLibrary::open(ZD30_TEST_RES_PATH, error);
    EXPECT_TRUE(library) << error;
    return library;
}

// Used as the reference picture in comparisons; on failure the test is already marked failed and a
// null image comes back.
QImage bitmap(const ResourceLibrary& library, int id, int resolution = 1) {
    QImage image;
    std::string error;
    EXPECT_TRUE(load_bitmap(library, id, resolution, image, error)) << error;
    return image;
}

TEST(FaceLoader, EveryFaceIdLoadsAtBothResolutions) {
    const auto library = open_library();
    ASSERT_TRUE(library);
    for (const int id : skin::all_face_ids()) {
        const QImage design = bitmap(*library, id, 1);
        EXPECT_FALSE(design.isNull()) << id;
        // Resolution 2 doubles both sides of the design size exactly.
        EXPECT_EQ(bitmap(*library, id, 2).size(), design.size() * 2) << id;
    }
}

TEST(FaceLoader, EachWindowsFacesShareASizeForEveryVariantAndResolution) {
    const auto library = open_library();
    ASSERT_TRUE(library);
    for (const int resolution : {1, 2}) {
        for (int type = 0; type <= 4; ++type) {
            SCOPED_TRACE(testing::Message() << "variant " << type << " at " << resolution);
            AppFaces faces;
            std::string error;
            ASSERT_TRUE(faces.load(*library, type, resolution, error)) << error;
            EXPECT_EQ(faces.main().resolution, resolution);
            // `size()` reports the design size whatever the resolution, while the `normal` image
            // holds the scaled pixels.
            EXPECT_EQ(faces.main().size(), QSize(1040, 680)) << "the design size";
            EXPECT_EQ(faces.main().normal.size(), QSize(1040, 680) * resolution);
            EXPECT_EQ(faces.main_hover().size(), faces.main().normal.size());
            for (int page = 1; page <= skin::kKeySettingsPages; ++page) {
                EXPECT_TRUE(faces.key_settings(page).valid()) << "page " << page;
                EXPECT_EQ(faces.key_settings(page).resolution, resolution);
            }
            for (const auto window :
                 {skin::SkinWindow::kVirtualKeyboard, skin::SkinWindow::kFirmwareUpdate,
                  skin::SkinWindow::kProgress}) {
                EXPECT_TRUE(faces.window(window).valid());
            }
            // The scroll bar skin is nine cells side by side; at resolution 2 it is `18 *
            // kScrollBarSkinCell` wide.
            EXPECT_EQ(faces.scroll_bar_skin().width(), 9 * skin::kScrollBarSkinCell * resolution);
        }
    }
}

TEST(FaceLoader, VariantChoosesMainAndFunctionPageFaces) {
    const auto library = open_library();
    ASSERT_TRUE(library);
    // Variants 0 and 1 share ids 101, 102, 103 and 122, while variants 2, 3 and 4 each have their
    // own.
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
        ASSERT_TRUE(faces.load(*library, c.type, 1, error)) << error;
        // `main_shown_first` hands out the normal face before the others are decoded, which is why
        // its `checked` is still null.
        EXPECT_EQ(faces.main_shown_first().normal, bitmap(*library, c.normal)) << c.type;
        EXPECT_TRUE(faces.main_shown_first().checked.isNull()) << "still decoding";
        EXPECT_EQ(faces.main_checked(), bitmap(*library, c.checked)) << c.type;
        EXPECT_EQ(faces.main().normal, bitmap(*library, c.normal)) << c.type;
        // Hover stays null until `main_hover` is asked for, and then matches the decoded bitmap.
        EXPECT_TRUE(faces.main().hover.isNull()) << "decoded when first needed";
        EXPECT_EQ(faces.main_hover(), bitmap(*library, c.hover)) << c.type;
        EXPECT_EQ(faces.main().checked, bitmap(*library, c.checked)) << c.type;
        EXPECT_EQ(faces.key_settings(skin::kFunctionPage).normal, bitmap(*library, c.function_page))
            << c.type;
    }
}

// Windows that show a face share the decoded copy: asking again decodes
// nothing new.
TEST(FaceLoader, AFaceIsDecodedOnceForEveryWindow) {
    const auto library = open_library();
    ASSERT_TRUE(library);
    AppFaces faces;
    std::string error;
    // Variant 4 at resolution 2.
    ASSERT_TRUE(faces.load(*library, 4, 2, error)) << error;
    const QImage first = faces.window(skin::SkinWindow::kProgress).normal;
    // `QImage` shares its pixel buffer between copies, so equal `constBits` pointers show that the
    // second request decoded nothing new.
    EXPECT_EQ(faces.window(skin::SkinWindow::kProgress).normal.constBits(), first.constBits());
    EXPECT_EQ(faces.key_settings(3).checked.constBits(), faces.key_settings(3).checked.constBits());
}

TEST(FaceLoader, MissingLibraryOrBitmapIsNamed) {
    std::string error;
    EXPECT_FALSE(ResourceLibrary::open("/nonexistent/lib93TKRES.so", error));
    EXPECT_NE(error.find("/nonexistent/lib93TKRES.so"), std::string::npos) << error;

    const auto library = open_library();
    ASSERT_TRUE(library);
    QImage image;
    EXPECT_FALSE(load_bitmap(*library, 9999, 1, image, error));
    EXPECT_NE(error.find("9999"), std::string::npos) << error;
    // Resolution 3 is refused, and the message names both the id and the resolution.
    EXPECT_FALSE(load_bitmap(*library, 101, 3, image, error));
    EXPECT_NE(error.find("bitmap 101 at resolution 3"), std::string::npos) << error;
}

TEST(FaceLoader, LibraryIsFoundInTheInstalledTreeThenBesideTheProgram) {
    namespace fs = std::filesystem;
    const test_support::TempDir root("face-path");
    // `bin` ends in a slash, so the relative directory is appended directly and `..` is never
    // resolved.
    const std::string bin = root.file("bin") + "/";
    const std::string installed = bin + "../lib/93tk/lib93TKRES.so";
    const std::string beside = bin + "lib93TKRES.so";
    fs::create_directories(root.path() / "bin");
    fs::create_directories(root.path() / "lib" / "93tk");

    // With neither file present, the installed location is still returned. Once the file beside
    // the program exists, it is chosen. Once both exist, the installed tree wins.
    EXPECT_EQ(face_library_path(bin, "../lib/93tk"), installed) << "neither: where installed";
    // Writing one byte is enough to make the file exist.
    std::ofstream(beside).put('x');
    EXPECT_EQ(face_library_path(bin, "../lib/93tk"), beside) << "build tree";
    std::ofstream(installed).put('x');
    EXPECT_EQ(face_library_path(bin, "../lib/93tk"), installed) << "installed tree first";
}

}  // namespace
}  // namespace zd30::app
