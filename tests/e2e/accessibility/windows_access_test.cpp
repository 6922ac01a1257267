// The seven skinned windows as a screen reader and a keyboard user meet them,
// in process: the main window on a simulated keyboard opens every other
// window through its own commands, pressed through the accessible action,
// and each window is checked from one table as it runs: roles, names in both
// languages, states, where the focus starts and where keys move it. Each is
// also written as a PNG with its focus ring, in both languages, at 1x and
// 2x (the main window's scale follows the screen: its test runs again on a
// 3840 x 2160 screen).

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <map>

#include "app/face_loader.h"
#include "app/main_window.h"
#include "app/window_openers.h"
#include "hwi/hid_socket_dir.h"
#include "model/key_tables.h"
#include "skin/element_array.h"
#include "skin/layouts/backlight_layout.h"
#include "skin/layouts/firmware_update_layout.h"
#include "skin/layouts/key_settings_layout.h"
#include "skin/layouts/main_window_layout.h"
#include "skin/layouts/progress_layout.h"
#include "skin/layouts/virtual_keyboard_layout.h"
#include "skin/scripted_window_services.h"
#include "tests/app/simulated_keyboard.h"
#include "tests/support/qt_application.h"

namespace zd30::e2e {
namespace {

using skin::SkinnedDialog;
constexpr auto kButton = QAccessible::PushButton;
constexpr auto kRadio = QAccessible::RadioButton;
constexpr auto kTab = QAccessible::PageTab;
constexpr auto kText = QAccessible::StaticText;

// An element a screen reader must find: its id (a label's id for a label),
// role and names.
struct Expected {
    int id;
    bool label;
    QAccessible::Role role;
    QString chinese;
    QString english;
};

// A real control of the window (a text box, a scroll bar) or the bar it
// draws: role and names.
struct ExpectedControl {
    QAccessible::Role role;
    QString chinese;
    QString english;
};

// A key pressed and the element id focused after it.
struct KeyStep {
    Qt::Key key;
    int focused;
};

struct WindowCase {
    QAccessible::Role role;  // of the window
    QString chinese_title;
    QString english_title;
    std::vector<Expected> children;
    std::vector<ExpectedControl> controls;
    int first_focus;
    std::vector<KeyStep> keys;
};

const int kQ = model::kKeyElementBase + 17;  // key index 17, "Q"
// The Shift keys: key indices 45 and 56, KeyCodes 55 and 66.
const int kLeftShift = model::kKeyElementBase + 45;
const int kRightShift = model::kKeyElementBase + 56;
const int kVirtualLeftShift = skin::kVirtualKeyboardKeys.at(54);
const int kVirtualRightShift = skin::kVirtualKeyboardKeys.at(65);
constexpr auto kEdit = QAccessible::EditableText;

// clang-format off
const std::map<std::string, WindowCase> kWindows{
    {"zd30::app::CZD30Dlg",
     {QAccessible::Dialog, "93TK(TCLR)", "93TK(TCLR)",
      {{skin::kMainSaveId, false, kButton, "保存配置", "Save"},
       {skin::kMainWriteKeysId, false, kButton, "写入按键", "WriteKeys"},
       {skin::kMainLanguageId, false, kButton, "English", "简体中文"},
       {skin::kMainExitId, false, kButton, "退出", "Exit"},
       {skin::kMainHelpId, false, kButton, "帮助", "Help"},
       {skin::kMainNoFnId, false, kRadio, "无FN层", "NoneFN"},
       {skin::kMainProgram2LabelId, true, kRadio, "编程键盘2", "Program2"},
       {kQ, false, kButton, "Q", "Q"},
       {kLeftShift, false, kButton, "左 Shift", "Left Shift"},
       {kRightShift, false, kButton, "右 Shift", "Right Shift"},
       {skin::kMainFirstLegendId, true, kText, "组合键", "Combo"}},
      {{kEdit, "报告", "Report"}},
      skin::kMainSaveId,
      {{Qt::Key_Tab, skin::kMainOpenId}, {Qt::Key_Backtab, skin::kMainSaveId}}}},
    {"zd30::keyeditor::CZD30DialogKeyMapSettings",
     {QAccessible::Dialog, "按键设置面板", "Key Settings",
      {{skin::kKeySettingsTabs.at(1), false, kTab, "宏定义", "Macro"},
       {skin::kKeySettingsOk, false, kButton, "确定", "OK"},
       {skin::kKeySettingsClose, false, kButton, "关闭", "Close"},
       {skin::kSingleModeRadio, false, kRadio, "单键", "Single"},
       {skin::kSingleCapture, false, kButton, "开始录制", "Record"},
       {skin::kSinglePromptField, false, kText, "请输入一个单键：", "Press a key:"}},
      {{kEdit, "录制框", "Record List"}, {QAccessible::ScrollBar, "组合键列表", "Combo List"}},
      skin::kKeySettingsTabs.at(0),
      {{Qt::Key_Right, skin::kKeySettingsTabs.at(1)}, {Qt::Key_Left, skin::kKeySettingsTabs.at(0)},
       {Qt::Key_Backtab, skin::kKeySettingsClose}}}},
    {"zd30::keyeditor::ZD30DialogVirtual",
     {QAccessible::Dialog, "虚拟键盘", "Virtual Keyboard",
      {{skin::kVirtualKeyboardOk, false, kButton, "确定", "OK"},
       {skin::kVirtualKeyboardKeys.at(28), false, kButton, "Q", "Q"},
       {kVirtualLeftShift, false, kButton, "左 Shift", "Left Shift"},
       {kVirtualRightShift, false, kButton, "右 Shift", "Right Shift"}},
      {{kEdit, "已选按键", "Keys picked"}},
      skin::kVirtualKeyboardKeys.at(28),  // Q, the key picked before
      {{Qt::Key_Right, skin::kVirtualKeyboardKeys.at(29)}, {Qt::Key_Left, skin::kVirtualKeyboardKeys.at(28)},
       {Qt::Key_Down, skin::kVirtualKeyboardKeys.at(42)}}}},
    {"zd30::backlight::CZD30DialogBkLightSettings",
     {QAccessible::Dialog, "背光设置面板", "BackLight Settings",
      {{skin::kBacklightMultiKey, false, kButton, "多键设置", "Multi Key"},
       {skin::kBacklightClose, false, kButton, "关闭", "Close"},
       {skin::kBacklightKeys.at(16), false, kButton, "Q", "Q"}},
      {},
      skin::kBacklightKeys.at(0),
      {{Qt::Key_Right, skin::kBacklightKeys.at(1)}, {Qt::Key_Down, skin::kBacklightKeys.at(16)}}}},
    {"zd30::backlight::CZD30DialogBkLightMultiSelect",
     {QAccessible::Dialog, "多键设置面板", "Set Multi Key",
      {{skin::kMultiSelectSetColour, false, kButton, "设置", "Set Color"},
       {skin::kBacklightKeys.at(16), false, kButton, "Q", "Q"}},
      {},
      skin::kBacklightKeys.at(0),
      {{Qt::Key_Backtab, skin::kMultiSelectSetColour}}}},
    {"zd30::jobs::CZD30DialogProgress",
     {QAccessible::Dialog, "读写进度", "Progress",
      {{skin::kProgressCancel, false, kButton, "取消", "Cancel"},
       {skin::kProgressClose, false, kButton, "关闭", "Close"}},
      {{QAccessible::ProgressBar, "读写进度", "Progress"}},
      skin::kProgressCancel, {}}},
    {"zd30::jobs::CZD30DialogFirmwareUpdate",
     {QAccessible::Dialog, "键盘固件升级", "Firmware Update",
      {{skin::kFirmwareGetVersion, false, kButton, "获取固件版本", "Get Version"},
       {skin::kFirmwareOpen, false, kButton, "打开", "Open"},
       {skin::kFirmwareFileLabel, true, kText, "载入文件：", "File"}},
      {{kEdit, "键盘固件版本", "Keyboard firmware version"}, {kEdit, "载入文件：", "File"},
       {QAccessible::ProgressBar, "固件下载进度", "Firmware download progress"}},
      skin::kFirmwareOpen,
      {{Qt::Key_Tab, skin::kFirmwareUpdate}}}},
};
// clang-format on

int id_of(const SkinnedDialog& w, int index) {
    return index < 0 ? -1 : w.elements()[static_cast<std::size_t>(index)].id;
}

// The accessible child of the window (or of one of its lists) standing for
// the first element with `id` and the label flag `label`.
QAccessibleInterface* child_for(SkinnedDialog& w, int id, bool label) {
    int index = -1;
    for (int i = 0; i < static_cast<int>(w.elements().size()); ++i) {
        const skin::SkinElement& e = w.elements()[static_cast<std::size_t>(i)];
        if (e.id == id && e.label == label && w.traits_of(i).role != skin::ElementRole::kNone) {
            index = i;
            break;
        }
    }
    if (index < 0) return nullptr;
    const QRect r = w.element_rect(index);
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&w);
    for (int c = 0; c < window->childCount(); ++c) {
        QAccessibleInterface* child = window->child(c);
        if (child->object() == nullptr && child->role() != QAccessible::List &&
            child->rect() == QRect(w.mapToGlobal(r.topLeft()), r.size()) &&
            child->text(QAccessible::Name) == QString::fromStdWString(w.name_of(index))) {
            return child;
        }
    }
    return nullptr;
}

// Whether the window has a child that is no element: a real control or the
// bar it draws, with `role` and `name`.
bool has_control(QAccessibleInterface* window, QAccessible::Role role, const QString& name) {
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface* child = window->child(i);
        const bool element =
            child->object() == nullptr && child->role() != QAccessible::ProgressBar;
        if (!element && child->role() == role && child->text(QAccessible::Name) == name)
            return true;
    }
    return false;
}

