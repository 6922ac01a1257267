// lib93TKRES as the program uses it: loaded by name, every face id decodes at
// both resolutions (the second at twice the size of the first), the faces of
// a window share a size, and the colour key lies only outside the window's
// rounded outline.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "res/face_image.h"
#include "res/zd30res.h"
#include "skin/layouts/backlight_layout.h"
#include "skin/layouts/firmware_update_layout.h"
#include "skin/layouts/key_settings_layout.h"
#include "skin/layouts/main_window_layout.h"
#include "skin/layouts/progress_layout.h"
#include "skin/layouts/virtual_keyboard_layout.h"
#include "skin/layouts/window_faces.h"

namespace zd30::skin {
namespace {

// Every bitmap id the program loads.
std::set<int> expected_ids() {
    // Holds 50 ids: 101 to 103, 107 to 132 and 138 to 159 without 144. The gaps at 104 to 106, 133
    // to 137 and 144 are the ids that UnknownIdsResolutionsAndNullOutputsFail expects to fail.
    std::set<int> ids{101, 102, 103};
    for (int id = 107; id <= 132; ++id) ids.insert(id);
    for (int id = 138; id <= 159; ++id) ids.insert(id);
    ids.erase(144);
    return ids;
}

// lib93TKRES loaded once from the folder of the test binary (where the build
// puts the program too). The path is absolute because a sanitizer's dlopen
// interceptor does not search the executable's RUNPATH.
struct LoadedLibrary {
    // Stays null when dlopen fails, and lookup then stays null as well.
    void* handle = nullptr;
    // Null whenever loading or the symbol lookup failed; SetUp tests only this field, so error
    // must be set on every path that leaves it null.
    zd30res_face_fn lookup = nullptr;
    // Holds either the dlerror text or the missing-symbol message, and is printed when SetUp
    // fails.
    std::string error;
};

// The function-local static runs the lambda on the first call only, so the library is opened once
// and every test shares one handle and one lookup pointer.
const LoadedLibrary& library() {
    static const LoadedLibrary loaded = [] {
        LoadedLibrary l;
        // On Linux, /proc/self/exe links to the running binary's absolute path, which makes the
        // path built below absolute as well.
        const std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
        // Cutting at the last slash keeps only the folder, so "/build/tests/res_test" becomes
        // "/build/tests/lib93TKRES.so".
        const std::string path = exe.substr(0, exe.rfind('/')) + "/lib93TKRES.so";
        // RTLD_NOW binds every symbol at load time, so an unresolved dependency fails here and not
        // during a test. RTLD_LOCAL keeps the library's symbols out of global lookup.
        l.handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!l.handle) {
            // dlerror describes the most recent dl failure, so it is read at once, before any
            // other dl call.
            l.error = dlerror();
            return l;
        }
        l.lookup = reinterpret_cast<zd30res_face_fn>(dlsym(l.handle, ZD30RES_FACE_SYMBOL));
        // The literal joins at compile time, so ZD30RES_FACE_SYMBOL must expand to a string
        // literal.
        if (!l.lookup) l.error = "no symbol " ZD30RES_FACE_SYMBOL;
        return l;
    }();
    return loaded;
}

class FaceLibrary : public ::testing::Test {
protected:
    // A fatal assertion in SetUp skips the test body, so a library that cannot be loaded fails
    // each test with the load error and never calls a null lookup.
    void SetUp() override { ASSERT_NE(library().lookup, nullptr) << library().error; }

    // Gives a null QImage when the lookup refuses the id, and records no failure for it. A decode
    // failure on data that was found adds a non-fatal failure naming the id, the resolution and
    // the reason. Callers check isNull themselves wherever they need an image.
    static QImage face(int id, int resolution = 1) {
        const unsigned char* data = nullptr;
        size_t size = 0;
        if (!library().lookup(id, resolution, &data, &size)) return {};
        std::string why;
        const QImage image = res::decode_face_image(data, size, why);
        EXPECT_FALSE(image.isNull()) << id << " at " << resolution << ": " << why;
        return image;
    }

