// 93TK on a real X server (Xvfb) against a simulated keyboard, driven with
// the mouse and keys through xdotool: the main window appears with the
// variant's face and is captured at 1x in both interface languages; ReadAll
// shows what the keyboard holds, WriteKeys stores the factory keymap on it,
// ReadCounter fills the report, and unplugging the keyboard ends the program.

#include <QSet>
#include <chrono>
#include <thread>

#include "app/face_loader.h"
#include "app/main_window_rules.h"
#include "model/configuration.h"
#include "profile/profile_file.h"
#include "skin/layouts/main_window_layout.h"
#include "skin/layouts/window_faces.h"
#include "tests/e2e/desktop/desktop_fixture.h"

namespace zd30::e2e {
namespace {

using namespace std::chrono_literals;
using test_support::read_file;

// The keys and the report box of the main window of variant 4, window pixels at 1x.
const QRect kKeyboardArea(120, 150, 880, 330);
const QRect kReportArea(47, 506, 913, 144);

QSize main_face_size() {
    std::string error;
    const auto library = app::ResourceLibrary::open(ZD30_RES_PATH, error);
    QImage face;
    if (!library ||
        !app::load_bitmap(*library, skin::main_window_faces(kVariant).normal, 1, face, error)) {
        ADD_FAILURE() << error;
    }
    return face.size();
}

// Share of pixels that are not black, and the number of colours.
std::pair<double, int> picture_stats(const QImage& image) {
    QSet<QRgb> colours;
    long lit = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y) & 0xFFFFFF;
            colours.insert(p);
            lit += p != 0;
        }
    }
    return {static_cast<double>(lit) / (image.width() * image.height()),
            static_cast<int>(colours.size())};
}

TEST_F(DesktopTest, MainWindowShowsTheKeyboardInBothLanguagesAndExits) {
    start_keyboard();
    const std::string window = start_program();
    ASSERT_FALSE(window.empty()) << "no 93TK window appeared";
    const Geometry g = geometry(window);
    EXPECT_EQ(QSize(g.width, g.height), main_face_size());  // scale 1 on a 1080-line screen

    std::this_thread::sleep_for(1s);  // let the first paint reach the server
    const QImage chinese = screenshot(g, "main_zh-CN.png");
    ASSERT_EQ(chinese.size(), QSize(g.width, g.height));
    const auto [lit, colours] = picture_stats(chinese);
    EXPECT_GT(lit, 0.6) << "the window is mostly black";
    EXPECT_GT(colours, 200) << "the window is nearly flat";
    // Outside the outline the desktop shows through: the colour key itself
    // (pure blue) is never on screen.
    EXPECT_EQ(count_colour(chinese, qRgb(0, 0, 255)), 0);
    EXPECT_EQ(chinese.pixel(0, 0) & 0xFFFFFF, 0u)
        << "the corner outside the outline is not transparent";

    click(g, centre_of(skin::kMainLanguageId));
    const QRect language_label(880, 101, 125, 29);
    QImage english;
    EXPECT_TRUE(wait_for(
        [&] {
            english = screenshot(g, "main_en-US.png");
            return differing_pixels(chinese, english, language_label) > 20;
        },
        10000))
        << "the captions did not change to English";

    // The pointer on a key shows its lines in the report; captured as well.
    const QPoint key_q = centre_of(app::kFirstKeyElementId + 15);
    xdotool({"mousemove", std::to_string(g.x + key_q.x()), std::to_string(g.y + key_q.y())});
    EXPECT_TRUE(wait_for(
        [&] {
            return differing_pixels(english, screenshot(g, "main_en-US_hover.png"), kReportArea) >
                   50;
        },
        10000))
        << "the report did not show the key";

    // Moving on into the report box leaves the key: its look and its lines go.
    xdotool({"mousemove", std::to_string(g.x + kReportArea.center().x()),
             std::to_string(g.y + kReportArea.center().y())});
    const QRect key_area(key_q.x() - 20, key_q.y() - 18, 40, 36);
    EXPECT_TRUE(wait_for(
        [&] {
            const QImage left = screenshot(g, "main_en-US_report.png");
            return differing_pixels(english, left, kReportArea) == 0 &&
                   differing_pixels(english, left, key_area) == 0;
        },
        10000))
        << "the key stayed lit or its lines stayed in the report";

    // Exit asks whether to save a profile; Escape answers No.
    click(g, centre_of(skin::kMainExitId));
    EXPECT_TRUE(answer_message("message_save_on_exit_en-US.png", "Escape"));
    EXPECT_EQ(program->wait(30s), 0);
    const std::string printed = read_file(program_output().string());
    EXPECT_NE(printed.find("93TK(TCLR) V1.00\n"), std::string::npos) << printed;
}

