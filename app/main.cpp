// 93TK: configures the programmable 68-key 93TK keyboard.

#include <QApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/czd30_app.h"
#include "app/desktop_capture.h"
#include "app/font_configuration.h"
#include "platform/qt/first_paint_probe.h"
#include "skin/qt_window_services.h"

namespace {

std::vector<std::string> arguments_of(int argc, char** argv) {
    return std::vector<std::string>(argv + 1, argv + argc);
}

int refuse(const std::string& error) {
    std::fprintf(stderr, "93TK: %s\n", error.c_str());
    return zd30::app::kExitBadCommandLine;
}

}  // namespace

int main(int argc, char** argv) {
    // Judged before Qt starts, so that --help and a wrong language need no
    // display.
    const zd30::app::CommandLine line = zd30::app::parse_command_line(arguments_of(argc, argv));
    if (!line.error.empty()) return refuse(line.error);
    if (line.help) {
        std::fputs(zd30::app::usage_text(), stdout);
        return 0;
    }
    zd30::app::FontConfigurationLoader font_configuration;
    QApplication application(argc, argv);
    font_configuration.wait();
    // QApplication took its own options out of argv; anything else left over
    // is nobody's.
    const auto others = zd30::app::parse_command_line(arguments_of(argc, argv)).others;
    if (!others.empty()) return refuse(zd30::app::unknown_argument(others.front()));
    QApplication::setApplicationName("93TK");
    // Wayland desktops match windows to the desktop entry (and its icon) by it.
    QApplication::setDesktopFileName("93tk");
    zd30::platform::install_first_paint_probe(application);
    zd30::app::ProgramState state;
    const auto capture = zd30::app::make_desktop_capture();
    zd30::skin::QtWindowServices services(capture.get());
    zd30::app::StartupOptions options;
    if (line.language) options.language = *line.language;
    zd30::app::CZD30App app(state, services, std::move(options));
    return app.run();
}