    // A copy of the raw lookup, for tests that call the library function directly and inspect its
    // output arguments.
    zd30res_face_fn lookup_ = library().lookup;
};

// One window face as the program shows it: its id, the element table it is
// painted with, its colour key and the elements active on it.
struct WindowFace {
    int id;
    ElementArray elements;
    // A colour reference with red in the low byte, as key_rgb unpacks it.
    int32_t key;
    // Chooses which of the table's elements appear on this face; the bounds check in
    // ColourKeyOnlyOutsideTheOutline skips the others.
    std::function<bool(const SkinElement&)> active;
};

// Collects every face of every window, with types 1 to 4 for the main and key settings windows,
// paired with the element table, the colour key and the element filter used to check it.
std::vector<WindowFace> window_faces() {
    const auto all = [](const SkinElement&) { return true; };
    std::vector<WindowFace> faces;
    const auto add = [&](FaceIds ids, const ElementArray& e, SkinWindow w,
                         std::function<bool(const SkinElement&)> active) {
        // An id of 0 or less means the window has no face for that state, so windows lacking a
        // hover or checked face add fewer entries.
        for (int id : {ids.normal, ids.hover, ids.checked}) {
            if (id > 0) faces.push_back({id, e, colour_key(w), active});
        }
    };
    for (int type = 1; type <= 4; ++type) {
        add(main_window_faces(type), main_window_elements(type), SkinWindow::kMain, all);
        for (int page = 1; page <= kKeySettingsPages; ++page) {
            add(key_settings_page_faces(page, type), key_settings_elements(type),
                SkinWindow::kKeySettings, [page](const SkinElement& e) {
                    const int owner = key_settings_page_of(e.id);
                    return owner == 0 || owner == page;
                });
        }
    }
    add(fixed_window_faces(SkinWindow::kVirtualKeyboard), virtual_keyboard_elements(),
        SkinWindow::kVirtualKeyboard, all);
    add(fixed_window_faces(SkinWindow::kFirmwareUpdate), firmware_update_elements(),
        SkinWindow::kFirmwareUpdate, all);
    add(fixed_window_faces(SkinWindow::kProgress), progress_elements(), SkinWindow::kProgress, all);
    add(fixed_window_faces(SkinWindow::kBacklightSettings), backlight_settings_elements(),
        SkinWindow::kBacklightSettings, all);
    add(fixed_window_faces(SkinWindow::kMultiSelect), multi_select_elements(),
        SkinWindow::kMultiSelect, all);
    return faces;
}

// Splits the value from the low byte up: 0x00123456 gives red 0x56, green 0x34 and blue 0x12. The
// top byte is ignored, and qRgb makes the colour opaque, so it only equals opaque pixels.
QRgb key_rgb(int32_t colorref) {
    return qRgb(colorref & 0xFF, (colorref >> 8) & 0xFF, (colorref >> 16) & 0xFF);
}

TEST_F(FaceLibrary, EveryIdTheProgramLoadsDecodesAtBothResolutions) {
    // Comparing as sets catches missing or extra ids, but an id listed twice by all_face_ids
    // collapses and goes unnoticed.
    const std::vector<int> ids = all_face_ids();
    const std::set<int> id_set(ids.begin(), ids.end());
    EXPECT_EQ(id_set, expected_ids());
    for (int id : expected_ids()) {
        const QImage design = face(id, 1);
        const QImage doubled = face(id, 2);
        ASSERT_FALSE(design.isNull()) << "bitmap " << id;
        // A doubled face that failed to load has size 0 x 0 and fails this comparison, so no
        // separate null check is needed for it.
        EXPECT_EQ(doubled.size(), design.size() * 2) << "bitmap " << id;
    }
}

TEST_F(FaceLibrary, UnknownIdsResolutionsAndNullOutputsFail) {
    // Covers ids below, between and above the known ranges, and resolutions 0, 3 and -2 on known
    // ids.
    const struct {
        int id;
        int resolution;
    } unknown[] = {{-1, 1},  {0, 1},    {100, 1}, {104, 2}, {133, 1}, {144, 2},
                   {160, 1}, {1000, 1}, {101, 0}, {101, 3}, {138, -2}};
    for (const auto& u : unknown) {
        // The outputs start as a recognisable address (the case itself) and a size of 7, so the
        // checks below catch a failing lookup that writes either one.
        const unsigned char* data = reinterpret_cast<const unsigned char*>(&u);
        size_t size = 7;
        EXPECT_FALSE(lookup_(u.id, u.resolution, &data, &size)) << u.id << " at " << u.resolution;
        EXPECT_EQ(data, reinterpret_cast<const unsigned char*>(&u));
        EXPECT_EQ(size, 7u);
    }
    size_t size = 0;
    const unsigned char* data = nullptr;
    // Each null output pointer must be refused, even for an id and resolution that exist.
    EXPECT_FALSE(lookup_(101, 1, nullptr, &size));
    EXPECT_FALSE(lookup_(101, 1, &data, nullptr));
}

TEST_F(FaceLibrary, FacesOfAWindowShareOneSize) {
    std::vector<std::vector<int>> windows;
    // Starts at type 0, which window_faces leaves out, so type 0's faces are checked for size as
    // well.
    for (int type = 0; type <= 4; ++type) {
        const FaceIds m = main_window_faces(type);
        windows.push_back({m.normal, m.hover, m.checked});
        std::vector<int> key_settings;  // every page: the window keeps page 1's size
        for (int page = 1; page <= kKeySettingsPages; ++page) {
            const FaceIds f = key_settings_page_faces(page, type);
            key_settings.insert(key_settings.end(), {f.normal, f.hover, f.checked});
        }
        windows.push_back(key_settings);
    }
    windows.push_back({157, 158, 159});
    windows.push_back({128, 129, 130});
    windows.push_back({139, 140, 141});
    windows.push_back({131, 132});
    windows.push_back({142, 143});
    for (const std::vector<int>& ids : windows) {
        // The first id of each group sets the reference size. A face that failed to load is 0 x 0,
        // which isEmpty reports.
        const QSize size = face(ids.front()).size();
        EXPECT_FALSE(size.isEmpty()) << ids.front();
        for (int id : ids)
            EXPECT_EQ(face(id).size(), size) << "bitmap " << id << " vs " << ids.front();
    }
}

TEST_F(FaceLibrary, ColourKeyOnlyOutsideTheOutline) {
    for (const int resolution : {1, 2}) {
        // The outline's rounding stays within this of a corner.
        const int kCornerReach = 16 * resolution;
        for (const WindowFace& wf : window_faces()) {
            SCOPED_TRACE(testing::Message() << wf.id << " at " << resolution);
            const QImage image = face(wf.id, resolution);
            ASSERT_FALSE(image.isNull());
            const QRgb key = key_rgb(wf.key);
            const int w = image.width(), h = image.height();
            for (const QPoint corner :
                 {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)}) {
                // All four corner pixels must be the key, so the outline has to be rounded or
                // inset at every corner.
                EXPECT_EQ(image.pixel(corner), key) << corner.x() << "," << corner.y();
            }
            int stray = 0;
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    if (image.pixel(x, y) != key) continue;
                    // A key pixel is allowed only inside one of the four kCornerReach squares.
                    // With w = 200 at resolution 1, (190, 5) passes, while (100, 0) on the top
                    // edge counts as stray.
                    const bool near_corner = (x < kCornerReach || x >= w - kCornerReach) &&
                                             (y < kCornerReach || y >= h - kCornerReach);
                    if (!near_corner) ++stray;
                }
            }
            EXPECT_EQ(stray, 0) << "key-coloured pixels inside the outline";
            // The edges' middles belong to the window.
            EXPECT_NE(image.pixel(w / 2, 0), key);
            EXPECT_NE(image.pixel(0, h / 2), key);
            EXPECT_NE(image.pixel(w / 2, h / 2), key);
            // Elements with id 0 or less and those filtered out by active are skipped. The right
            // and bottom edges are in design pixels and are scaled before being compared with the
            // face size.
            for (const SkinElement& e : wf.elements) {
                if (e.id <= 0 || !wf.active(e)) continue;
                ASSERT_LE(e.rect.right * resolution, w) << e.id;
                ASSERT_LE(e.rect.bottom * resolution, h) << e.id;
                // Left and top are compared unscaled because scaling by 1 or 2 does not change
                // their sign.
                EXPECT_GE(e.rect.left, 0) << e.id;
                EXPECT_GE(e.rect.top, 0) << e.id;
            }
        }
    }
}