// A keymap unlike the factory one: the letter row Q..P a power key, the home
// row A..L not set.
model::Configuration preloaded_keymap() {
    model::Configuration config;
    model::reset_to_defaults(config, kVariant);
    for (int key = 16; key <= 25; ++key)
        model::write_slot(config, key, 0, {.kind = 8, .code = 76, .sequence = {}});
    for (int key = 30; key <= 38; ++key) model::write_slot(config, key, 0, {});
    return config;
}

TEST_F(DesktopTest, ReadAllShowsTheKeyboardAndWriteKeysStoresTheFactoryKeymap) {
    start_keyboard();
    const std::string preload = (work / "preload.pro").string();
    ASSERT_TRUE(profile::SaveProfile(preloaded_keymap(), kVariant, preload));
    const auto written = ctl({"write-keys", preload});
    ASSERT_EQ(written.exit_status, 0) << written.err;

    ASSERT_FALSE(start_program().empty()) << "no 93TK window appeared";
    const Geometry g = geometry(main_window);
    std::this_thread::sleep_for(1s);
    const QImage factory = screenshot(g, "readall_before.png");

    click(g, centre_of(skin::kMainReadAllId));
    ASSERT_TRUE(answer_message("message_readall_ok.png", "Return")) << "no OK!! after ReadAll";
    QImage read;
    EXPECT_TRUE(wait_for(
        [&] {
            read = screenshot(g, "readall_after.png");
            return differing_pixels(factory, read, kKeyboardArea) > 2000;
        },
        10000))
        << "the picture does not show the keyboard's keymap";
    // The power keys carry their red bars.
    EXPECT_GT(count_colour(read, qRgb(255, 0, 0)), count_colour(factory, qRgb(255, 0, 0)) + 100);

    click(g, centre_of(skin::kMainDefaultId));
    ASSERT_NO_FATAL_FAILURE(write_keys("message_writekeys_ok.png"));
    ASSERT_NO_FATAL_FAILURE(exit_program("message_save_on_exit.png"));

    // The keyboard keeps the factory keymap across a restart.
    model::Configuration held;
    ASSERT_NO_FATAL_FAILURE(read_back_keyboard(held));
    model::Configuration factory_keymap;
    model::reset_to_defaults(factory_keymap, kVariant);
    for (int key = 1; key <= model::kKeyCount; ++key) {
        for (int layer = 0; layer < model::kLayerCount; ++layer) {
            const auto expected = model::read_slot(factory_keymap, key, layer);
            const auto got = model::read_slot(held, key, layer);
            EXPECT_EQ(got.kind, expected.kind) << "key " << key << " layer " << layer;
            EXPECT_EQ(got.code, expected.code) << "key " << key << " layer " << layer;
        }
    }
}

TEST_F(DesktopTest, ReadCounterFillsTheReport) {
    start_keyboard({"--press", "20=7", "--press", "5=3"});
    ASSERT_FALSE(start_program().empty()) << "no 93TK window appeared";
    const Geometry g = geometry(main_window);
    std::this_thread::sleep_for(1s);
    const QImage unread = screenshot(g, "counter_before.png");
    click(g, centre_of(skin::kMainReadCounterId));
    EXPECT_TRUE(wait_for(
        [&] {
            return differing_pixels(unread, screenshot(g, "counter_after.png"), kReportArea) > 50;
        },
        20000))
        << "the report shows no highest and lowest key";
    EXPECT_EQ(windows_named(kModelTitle).size(), 1u) << "a message after ReadCounter";
}

TEST_F(DesktopTest, UnpluggingTheKeyboardEndsTheProgram) {
    start_keyboard();
    ASSERT_FALSE(start_program().empty()) << "no 93TK window appeared";
    keyboard->stop();
    ASSERT_TRUE(answer_message("message_unplugged.png", "Return", "^93TK$"))
        << "no message about the keyboard";
    EXPECT_EQ(program->wait(30s), 1);
}

}  // namespace
}  // namespace zd30::e2e
