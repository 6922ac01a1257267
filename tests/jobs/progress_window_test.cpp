// The progress window headless: its results, its bar, and that a cancelled
// read changes nothing.
#include "jobs/CZD30DialogProgress.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include <thread>

#include "fake_device_port.h"
#include "simulated_device.h"
#include "skin/element_array.h"
#include "skin/layouts/progress_layout.h"
#include "skin/scripted_window_services.h"
#include "tests/support/qt_application.h"

namespace zd30::jobs {
namespace {

using testing::FakeDevicePort;
using testing::sim_options;
using testing::SimulatedDevice;

// A solid 380 by 250 face of one colour. Because each face is solid, any pixel of the composed
// canvas shows which face it came from.
QImage face(const QColor& fill) {
    QImage image(380, 250, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

// The first two faces use kNormal and the third uses kChecked, the face the progress bar is drawn
// from.
const QColor kNormal(40, 40, 40);
const QColor kChecked(0, 160, 255);

// Built once and shared by every window in this file.
const model::KeyTables& tables() {
    static const model::KeyTables t = model::build_key_tables();
    return t;
}

class ProgressWindowTest : public ::testing::Test {
protected:
    // Every window in a test shares the fixture's context, fonts, services and configuration. A
    // window applies its reads to `config`, which is how the tests see what changed.
    ProgressWindowTest() {
        test_support::qt_application();
        model::reset_to_defaults(config, 3);
    }

    // A window for job `type` on the fake keyboard.
    std::unique_ptr<CZD30DialogProgress> window(JobRunner& runner, int type) {
        // Faces are passed in the order normal, normal, checked. The window gets the runner to
        // start its job on and the configuration to apply results to.
        auto w = std::make_unique<CZD30DialogProgress>(
            context, skin::SkinFaces{face(kNormal), face(kNormal), face(kChecked)}, runner, config);
        // Job types are plain ints here. As the case names further down show, 1 writes keys, 3
        // reads all, 4 writes the backlight, 5 reads counters and 6 reads the backlight.
        w->set_job_type(type);
        return w;
    }

    // The centre of the window's button `id` in design pixels.
    static QPoint centre_of(int32_t id) {
        for (const skin::SkinElement& e : skin::progress_elements()) {
            // A label may share an id with a button, so only non-label elements are taken. The
            // centre is the midpoint of the element's rect at scale 1.
            if (e.id == id && !e.label) {
                return {(e.rect.left + e.rect.right) / 2, (e.rect.top + e.rect.bottom) / 2};
            }
        }
        // A missing id fails the test but still returns a point, one outside the window, so the
        // caller can carry on.
        ADD_FAILURE() << "no button " << id;
        return {-1, -1};
    }

    // A released left click at design point (x, y) (scale 1).
    static void click(QWidget& w, int x, int y) {
        // Only a release is sent. The cancel tests rely on this being enough for the window to act
        // on a button.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(x, y), w.mapToGlobal(QPointF(x, y)),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&w, &release);
    }

    // These members are declared before `context`, which is built from them; members are
    // initialized in declaration order.
    std::string language = "en-US";
    float scale = 1.0f;
    skin::FontTable fonts;
    skin::ScriptedWindowServices services;
    skin::SkinContext context{language, scale, fonts, services};
    FakeDevicePort port;
    model::Configuration config;
};

TEST_F(ProgressWindowTest, EndsWithTheJobsResult) {
    struct Case {
        int type;
        const char* failing;
        int result;
    } cases[] = {
        {1, nullptr, skin::kDialogOk}, {3, nullptr, skin::kDialogOk},
        {4, nullptr, skin::kDialogOk}, {5, nullptr, skin::kDialogOk},
        {6, nullptr, skin::kDialogOk}, {1, "write", kProgressFailed},
        {3, "read", kProgressFailed},  {5, "counters", kProgressFailed},
        {2, nullptr, kProgressFailed},  // not a job type
    };
    // Each case gets its own fake and runner. Type 2 starts no job and ends with kProgressFailed,
    // the same as a failed exchange.
    for (const Case& c : cases) {
        FakeDevicePort device;
        if (c.failing) device.failing = {c.failing};
        JobRunner runner(device, tables(), JobPauses::none());
        auto w = window(runner, c.type);
        EXPECT_EQ(w->exec(), c.result) << "job " << c.type << (c.failing ? c.failing : "");
    }
}

TEST_F(ProgressWindowTest, ASuccessfulReadIsAppliedBeforeTheWindowCloses) {
    // After each window returns OK its read is already in config. The stored array gives a
    // multimedia key in slot_index(1, 0), and counts[2] of 7 gives press_counters[3] of 7 with
    // kCounterHighestKey at 3.
    port.stored[{0, 1}] = {0, 1, 110};
    port.counts[2] = 7;
    JobRunner runner(port, tables(), JobPauses::none());
    EXPECT_EQ(window(runner, 3)->exec(), skin::kDialogOk);
    EXPECT_EQ(config.kinds[model::slot_index(1, 0)], model::kKindMultimedia);
    EXPECT_EQ(window(runner, 5)->exec(), skin::kDialogOk);
    EXPECT_EQ(config.press_counters[3], 7);
    EXPECT_EQ(config.press_counters[model::kCounterHighestKey], 3);
}

TEST_F(ProgressWindowTest, CancelClosesAtOnceAndTheReadChangesNothing) {
    const model::Configuration before = config;
    // Both the cancel and the close button are tried, each against its own held fake and runner.
    for (const int32_t button_id : {skin::kProgressCancel, skin::kProgressClose}) {
        const QPoint button = centre_of(button_id);
        FakeDevicePort device;
        device.stored[{0, 1}] = {0, 1, 110};
        device.light[0] = 99;
        device.hold();
        JobRunner runner(device, tables(), JobPauses::none());
        auto w = window(runner, 3);
        // A zero-delay single shot fires once exec has started its event loop. The callback waits
        // until the job is blocked in the fake, then clicks, so the read is cancelled midway.
        QTimer::singleShot(0, w.get(), [&] {
            device.wait_until_held_call();
            click(*w, button.x(), button.y());
        });
        // The window closes with kDialogCancel while the job is still held, and it reports a
        // progress value of 0.
        EXPECT_EQ(w->exec(), skin::kDialogCancel);
        EXPECT_EQ(w->progress_value(), 0);

        // The job runs on to its end; its messages still reach the window.
        device.release();
        // Polls in 5 ms steps, up to 400 of them (about 2 s), until the job's last call,
        // "light-get", has been made.
        for (int i = 0; i < 400 && device.calls().back() != "light-get"; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_EQ(device.calls().back(), "light-get");
        // Let the job post its last messages, then deliver them.
        for (int i = 0; i < 10; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            QApplication::processEvents();
        }
        EXPECT_EQ(config.kinds, before.kinds);
        EXPECT_EQ(config.backlight, before.backlight);
    }
}

TEST_F(ProgressWindowTest, BarFollowsProgressFromTheCheckedFace) {
    struct Case {
        int type;
        WPARAM count;
        int value;
        int width;
    } cases[] = {
        {1, 407, 271, 325},  // last slot of a key job
        {3, 150, 100, 120},
        {4, 150, 200, 240},  // a single-step job
        {5, 75, 100, 120},
    };
    for (const Case& c : cases) {
        FakeDevicePort device;
        device.hold();  // the job stays running while the bar is checked
        JobRunner runner(device, tables(), JobPauses::none());
        auto w = window(runner, c.type);
        w->show();
        // A shown window starts its bar at 1 before any progress arrives.
        EXPECT_EQ(w->progress_value(), 1);
        // The progress message is posted straight to the window's handle, in place of a report
        // from the held job.
        PostMessage(w->hwnd(), WM_JOB_PROGRESS, c.count, 0);
        QApplication::processEvents();
        EXPECT_EQ(w->progress_value(), c.value) << c.type;
        EXPECT_EQ(w->bar_width(), c.width) << c.type;
        const QImage canvas = w->composed_canvas();
        // The bar starts at x 40 and includes rows 160 and 171, filled from the checked face. The
        // pixel just past its width and the pixel at row 149 above it stay normal.
        EXPECT_EQ(QColor(canvas.pixel(40, 160)), kChecked) << c.type;
        EXPECT_EQ(QColor(canvas.pixel(40 + c.width - 1, 171)), kChecked) << c.type;
        EXPECT_EQ(QColor(canvas.pixel(40 + c.width, 160)), kNormal) << c.type;
        EXPECT_EQ(QColor(canvas.pixel(40, 149)), kNormal) << c.type;
        // The window is closed before the fake is released, so the held job finishes after its
        // window is gone.
        w->close();
        device.release();
    }
}

// Every job against a simulated keyboard that goes away near the end of a
// write, sends malformed data or breaks its connection: the window always
// ends with the failure, never OK, and nothing read reaches the
// configuration.
TEST_F(ProgressWindowTest, AKeyboardThatFailsAJobNeverGivesOk) {
    // Counts of reports the simulated keyboard takes for a whole write. Unplugging after the count
    // minus n loses the last n of them, as the case names say.
    constexpr int kKeyWriteReports = 1 + 408 + 1;
    constexpr int kBacklightWriteReports = 6;
    // unplug_after(n) returns a changer that sim_options applies to the options of keyboard
    // variant 3.
    const auto unplug_after = [](long n) {
        return [n](sim::ServerOptions& o) { o.unplug_after = n; };
    };
    // The broken-connection cases set hang_up_after to 0. no_fault changes nothing, so the garbage
    // cases differ from a working keyboard only in their reply faults.
    const auto hang_up = [](sim::ServerOptions& o) { o.hang_up_after = 0; };
    const auto no_fault = [](sim::ServerOptions&) {};
    const sim::ReplyFaults garbage{.garbage = true, .endless = false};
    struct Case {
        const char* name;
        int type;
        sim::ServerOptions options;
        sim::ReplyFaults faults;
        int runs;
    };
    const Case cases[] = {
        {"write keys, last report lost",
         1,
         sim_options(3, unplug_after(kKeyWriteReports - 1)),
         {},
         3},
        {"write keys, 2 lost", 1, sim_options(3, unplug_after(kKeyWriteReports - 2)), {}, 3},
        {"write keys, 5 lost", 1, sim_options(3, unplug_after(kKeyWriteReports - 5)), {}, 3},
        {"write backlight, last lost",
         4,
         sim_options(3, unplug_after(kBacklightWriteReports - 1)),
         {},
         3},
        {"write backlight, 2 lost",
         4,
         sim_options(3, unplug_after(kBacklightWriteReports - 2)),
         {},
         3},
        {"read all, unplugged", 3, sim_options(3, unplug_after(1)), {}, 1},
        {"read counters, unplugged", 5, sim_options(3, unplug_after(1)), {}, 1},
        {"read backlight, unplugged", 6, sim_options(3, unplug_after(1)), {}, 1},
        {"read all, garbage", 3, sim_options(3, no_fault), garbage, 1},
        {"read counters, garbage", 5, sim_options(3, no_fault), garbage, 1},
        {"read backlight, garbage", 6, sim_options(3, no_fault), garbage, 1},
        {"write keys, broken connection", 1, sim_options(3, hang_up), {}, 1},
        {"read all, broken connection", 3, sim_options(3, hang_up), {}, 1},
        {"write backlight, broken connection", 4, sim_options(3, hang_up), {}, 1},
        {"read counters, broken connection", 5, sim_options(3, hang_up), {}, 1},
        {"read backlight, broken connection", 6, sim_options(3, hang_up), {}, 1},
    };
    const model::Configuration before = config;
    // Write cases run three times and read cases once. Each run builds a fresh simulated keyboard,
    // and after every run kinds, backlight and press counters must still equal `before`.
    for (const Case& c : cases) {
        for (int run = 0; run < c.runs; ++run) {
            SCOPED_TRACE(std::string(c.name) + ", run " + std::to_string(run));
            SimulatedDevice device(c.options, c.faults);
            EXPECT_EQ(window(device.runner, c.type)->exec(), kProgressFailed);
            EXPECT_EQ(config.kinds, before.kinds);
            EXPECT_EQ(config.backlight, before.backlight);
            EXPECT_EQ(config.press_counters, before.press_counters);
        }
    }
}

// A job started while a cancelled one still drains a slow keyboard says that
// it waits for the keyboard, in both languages and within its labels, and
// shows the usual title and warning again once its own exchange begins.
TEST_F(ProgressWindowTest, AJobBehindACancelledOneSaysItWaitsForTheKeyboard) {
    // Replies come 150 ms apart, so the counters job is still busy after its window is cancelled
    // and the runner is not idle when the next window opens.
    SimulatedDevice device(sim_options(3, [](sim::ServerOptions& o) { o.slow_ms = 150; }));
    const QPoint cancel = centre_of(skin::kProgressCancel);
    auto cancelled = window(device.runner, 5);  // six slow replies: about a second
    // The click comes as soon as exec starts, long before the slow job ends.
    QTimer::singleShot(0, cancelled.get(), [&] { click(*cancelled, cancel.x(), cancel.y()); });
    ASSERT_EQ(cancelled->exec(), skin::kDialogCancel);
    ASSERT_FALSE(device.runner.idle());

    auto next = window(device.runner, 6);
    next->show();
    // The read-backlight window is queued behind the cancelled job and reports that it is waiting.
    ASSERT_TRUE(next->waiting());
    const auto label = [&](int32_t id) {
        // Looks the element up by id in the window's current elements on each call, so the second
        // round of checks sees the captions as they are then.
        return next->elements()[static_cast<std::size_t>(skin::find_element(next->elements(), id))];
    };
    const struct {
        int32_t id;
        model::LocalText waiting;
        std::wstring own;
    } labels[] = {
        {skin::kProgressTitle, kTextWaitingForKeyboard, L"Progress"},
        {skin::kProgressWarning, kTextKeyboardFinishingCancelledJob,
         L"Keep the keyboard connected!"},
    };
    // For each label, both the Chinese and the English waiting text must be its caption in that
    // language and must fit the label's width, measured in the label's own font size.
    for (const auto& l : labels) {
        skin::SkinElement e = label(l.id);
        const QFontMetrics metrics(fonts.font(e.font_size));
        for (const auto& [lang, text] :
             {std::pair{"zh-CN", l.waiting.chinese}, std::pair{"en-US", l.waiting.english}}) {
            EXPECT_EQ(skin::caption_of(e, lang), text) << lang;
            EXPECT_LE(metrics.horizontalAdvance(QString::fromStdWString(text)),
                      e.rect.right - e.rect.left)
                << lang << " does not fit";
        }
    }
    // Once the cancelled job ends and this job's own exchange begins, the window stops waiting and
    // its labels return to the usual English title and warning.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !next->waiting(); }, 10000));
    for (const auto& l : labels) {
        skin::SkinElement e = label(l.id);
        EXPECT_EQ(skin::caption_of(e, "en-US"), l.own);
    }
    // After its job succeeds, the window closes itself with result kDialogOk.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !next->isVisible(); }, 10000));
    EXPECT_EQ(next->result(), skin::kDialogOk);
}

}  // namespace
}  // namespace zd30::jobs