// Mean of a channel over a rectangle of a face, given in design pixels (the
// face's resolution follows from its width against the design width).
double mean(const QImage& image, const SkinRect& r, int (*channel)(QRgb), int resolution = 1) {
    // Covers the half-open range from left to right and from top to bottom, scaled by resolution.
    // The rect {40, 92, 130, 128} at resolution 2 spans x 80 to 259 and y 184 to 255, which is
    // 12960 pixels.
    double sum = 0;
    int n = 0;
    for (int y = r.top * resolution; y < r.bottom * resolution; ++y) {
        for (int x = r.left * resolution; x < r.right * resolution; ++x, ++n) {
            sum += channel(image.pixel(x, y));
        }
    }
    // An empty or inverted rectangle counts no pixels and gives 0 instead of dividing by zero.
    return n ? sum / n : 0;
}
// An unweighted average of the three channel means, on the 0 to 255 scale.
double brightness(const QImage& image, const SkinRect& r, int resolution = 1) {
    return (mean(image, r, qRed, resolution) + mean(image, r, qGreen, resolution) +
            mean(image, r, qBlue, resolution)) /
           3;
}

TEST_F(FaceLibrary, HoverIsLighterAndCheckedIsAccent) {
    struct Case {
        const char* what;
        int normal, hover, checked;
        SkinRect rect;
    };
    // The ids are given as normal, hover and checked, which is not always id order: the checked
    // Esc face is 154, below its normal face 155.
    const Case cases[] = {
        {"main save button", 101, 102, 103, {40, 92, 130, 128}},
        {"main key Esc", 155, 156, 154, {229, 200, 274, 247}},
        {"key settings OK", 107, 108, 109, {365, 320, 449, 353}},
        {"virtual key W", 158, 159, 157, {127, 141, 160, 174}},
        {"firmware update", 128, 129, 130, {47, 201, 129, 235}},
    };
    for (const int r : {1, 2}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << " at " << r);
            const QImage n = face(c.normal, r), h = face(c.hover, r), k = face(c.checked, r);
            // Hover must be more than 4 levels brighter on average over the button's rectangle.
            EXPECT_GT(brightness(h, c.rect, r), brightness(n, c.rect, r) + 4);
            // The accent is amber: red well above blue.
            EXPECT_GT(mean(k, c.rect, qRed, r) - mean(k, c.rect, qBlue, r),
                      mean(n, c.rect, qRed, r) - mean(n, c.rect, qBlue, r) + 8);
        }
    }
}

