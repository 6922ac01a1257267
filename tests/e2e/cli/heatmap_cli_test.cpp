// 93TKCTL counters --heatmap against 93TKSIM: the press counts come out as a
// PNG picture of the keyboard, drawn without a display, and a file that
// cannot be written is named with the reason, leaving nothing behind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <thread>

#include "skin/heat_map_picture.h"
#include "skin/heat_scale.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

namespace zd30::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test_support::ChildProcess;
using test_support::read_file;
using test_support::RunResult;

const std::string kBin = ZD30_BIN_DIR;
const std::string kCtl = kBin + "/93TKCTL";
const std::string kSim = kBin + "/93TKSIM";
// Key 62 is the only key to get the hottest colour: it has the highest count, and the first test
// expects no other key to show the top stop.
constexpr int kMostPressed = 62;  // Space
// These flags go to the simulator as "--press key=count" pairs: key 62 gets 3000, key 19 gets 1500
// and key 1 gets 40. Key 2 gets nothing, so it stays at zero.
const std::vector<std::string> kPresses{"--press", "62=3000", "--press",
                                        "19=1500", "--press", "1=40"};

// qRgb sets alpha to 255, so a pixel matches only if it is opaque and has exactly these channels.
QRgb rgb_of(skin::HeatColour c) { return qRgb(c.red, c.green, c.blue); }

class HeatmapCli : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directory(sockets_); }

    // Starts the simulator as variant 4 with the preset counts. It then polls the socket folder
    // every 20 ms, for up to 10 s, until a ".path" file mentions "mi_01". If that never happens,
    // the test fails.
    void start_sim() {
        std::vector<std::string> args{"--dir", sockets_, "--variant", "4"};
        args.insert(args.end(), kPresses.begin(), kPresses.end());
        sim_ = std::make_unique<ChildProcess>(kSim, args);
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (std::chrono::steady_clock::now() < deadline) {
            // The folder is listed again on each pass, because the ".path" file only appears once
            // the simulator has written it.
            for (const auto& entry : fs::directory_iterator(sockets_)) {
                if (entry.path().extension() == ".path" &&
                    read_file(entry.path()).find("mi_01") != std::string::npos)
                    return;
            }
            std::this_thread::sleep_for(20ms);
        }
        FAIL() << "the simulator did not start";
    }

    // 93TKCTL with a Qt platform that cannot start here (no X display):
    // the picture must not need one.
    RunResult ctl(const std::vector<std::string>& args) {
        // The empty DISPLAY and the xcb platform are passed as extra environment. Each run may
        // take up to 60 s.
        return test_support::run_command(
            kCtl, args, {"ZD30_HID_DIR=" + sockets_, "QT_QPA_PLATFORM=xcb", "DISPLAY="}, 60s);
    }

    std::string file(const std::string& name) const { return scratch_.file(name); }

    // The names are sorted, so before and after lists compare equal whatever order the folder
    // yields them in.
    std::vector<std::string> files_in(const std::string& dir) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // How many pixels of key `key`'s box in `picture` have `colour`.
    static int key_pixels(const QImage& picture, int key, QRgb colour) {
        const QRect box = skin::heat_map_picture_key_box(key);
        const int ratio = skin::kHeatPicturePixelRatio;
        int n = 0;
        // The key box is in logical units and is scaled by the pixel ratio. QRect's bottom and
        // right are inclusive, hence the +1. For example, top 10 and height 4 give bottom 13; with
        // ratio 2, y runs over 20..27, which is 8 rows.
        for (int y = box.top() * ratio; y < (box.bottom() + 1) * ratio; ++y) {
            for (int x = box.left() * ratio; x < (box.right() + 1) * ratio; ++x)
                n += picture.pixel(x, y) == colour;
        }
        return n;
    }

    // scratch_ must be declared before sockets_, because the initializer of sockets_ calls file(),
    // which reads scratch_.
    test_support::TempDir scratch_{"heatmap-cli"};
    std::string sockets_ = file("hid");
    // This is null until start_sim runs. The no-keyboard case resets it before calling 93TKCTL.
    std::unique_ptr<ChildProcess> sim_;
};

