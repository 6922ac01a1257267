// The windows whose captions did not fit (the main window's legend, the key
// settings window's page tabs, and its Macro page with the longest
// captions) with the real faces in both languages, at
// the scale of the screen the test runs on (registered again on 1440 and
// 2160 pixel high screens), written as PNG files into the build tree for a
// person to look at.

#include <gtest/gtest.h>

#include <QDir>
#include <QTest>
#include <cmath>

#include "app/czd30_app.h"
#include "hwi/hid_socket_dir.h"
#include "keyeditor/CZD30DialogKeyMapSettings.h"
#include "skin/element_array.h"
#include "skin/layouts/key_settings_layout.h"
#include "skin/layouts/main_window_layout.h"
#include "skin/scripted_window_services.h"
#include "skin/skinned_dialog.h"
#include "tests/app/simulated_keyboard.h"
#include "tests/support/qt_application.h"

namespace zd30::app {
namespace {

// "1x", "1.33x", "2x".
QString scale_name(float scale) {
    return QString::number(std::round(scale * 100.0f) / 100.0f, 'g', 3) + "x";
}

void save(skin::SkinnedDialog& window, const char* name, const std::string& language) {
    const QString file =
        QString(ZD30_SCREENSHOT_DIR "/captions_%1_%2_%3.png")
            .arg(name, QString::fromStdString(language), scale_name(window.scale()));
    EXPECT_TRUE(window.rendered_image().save(file)) << file.toStdString();
}

void click(skin::SkinnedDialog& window, int id) {
    const skin::SkinRect& r =
        window.elements()[static_cast<std::size_t>(skin::find_element(window.elements(), id))].rect;
    QTest::mouseClick(&window, Qt::LeftButton, {},
                      QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
}

TEST(CaptionScreenshots, MainWindowAndKeySettingsInBothLanguages) {
    test_support::qt_application();
    QDir().mkpath(ZD30_SCREENSHOT_DIR);
    for (const std::string language : {"zh-CN", "en-US"}) {
        SimulatedKeyboard keyboard(4);
        ProgramState state(std::make_shared<SocketDirBackend>(keyboard.dir()));
        skin::ScriptedWindowServices services;
        StartupOptions options;
        options.scan = [] { return 4; };
        options.resource_path = ZD30_TEST_RES_PATH;
        options.language = language;
        int key_settings_shown = 0;
        services.on_run_modal = [&](QDialog& window) {
            // The key settings window; the main window ends at once.
            if (auto* settings = dynamic_cast<keyeditor::CZD30DialogKeyMapSettings*>(&window)) {
                save(*settings, "key_settings", language);
                // The Macro page has the longest captions; a click is taken
                // once no double click can follow.
                click(*settings, skin::kKeySettingsTabs.at(1));
                EXPECT_TRUE(QTest::qWaitFor([&] { return !settings->click_pending(); }));
                save(*settings, "key_settings_macro", language);
                ++key_settings_shown;
            }
            return skin::kDialogCancel;
        };
        options.on_main_window = [&](CZD30Dlg& window) {
            save(window, "main", language);
            click(window, window.elements()[skin::kMainFirstKeySlot].id);
        };
        CZD30App application(state, services, options);
        testing::internal::CaptureStdout();
        EXPECT_EQ(application.run(), kExitNormal);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(key_settings_shown, 1) << language;
    }
}

}  // namespace
}  // namespace zd30::app