TEST_F(FaceLibrary, ProgressBarsAreFullOnlyOnTheCheckedFace) {
    struct Case {
        int normal, checked;
        SkinRect bar;
    };
    const Case cases[] = {{139, 141, kProgressBarArea}, {128, 130, kFirmwareBarArea}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.checked);
        const QImage n = face(c.normal), k = face(c.checked);
        // The whole width that the bar may grow to is filled with the accent.
        const SkinRect tail{c.bar.right - 6, c.bar.top + 4, c.bar.right - 1, c.bar.bottom - 4};
        EXPECT_GT(mean(k, tail, qRed), 180);
        EXPECT_LT(mean(n, tail, qRed), 60);
        // Over the whole bar on the checked face, red must exceed blue by more than 100 on
        // average.
        EXPECT_GT(mean(k, c.bar, qRed), mean(k, c.bar, qBlue) + 100);
    }
}

TEST_F(FaceLibrary, FunctionPageFaceShowsOnlyTheVariantsButtons) {
    const QImage v1 = face(122), v3 = face(152), v2 = face(151);
    const ElementArray e = key_settings_elements(1);
    // An id not found in the table gives an empty rectangle, whose brightness is 0 on every face.
    const auto rect_of = [&](int32_t id) {
        for (const SkinElement& x : e)
            if (x.id == id) return x.rect;
        return SkinRect{};
    };
    const auto differs = [](const QImage& a, const QImage& b, const SkinRect& r) {
        // A mean brightness gap above 3 counts as a visible difference between two faces.
        return std::abs(brightness(a, r) - brightness(b, r)) > 3;
    };
    const int32_t bluetooth_3 = kFunctionButtonRows[0].at(0);       // not on variant 3
    const int32_t trigger_point = kFunctionButtonRows[0].at(4);     // every variant
    const int32_t backlight_switch = kFunctionButtonRows[3].at(0);  // not on variant 2
    EXPECT_TRUE(differs(v1, v3, rect_of(bluetooth_3)));
    EXPECT_FALSE(differs(v1, v3, rect_of(trigger_point)));
    EXPECT_FALSE(differs(v1, v2, rect_of(bluetooth_3)));
    EXPECT_TRUE(differs(v1, v2, rect_of(backlight_switch)));
}

TEST_F(FaceLibrary, ScrollBarSkinIsNineByThreeCells) {
    for (const int resolution : {1, 2}) {
        SCOPED_TRACE(resolution);
        const QImage skin = face(kScrollBarSkinId, resolution);
        ASSERT_FALSE(skin.isNull());
        // The cell size comes from the width. The two checks below then require the width to be an
        // exact multiple of 9 and the height to be 3 cells.
        const int f = skin.width() / 9;
        EXPECT_EQ(f, kScrollBarSkinCell * resolution);
        EXPECT_EQ(skin.width(), 9 * f);
        EXPECT_EQ(skin.height(), 3 * f);
        // The vertical track cell tiles along the bar: every row of it is the same.
        for (int y = 1; y < f; ++y) {
            for (int x = 0; x < f; ++x) {
                EXPECT_EQ(skin.pixel(3 * f + x, y), skin.pixel(3 * f + x, 0));
            }
        }
        // The thumb's middle (between its ends, a fifth of the cell each) is
        // uniform along the bar.
        const int end = f / 5;
        // The thumb is cell column 2. With f = 20, end is 4 and rows 5 to 15 must match row 4,
        // which leaves out the shaped ends.
        for (int y = end + 1; y < f - end; ++y) {
            for (int x = 0; x < f; ++x) {
                EXPECT_EQ(skin.pixel(2 * f + x, y), skin.pixel(2 * f + x, end));
            }
        }
    }
}

}  // namespace
}  // namespace zd30::skin