TEST_F(HeatmapCli, CountersComeOutAsAPictureOfTheKeyboard) {
    start_sim();
    // Written anew, and over an older picture, beside the table or the CSV.
    std::ofstream(file("old.png")) << "not a picture";
    const struct {
        std::vector<std::string> args;
        std::string output;
        std::string out_start;
    } runs[] = {
        {{"counters", "--csv", "--heatmap"}, "new.png", "key,caption,count,most,least\n"},
        {{"counters", "--heatmap"}, "old.png", "key  caption"},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.output);
        std::vector<std::string> args = run.args;
        // The picture path is appended last, as the value of --heatmap.
        args.push_back(file(run.output));
        const RunResult result = ctl(args);
        ASSERT_EQ(result.exit_status, 0) << result.err;
        EXPECT_EQ(result.err, "");
        EXPECT_TRUE(result.out.starts_with(run.out_start)) << result.out;

        QImage picture;
        // Loading with the PNG format forced fails on the leftover text, so a successful load
        // proves the file was rewritten.
        ASSERT_TRUE(picture.load(QString::fromStdString(file(run.output)), "PNG"));
        EXPECT_EQ(picture.size(), skin::heat_map_picture_size());
        // The last heat stop is the hottest colour.
        const QRgb top = rgb_of(skin::kHeatStops.back());
        const QRect most = skin::heat_map_picture_key_box(kMostPressed);
        // More than half of key 62's scaled pixels must be the top colour. For example, a 10×6 box
        // at ratio 2 has 240 pixels, so more than 120 would be needed.
        EXPECT_GT(key_pixels(picture, kMostPressed, top), most.width() * most.height() *
                                                              skin::kHeatPicturePixelRatio *
                                                              skin::kHeatPicturePixelRatio / 2);
        // Every other key, including key 19 at half the top count, must have no pixel in the top
        // colour.
        for (int key = 1; key <= 68; ++key) {
            if (key != kMostPressed) {
                EXPECT_EQ(key_pixels(picture, key, top), 0) << "key " << key;
            }
        }
        // Key 2 was never pressed, so it must show some pixels in the first stop colour.
        EXPECT_GT(key_pixels(picture, 2, rgb_of(skin::kHeatStops[0])), 0) << "a key at zero";
    }
    // Only the socket folder and the two pictures remain, so no temporary file was left behind.
    EXPECT_EQ(files_in(scratch_.path()), (std::vector<std::string>{"hid", "new.png", "old.png"}));
}

TEST_F(HeatmapCli, AFileThatCannotBeWrittenIsNamedAndNothingIsLeft) {
    // "plain" is a regular file, so a path under it fails with "Not a directory".
    std::ofstream(file("plain")) << "a file, not a folder";
    fs::create_directory(file("folder"));
    const struct {
        const char* name;
        bool keyboard;
        std::string path;
        std::string reason;
    } cases[] = {
        {"missing folder", true, file("missing/h.png"), "No such file or directory"},
        {"a folder", true, file("folder"), "Is a directory"},
        {"under a file", true, file("plain/h.png"), "Not a directory"},
        {"a full device", true, "/dev/full", "No space left on device"},
        {"no keyboard", false, file("h.png"), "no keyboard found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The simulator is started only when a case first needs a keyboard. The no-keyboard case
        // comes last, so resetting there leaves the earlier cases untouched.
        if (c.keyboard && !sim_) start_sim();
        if (!c.keyboard) sim_.reset();
        const std::vector<std::string> before = files_in(scratch_.path());
        const RunResult result = ctl({"counters", "--heatmap", c.path});
        EXPECT_EQ(result.exit_status, 1);
        // The error must be exactly one line.
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        EXPECT_NE(result.err.find(c.reason), std::string::npos) << result.err;
        if (c.keyboard) {
            // The path is expected in the message only when a keyboard is present; with no
            // keyboard, the error is "no keyboard found".
            EXPECT_NE(result.err.find(c.path), std::string::npos) << result.err;
        }
        // Neither the scratch folder nor "folder" may gain an entry, even when the target itself
        // is a folder.
        EXPECT_EQ(files_in(scratch_.path()), before);
        EXPECT_EQ(files_in(file("folder")), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace zd30::e2e
