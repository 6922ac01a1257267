// 93TK: configures the programmable 68-key 93TK keyboard.

#include <QApplication>

#include "app/czd30_app.h"
#include "hwi/CZD30HWI.h"
#include "platform/qt/first_paint_probe.h"
#include "skin/qt_window_services.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("93TK");
    zd30::platform::install_first_paint_probe(application);
    zd30::app::ProgramState state;
    zd30::skin::QtWindowServices services({InstallHook, UninstallHook});
    zd30::app::CZD30App app(state, services);
    return app.run();
}
