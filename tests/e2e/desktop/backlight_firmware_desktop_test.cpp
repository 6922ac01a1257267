// The backlight settings and firmware update windows opened from the main
// window under Xvfb: colours stored on the keyboard appear on the key frames
// after Read, and Default with Write leaves the keyboard dark; a firmware
// file chosen in the file dialog reaches the simulator whole, and a file with
// a bad checksum sends nothing and names its bad line.

#include <chrono>
#include <fstream>
#include <thread>

#include "model/configuration.h"
#include "profile/profile_file.h"
#include "skin/layouts/backlight_layout.h"
#include "skin/layouts/firmware_update_layout.h"
#include "skin/layouts/main_window_layout.h"
#include "tests/e2e/desktop/desktop_fixture.h"

namespace zd30::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A colour of its own for each key, none of them black or a colour the
// pictures draw in a stand-in.
model::BacklightColour colour_of_key(int key) {
    return {.red = 3 * key, .green = 255 - 3 * key, .blue = 50 + 2 * key};
}

// A point inside the left bar of key `key`'s frame, window pixels at 1x.
QPoint left_frame_bar(int key) {
    const skin::SkinRect r = skin::backlight_key_rect(key);
    return {r.left - 1, (r.top + r.bottom) / 2};
}

class BacklightFirmwareDesktopTest : public DesktopTest {
protected:
    // Clicks element `id` of the main window and waits for the window it opens.
    std::string open_from_main_window(int id) {
        const auto known = visible_windows();
        click(geometry(main_window), centre_of(id));
        return wait_for_new_window(known);
    }

    // Clicks Open in the firmware window, types `file` into the file
    // dialog and accepts it.
    void choose_firmware_file(const std::string& firmware, const std::string& file,
                              const std::string& shot) {
        const auto known = visible_windows();
        click(geometry(firmware), centre_of(skin::firmware_update_elements(), skin::kFirmwareOpen));
        const std::string dialog = wait_for_new_window(known);
        ASSERT_FALSE(dialog.empty()) << "no file dialog";
        screenshot(geometry(dialog), shot);
        type_into(dialog, file, "Return");
        ASSERT_TRUE(wait_until_gone(dialog)) << "the file dialog stayed open";
    }

    // Clicks Update and waits for the message that answers it; captures it
    // as `shot` and returns it (empty when none appeared).
    std::string update(const std::string& firmware, const std::string& shot) {
        const auto known = visible_windows();
        click(geometry(firmware),
              centre_of(skin::firmware_update_elements(), skin::kFirmwareUpdate));
        const std::string box = wait_for_new_window(known);
        EXPECT_FALSE(box.empty()) << "no message after Update";
        if (!box.empty()) screenshot(geometry(box), shot);
        return box;
    }

    // The text of a message box with an icon: selected with the mouse from
    // the left half of its first letter to below its last line, and read
    // back from the primary selection.
    std::string text_of(const std::string& box) {
        const Geometry g = geometry(box);
        const auto x = [&](int value) { return std::to_string(g.x + value); };
        const auto y = [&](int value) { return std::to_string(g.y + value); };
        xdotool({"mousemove", x(kTextBesideIcon.x()), y(kTextBesideIcon.y()), "mousedown", "1",
                 "sleep", "0.2", "mousemove", x(g.width / 2), y(g.height / 2), "sleep", "0.2",
                 "mousemove", x(g.width - kTextEndInset.x()), y(kTextEndInset.y()), "sleep", "0.2",
                 "mouseup", "1"});
        std::this_thread::sleep_for(300ms);
        const auto copied = test_support::run_command(
            "/usr/bin/xclip", {"-o", "-selection", "primary", "-t", "UTF8_STRING"}, x_env(), 10s);
        return copied.out + copied.err;
    }

    // Answers a message box with its default button.
    void answer(const std::string& box) {
        xdotool({"windowfocus", "--sync", box});
        xdotool({"key", "--clearmodifiers", "Return"});
        EXPECT_TRUE(wait_until_gone(box)) << "the message stayed open";
    }

    // Where the text of a message box with an icon starts, and how far from
    // the right edge and the top a selection of all of it ends.
    static constexpr QPoint kTextBesideIcon{63, 16};
    static constexpr QPoint kTextEndInset{12, 44};

    void write_text(const fs::path& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }
};

