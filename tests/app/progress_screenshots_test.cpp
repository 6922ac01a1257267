// The progress window with the real faces, in both languages and at scales
// 1 and 2, while it waits for a cancelled job to finish with the keyboard,
// written as PNG files into the build tree for a person to look at.
#include <gtest/gtest.h>

#include <QDir>
#include <QTest>
#include <chrono>
#include <memory>

#include "app/face_loader.h"
#include "app/resource_library.h"
#include "hwi/CZD30HWI.h"
#include "hwi/hid_socket_dir.h"
#include "jobs/CZD30DialogProgress.h"
#include "jobs/hwi_device_port.h"
#include "model/key_tables.h"
#include "skin/layouts/window_faces.h"
#include "skin/scripted_window_services.h"
#include "tests/app/simulated_keyboard.h"
#include "tests/support/qt_application.h"

namespace zd30::app {
namespace {

using namespace std::chrono_literals;

TEST(ProgressScreenshots, WaitingForACancelledJobInBothLanguages) {
    test_support::qt_application();
    std::string error;
    const auto library = ResourceLibrary::open(ZD30_TEST_RES_PATH, error);
    ASSERT_TRUE(library) << error;
    AppFaces faces;
    ASSERT_TRUE(faces.load(*library, 4, 1, error)) << error;

    SimulatedKeyboard keyboard(4);
    CZD30HWI device(std::make_shared<SocketDirBackend>(keyboard.dir()));
    ASSERT_TRUE(device.__createDev());
    const model::KeyTables tables = model::build_key_tables();
    jobs::HwiDevicePort port(device);
    // The first job, whose window was cancelled, holds the keyboard for a
    // while between its two reads.
    jobs::JobRunner runner(port, tables, jobs::JobPauses{0ms, 3000ms, 0ms});
    model::Configuration config;
    model::reset_to_defaults(config, 4);
    runner.start(jobs::JobType::kReadAll, config, nullptr);

    skin::FontTable fonts;
    skin::ScriptedWindowServices services;
    QDir().mkpath(ZD30_SCREENSHOT_DIR);
    // The windows keep references to their language and scale.
    std::string languages[] = {"zh-CN", "zh-CN", "en-US", "en-US"};
    float scales[] = {1.0f, 2.0f, 1.0f, 2.0f};
    std::vector<std::unique_ptr<jobs::CZD30DialogProgress>> windows;
    for (std::size_t i = 0; i < std::size(scales); ++i) {
        const skin::SkinContext context{languages[i], scales[i], fonts, services};
        auto window = std::make_unique<jobs::CZD30DialogProgress>(
            context, faces.window(skin::SkinWindow::kProgress), runner, config);
        window->set_job_type(static_cast<int>(jobs::JobType::kReadBacklight));
        window->show();
        ASSERT_TRUE(window->waiting());
        const std::string name = "progress_waiting_" + languages[i] + "_" +
                                 std::to_string(static_cast<int>(scales[i])) + "x.png";
        EXPECT_TRUE(window->rendered_image().save(QString(ZD30_SCREENSHOT_DIR "/") +
                                                  QString::fromStdString(name)))
            << name;
        windows.push_back(std::move(window));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return runner.idle(); }, 20000));
    QTest::qWait(50);  // the posted messages arrive
    for (const auto& window : windows) EXPECT_FALSE(window->waiting());
}

}  // namespace
}  // namespace zd30::app
