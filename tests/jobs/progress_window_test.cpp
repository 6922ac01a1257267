// The progress window headless: its results, its bar, and that a cancelled
// read changes nothing.
#include "jobs/CZD30DialogProgress.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QMouseEvent>
#include <QTimer>

#include <thread>

#include "fake_device_port.h"
#include "skin/layouts/progress_layout.h"
#include "skin/scripted_window_services.h"
#include "tests/support/qt_application.h"

namespace zd30::jobs {
namespace {

using testing::FakeDevicePort;

QImage face(const QColor& fill) {
    QImage image(380, 250, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

const QColor kNormal(40, 40, 40);
const QColor kChecked(0, 160, 255);

const model::KeyTables& tables() {
    static const model::KeyTables t = model::build_key_tables();
    return t;
}

class ProgressWindowTest : public ::testing::Test {
protected:
    ProgressWindowTest() {
        test_support::qt_application();
        model::reset_to_defaults(config, 3);
    }

    // A window for job `type` on the fake keyboard.
    std::unique_ptr<CZD30DialogProgress> window(JobRunner& runner, int type) {
        auto w = std::make_unique<CZD30DialogProgress>(
            context, skin::SkinFaces{face(kNormal), face(kNormal), face(kChecked)}, runner, config);
        w->set_job_type(type);
        return w;
    }

    // The centre of the window's button `id` in design pixels.
    static QPoint centre_of(int32_t id) {
        for (const skin::SkinElement& e : skin::progress_elements()) {
            if (e.id == id && !e.label) {
                return {(e.rect.left + e.rect.right) / 2, (e.rect.top + e.rect.bottom) / 2};
            }
        }
        ADD_FAILURE() << "no button " << id;
        return {-1, -1};
    }

    // A released left click at design point (x, y) (scale 1).
    static void click(QWidget& w, int x, int y) {
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(x, y), w.mapToGlobal(QPointF(x, y)),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&w, &release);
    }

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
    for (const Case& c : cases) {
        FakeDevicePort device;
        if (c.failing) device.failing = {c.failing};
        JobRunner runner(device, tables(), JobPauses::none());
        auto w = window(runner, c.type);
        EXPECT_EQ(w->exec(), c.result) << "job " << c.type << (c.failing ? c.failing : "");
    }
}

TEST_F(ProgressWindowTest, ASuccessfulReadIsAppliedBeforeTheWindowCloses) {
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
    for (const int32_t button_id : {skin::kProgressCancel, skin::kProgressClose}) {
        const QPoint button = centre_of(button_id);
        FakeDevicePort device;
        device.stored[{0, 1}] = {0, 1, 110};
        device.light[0] = 99;
        device.hold();
        JobRunner runner(device, tables(), JobPauses::none());
        auto w = window(runner, 3);
        QTimer::singleShot(0, w.get(), [&] {
            device.wait_until_held_call();
            click(*w, button.x(), button.y());
        });
        EXPECT_EQ(w->exec(), skin::kDialogCancel);
        EXPECT_EQ(w->progress_value(), 0);

        // The job runs on to its end; its messages still reach the window.
        device.release();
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
        EXPECT_EQ(w->progress_value(), 1);
        PostMessage(w->hwnd(), WM_JOB_PROGRESS, c.count, 0);
        QApplication::processEvents();
        EXPECT_EQ(w->progress_value(), c.value) << c.type;
        EXPECT_EQ(w->bar_width(), c.width) << c.type;
        const QImage canvas = w->composed_canvas();
        EXPECT_EQ(QColor(canvas.pixel(40, 160)), kChecked) << c.type;
        EXPECT_EQ(QColor(canvas.pixel(40 + c.width - 1, 171)), kChecked) << c.type;
        EXPECT_EQ(QColor(canvas.pixel(40 + c.width, 160)), kNormal) << c.type;
        EXPECT_EQ(QColor(canvas.pixel(40, 149)), kNormal) << c.type;
        w->close();
        device.release();
    }
}

}  // namespace
}  // namespace zd30::jobs