// Presses `part` through its accessible action, which runs once asked.
void press(QAccessibleInterface* part) {
    ASSERT_NE(part, nullptr);
    part->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();
}

// A key pressed in window `w` (to its text box when one has the focus).
void key(QWidget& w, Qt::Key k) {
    QWidget* target = w.focusWidget() ? w.focusWidget() : &w;
    QTest::keyClick(target, k, k == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
}

class WindowsAccessTest : public ::testing::Test {
protected:
    void SetUp() override { test_support::qt_application(); }
    void TearDown() override {
        window.reset();
        state.reset();
    }

    app::CZD30Dlg& open_main(const std::string& language) {
        state =
            std::make_unique<app::ProgramState>(std::make_shared<SocketDirBackend>(keyboard.dir()));
        state->device_type = 4;
        state->key_tables = model::build_key_tables();
        state->language = language;
        std::string error;
        library = app::ResourceLibrary::open(ZD30_TEST_RES_PATH, error);
        EXPECT_TRUE(library && faces.load(*library, 4, 1, error)) << error;
        context = std::make_unique<skin::SkinContext>(
            skin::SkinContext{state->language, state->scale, fonts, services});
        app::MainWindowOptions options;
        options.openers = app::window_openers(*state, faces, brush);
        options.help_folder = "/nonexistent/";
        options.pauses = jobs::JobPauses::none();
        window = std::make_unique<app::CZD30Dlg>(*state, *context, app::main_window_faces(faces),
                                                 brush, QIcon(), options);
        EXPECT_EQ(window->initialise(), app::CZD30Dlg::Opening::kOpened);
        return *window;
    }

    // Checks window `w` against its row of the table, walks its keys, and
    // writes its picture with the focus ring.
    void check(SkinnedDialog& w) {
        const std::string kind = w.metaObject()->className();
        seen.push_back(kind);
        const auto row = kWindows.find(kind);
        ASSERT_NE(row, kWindows.end()) << kind;
        const WindowCase& c = row->second;
        const bool english = model::is_english(state->language);
        QAccessibleInterface* window_part = QAccessible::queryAccessibleInterface(&w);
        EXPECT_EQ(window_part->role(), c.role) << kind;
        EXPECT_EQ(window_part->text(QAccessible::Name), english ? c.english_title : c.chinese_title)
            << kind;
        for (const Expected& e : c.children) {
            QAccessibleInterface* part = child_for(w, e.id, e.label);
            ASSERT_NE(part, nullptr) << kind << " " << e.id;
            EXPECT_EQ(part->role(), e.role) << kind << " " << e.id;
            EXPECT_EQ(part->text(QAccessible::Name), english ? e.english : e.chinese)
                << kind << " " << e.id;
        }
        for (const ExpectedControl& control : c.controls) {
            const QString name = english ? control.english : control.chinese;
            EXPECT_TRUE(has_control(window_part, control.role, name))
                << kind << " " << name.toStdString();
        }
        // Every child has a name and a role, the window's real controls too
        // (those of other pages are hidden: no reader sees them).
        for (int i = 0; i < window_part->childCount(); ++i) {
            QAccessibleInterface* part = window_part->child(i);
            const auto* control = qobject_cast<const QWidget*>(part->object());
            if (control != nullptr && !control->isVisibleTo(&w)) continue;
            EXPECT_NE(part->role(), QAccessible::NoRole) << kind << " child " << i;
            EXPECT_FALSE(part->text(QAccessible::Name).isEmpty()) << kind << " child " << i;
        }
        w.show();
        EXPECT_EQ(id_of(w, w.focused_element()), c.first_focus) << kind;
        for (const KeyStep& step : c.keys) {
            key(w, step.key);
            EXPECT_EQ(id_of(w, w.focused_element()), step.focused) << kind;
        }
        if (c.keys.empty()) {
            QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
            QApplication::sendEvent(&w, &shift);  // a key: the ring shows
        }
        EXPECT_TRUE(w.focus_ring_shown()) << kind;
        save(w, kind);
    }

    void save(SkinnedDialog& w, const std::string& kind) {
        const QImage image = w.rendered_image();
        const std::string name = kind.substr(kind.rfind(':') + 1) + "_" + state->language + "_" +
                                 std::to_string(static_cast<int>(w.scale())) + "x.png";
        QDir().mkpath(ZD30_SCREENSHOT_DIR);
        EXPECT_TRUE(image.save(QString(ZD30_SCREENSHOT_DIR "/") + QString::fromStdString(name)));
    }

    app::SimulatedKeyboard keyboard{4};
    skin::ScriptedWindowServices services;
    skin::FontTable fonts;
    QBrush brush{QColor(20, 20, 20)};
    std::unique_ptr<app::ProgramState> state;
    std::unique_ptr<app::ResourceLibrary> library;
    app::AppFaces faces;
    std::unique_ptr<skin::SkinContext> context;
    std::unique_ptr<app::CZD30Dlg> window;
    std::vector<std::string> seen;
};

// The main window takes its scale from the screen: this runs on the test
// screen (1x) and again on a 3840 x 2160 one (2x).
TEST_F(WindowsAccessTest, TheMainWindowIsNamedFocusedAndWalkedAtTheScreensScale) {
    for (const std::string language : {"zh-CN", "en-US"}) {
        check(open_main(language));
        EXPECT_EQ(window->scale(), SkinnedDialog::primary_screen_scale());
        TearDown();
    }
}

TEST_F(WindowsAccessTest, EveryOtherWindowIsNamedFocusedAndWalkedInBothLanguagesAndScales) {
    for (const std::string language : {"zh-CN", "en-US"}) {
        for (const float scale : {1.0f, 2.0f}) {
            seen.clear();
            app::CZD30Dlg& main = open_main(language);
            state->scale = scale;  // the windows it opens
            // Every child window is checked while it runs, then the
            // commands that open the next ones are pressed in it.
            services.on_run_modal = [this](QDialog& d) {
                auto& w = dynamic_cast<SkinnedDialog&>(d);
                check(w);
                const std::string kind = w.metaObject()->className();
                if (kind == "zd30::keyeditor::CZD30DialogKeyMapSettings") {
                    const std::size_t before = seen.size();
                    press(child_for(w, skin::kSingleVirtualKeyboard, false));
                    EXPECT_TRUE(
                        QTest::qWaitFor([this, before] { return seen.size() > before; }, 5000));
                } else if (kind == "zd30::backlight::CZD30DialogBkLightSettings") {
                    press(child_for(w, skin::kBacklightMultiKey, false));
                } else if (kind == "zd30::jobs::CZD30DialogProgress") {
                    return d.exec();  // the job runs and ends the window
                }
                return static_cast<int>(skin::kDialogCancel);
            };
            press(child_for(main, kQ, false));
            press(child_for(main, skin::kMainBacklightId, false));
            press(child_for(main, skin::kMainFirmwareId, false));
            press(child_for(main, skin::kMainWriteKeysId, false));
            const std::vector<std::string> expected{
                "zd30::keyeditor::CZD30DialogKeyMapSettings",
                "zd30::keyeditor::ZD30DialogVirtual",
                "zd30::backlight::CZD30DialogBkLightSettings",
                "zd30::backlight::CZD30DialogBkLightMultiSelect",
                "zd30::jobs::CZD30DialogFirmwareUpdate",
                "zd30::jobs::CZD30DialogProgress"};
            EXPECT_EQ(seen, expected) << language << " " << scale;
            // WriteKeys ran its job and said so.
            ASSERT_FALSE(services.messages.empty());
            EXPECT_EQ(services.messages.back().text, L"OK!!");
            services.on_run_modal = nullptr;
            TearDown();
        }
    }
}

TEST_F(WindowsAccessTest, TheLanguageButtonRenamesTheElementsAndTheReportBox) {
    app::CZD30Dlg& main = open_main("zh-CN");
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    QAccessibleInterface* window_part = QAccessible::queryAccessibleInterface(&main);
    EXPECT_TRUE(has_control(window_part, kEdit, "报告"));
    press(child_for(main, skin::kMainLanguageId, false));
    ASSERT_TRUE(QTest::qWaitFor([&] { return main.report_box()->accessibleName() == "Report"; }));
    EXPECT_EQ(child_for(main, kLeftShift, false)->text(QAccessible::Name), "Left Shift");
    EXPECT_EQ(child_for(main, skin::kMainSaveId, false)->text(QAccessible::Name), "Save");
}

}  // namespace
}  // namespace zd30::e2e
