// 93TK: configures the programmable 68-key 93TK keyboard.

#include <QApplication>

#include "app/czd30_app.h"
#include "app/desktop_capture.h"
#include "app/font_configuration.h"
#include "platform/qt/first_paint_probe.h"
#include "skin/qt_window_services.h"

int main(int argc, char** argv) {
    zd30::app::FontConfigurationLoader font_configuration;
    QApplication application(argc, argv);
    font_configuration.wait();
    QApplication::setApplicationName("93TK");
    // Wayland desktops match windows to the desktop entry (and its icon) by it.
    QApplication::setDesktopFileName("93tk");
    zd30::platform::install_first_paint_probe(application);
    zd30::app::ProgramState state;
    const auto capture = zd30::app::make_desktop_capture();
    zd30::skin::QtWindowServices services(capture.get());
    zd30::app::CZD30App app(state, services);
    return app.run();
}