TEST_F(BacklightFirmwareDesktopTest, ReadShowsTheKeyboardsColoursAndDefaultWriteMakesItDark) {
    start_keyboard();
    model::Configuration coloured;
    model::reset_to_defaults(coloured, kVariant);
    for (int key = 1; key <= model::kKeyCount; ++key)
        coloured.backlight.write_entry(key, colour_of_key(key));
    const std::string preload = (work / "colours.pro").string();
    ASSERT_TRUE(profile::SaveProfile(coloured, kVariant, preload));
    const auto written = ctl({"write-backlight", preload});
    ASSERT_EQ(written.exit_status, 0) << written.err;

    ASSERT_FALSE(start_program().empty()) << "no 93TK window appeared";
    std::this_thread::sleep_for(1s);  // let the first paint reach the server
    // In Chinese the frames stay black until Read; Cancel closes the window.
    const skin::ElementArray elements = skin::backlight_settings_elements();
    std::string window = open_from_main_window(skin::kMainBacklightId);
    ASSERT_FALSE(window.empty()) << "no backlight window";
    Geometry place = geometry(window);
    const QImage unread = screenshot(place, "backlight_zh-CN.png");
    EXPECT_EQ(QColor(unread.pixel(left_frame_bar(16))), QColor(Qt::black))
        << "a key frame is coloured before Read";
    click(place, centre_of(elements, skin::kBacklightCancel));
    ASSERT_TRUE(wait_until_gone(window)) << "Cancel left the window open";

    // In English Read shows every key's colour on its frame.
    click(geometry(main_window), centre_of(skin::kMainLanguageId));
    std::this_thread::sleep_for(1s);
    window = open_from_main_window(skin::kMainBacklightId);
    ASSERT_FALSE(window.empty()) << "no backlight window";
    place = geometry(window);
    screenshot(place, "backlight_en-US.png");
    click(place, centre_of(elements, skin::kBacklightRead));
    ASSERT_TRUE(answer_message("message_backlight_read_ok.png", "Return")) << "no OK! after Read";
    QImage read;
    const auto frames_match = [&] {
        read = screenshot(place, "backlight_read_en-US.png");
        for (int key = 1; key <= model::kKeyCount; ++key) {
            const model::BacklightColour c = colour_of_key(key);
            if ((read.pixel(left_frame_bar(key)) | 0xFF000000) != qRgb(c.red, c.green, c.blue))
                return false;
        }
        return true;
    };
    EXPECT_TRUE(wait_for(frames_match, 10000));
    for (int key = 1; key <= model::kKeyCount; ++key) {
        const model::BacklightColour c = colour_of_key(key);
        EXPECT_EQ(QColor(read.pixel(left_frame_bar(key))), QColor(c.red, c.green, c.blue))
            << "frame of key " << key;
    }

    click(place, centre_of(elements, skin::kBacklightDefault));
    std::this_thread::sleep_for(500ms);
    click(place, centre_of(elements, skin::kBacklightWrite));
    ASSERT_TRUE(answer_message("message_backlight_write_ok.png", "Return")) << "no OK! after Write";
    EXPECT_TRUE(wait_until_gone(window)) << "Write left the window open";
    ASSERT_NO_FATAL_FAILURE(exit_program("message_save_on_exit_windows.png"));

    model::Configuration held;
    ASSERT_NO_FATAL_FAILURE(read_back_keyboard(held));
    for (int key = 1; key <= model::kKeyCount; ++key) {
        model::BacklightColour c;
        ASSERT_TRUE(held.backlight.read_entry(key, c));
        EXPECT_EQ(c, model::BacklightColour{}) << "key " << key << " stays lit";
    }
}

TEST_F(BacklightFirmwareDesktopTest, FirmwareFromTheFileDialogReachesTheKeyboardWholeOrNotAtAll) {
    ASSERT_TRUE(fs::exists("/usr/bin/xclip")) << "xclip is missing: run scripts/deps";
    const std::string good_records =
        ":0400000001020304F2\r\n:0400040005060708DE\r\n:00000001FF\r\n";
    const std::string bad_records = ":0400000001020304F2\r\n:0400040005060708DF\r\n:00000001FF\r\n";
    const fs::path good = work / "93TK(TCLR)_1.0.bin";
    const fs::path bad = work / "93TK(TCLR)_1.1.bin";
    write_text(good, good_records);
    write_text(bad, bad_records);

    start_keyboard();
    ASSERT_FALSE(start_program().empty()) << "no 93TK window appeared";
    std::this_thread::sleep_for(1s);

    // In Chinese: the matching file is streamed.
    std::string firmware = open_from_main_window(skin::kMainFirmwareId);
    ASSERT_FALSE(firmware.empty()) << "no firmware window";
    screenshot(geometry(firmware), "firmware_zh-CN.png");
    choose_firmware_file(firmware, good.string(), "file_dialog_zh-CN.png");
    screenshot(geometry(firmware), "firmware_chosen_zh-CN.png");
    const std::string downloaded = update(firmware, "message_firmware_downloaded_zh-CN.png");
    ASSERT_FALSE(downloaded.empty());
    answer(downloaded);
    click(geometry(firmware), centre_of(skin::firmware_update_elements(), skin::kFirmwareClose));
    ASSERT_TRUE(wait_until_gone(firmware)) << "the firmware window stayed open";

    // In English: the file with one bad checksum is refused by line.
    click(geometry(main_window), centre_of(skin::kMainLanguageId));
    std::this_thread::sleep_for(1s);
    firmware = open_from_main_window(skin::kMainFirmwareId);
    ASSERT_FALSE(firmware.empty()) << "no firmware window";
    screenshot(geometry(firmware), "firmware_en-US.png");
    choose_firmware_file(firmware, bad.string(), "file_dialog_en-US.png");
    const std::string refusal_box = update(firmware, "message_firmware_bad_line_en-US.png");
    ASSERT_FALSE(refusal_box.empty());
    const std::string refusal = text_of(refusal_box);
    answer(refusal_box);
    EXPECT_NE(refusal.find("Line 2 of the firmware file is wrong"), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("Nothing was sent"), std::string::npos) << refusal;
    click(geometry(firmware), centre_of(skin::firmware_update_elements(), skin::kFirmwareClose));
    ASSERT_TRUE(wait_until_gone(firmware)) << "the firmware window stayed open";
    ASSERT_NO_FATAL_FAILURE(exit_program("message_save_on_exit_windows.png"));

    const std::string summary = stop_keyboard();
    EXPECT_NE(summary.find("firmware: 3 records, 8 bytes, 0 bad records"), std::string::npos)
        << summary;
}

}  // namespace
}  // namespace zd30::e2e
