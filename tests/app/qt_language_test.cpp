// Qt's own dialogs speak the interface language: the message boxes, file
// and colour dialogs of the desktop's window services, read from their
// widgets while they are up, in Chinese after "zh-CN" and in English after
// "en-US", whether the language was set at start-up or by the main
// window's language switch.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/czd30_app.h"
#include "app/qt_translations.h"
#include "hwi/hid_socket_dir.h"
#include "skin/element_array.h"
#include "skin/layouts/main_window_layout.h"
#include "skin/qt_window_services.h"
#include "skin/scripted_window_services.h"
#include "tests/app/simulated_keyboard.h"
#include "tests/support/qt_application.h"

namespace zd30::app {
namespace {

// What a modal dialog shows: its title, the texts of its labels and of its
// buttons, read while `show` runs it; the dialog is then closed as by its window
// frame (a question box answers No).
QStringList texts_while_shown(const std::function<void()>& show) {
    QStringList texts;
    QTimer reader;
    reader.setInterval(10);
    QObject::connect(&reader, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        reader.stop();
        texts << dialog->windowTitle();
        for (const QLabel* label : dialog->findChildren<QLabel*>()) texts << label->text();
        for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
            texts << button->text();
        dialog->close();
    });
    reader.start();
    show();
    return texts;
}

// Texts of Qt's own dialogs in one language.
struct QtTexts {
    const char* language;
    QStringList question_box;  // a Yes/No message box
    QStringList open_dialog;   // the file dialog for opening
    QStringList save_dialog;   // the file dialog for saving
    QStringList colour_dialog;
};

const QtTexts kChinese{"zh-CN",
                       {"是(&Y)", "否(&N)"},
                       {"打开", "查找范围：", "文件名称(&N)：", "打开(&O)", "取消"},
                       {"另存为", "文件名称(&N)：", "保存(&S)"},
                       {"选择颜色", "基本颜色(&B)", "自定义颜色(&C)", "确定", "取消"}};
const QtTexts kEnglish{"en-US",
                       {"&Yes", "&No"},
                       {"Open", "Look in:", "File &name:", "&Open", "Cancel"},
                       {"Save As", "File &name:", "&Save"},
                       {"Select Color", "&Basic colors", "&Custom colors", "OK", "Cancel"}};

class QtLanguageTest : public ::testing::Test {
protected:
    void SetUp() override { test_support::qt_application(); }
    // Qt's texts are the application's: the next test starts in English.
    void TearDown() override { use_qt_language("en-US"); }

    // Every text of `expected` is shown by the dialogs of the services.
    void expect_dialogs_in(const QtTexts& expected) {
        const skin::FileRequest request{L"pro(*.pro)|*.pro|All Files(*.*)|*.*||", L"pro"};
        const QStringList question = texts_while_shown([&] {
            EXPECT_EQ(services_.message_box(nullptr, L"?", L"93TK", skin::MessageButtons::kYesNo,
                                            skin::MessageIcon::kQuestion),
                      skin::kAnswerNo);
        });
        const QStringList open =
            texts_while_shown([&] { EXPECT_FALSE(services_.open_file_name(nullptr, request)); });
        const QStringList save =
            texts_while_shown([&] { EXPECT_FALSE(services_.save_file_name(nullptr, request)); });
        const QStringList colour =
            texts_while_shown([&] { EXPECT_FALSE(services_.choose_colour(nullptr, 0x0000FF)); });
        for (const auto& [shown, wanted] :
             {std::pair{question, expected.question_box}, std::pair{open, expected.open_dialog},
              std::pair{save, expected.save_dialog}, std::pair{colour, expected.colour_dialog}}) {
            for (const QString& text : wanted) {
                EXPECT_TRUE(shown.contains(text))
                    << expected.language << ": \"" << text.toStdString() << "\" not among \""
                    << shown.join("\", \"").toStdString() << "\"";
            }
        }
    }

    skin::QtWindowServices services_;
};

TEST_F(QtLanguageTest, DialogsFollowTheLanguageBackAndForth) {
    for (const QtTexts* texts : {&kChinese, &kEnglish, &kChinese, &kEnglish}) {
        EXPECT_TRUE(use_qt_language(texts->language));
        expect_dialogs_in(*texts);
    }
}

TEST_F(QtLanguageTest, WithoutTheTranslationFileQtStaysEnglish) {
    EXPECT_FALSE(use_qt_language("zh-CN", "/nonexistent/translations"));
    expect_dialogs_in(kEnglish);
}

// Start-up sets Qt's language with the interface language it starts in, and
// the main window's language switch changes both.
TEST_F(QtLanguageTest, StartLanguageAndTheLanguageSwitchReachQtsDialogs) {
    for (const QtTexts* start : {&kChinese, &kEnglish}) {
        SimulatedKeyboard keyboard(4);
        ProgramState state(std::make_shared<SocketDirBackend>(keyboard.dir()));
        skin::ScriptedWindowServices scripted;
        StartupOptions options;
        options.scan = [] { return 4; };
        options.resource_path = ZD30_TEST_RES_PATH;
        options.language = start->language == kEnglish.language ? start->language : "";
        const QtTexts* other = start == &kChinese ? &kEnglish : &kChinese;
        bool ran = false;
        options.on_main_window = [&](CZD30Dlg& window) {
            ran = true;
            EXPECT_EQ(state.language, start->language);
            const auto& switch_rect = window
                                          .elements()[static_cast<std::size_t>(skin::find_element(
                                              window.elements(), skin::kMainLanguageId))]
                                          .rect;
            const QPoint on_switch((switch_rect.left + switch_rect.right) / 2,
                                   (switch_rect.top + switch_rect.bottom) / 2);
            expect_dialogs_in(*start);
            QTest::mouseClick(&window, Qt::LeftButton, {}, on_switch);
            EXPECT_EQ(state.language, other->language);
            expect_dialogs_in(*other);
            QTest::mouseClick(&window, Qt::LeftButton, {}, on_switch);
            EXPECT_EQ(state.language, start->language);
            expect_dialogs_in(*start);
        };
        CZD30App application(state, scripted, options);
        testing::internal::CaptureStdout();
        EXPECT_EQ(application.run(), kExitNormal);
        testing::internal::GetCapturedStdout();
        EXPECT_TRUE(ran);
    }
}

}  // namespace
}  // namespace zd30::app
