#include "cli/heat_map_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QDate>
#include <QGuiApplication>
#include <cerrno>
#include <cstring>

#include "cli/command_failure.h"
#include "model/language.h"
#include "profile/file_replacement.h"
#include "skin/heat_map_picture.h"

namespace zd30::cli {
namespace {

// Qt's own chatter (font and platform notes) would break the rule of one
// line on stderr per failure; 93TKCTL reports its failures itself.
void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

QByteArray png_of(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG")) return {};
    return bytes;
}

// The picture as PNG. Painting text needs a QGuiApplication; the offscreen
// platform gives one without a display, whatever QT_QPA_PLATFORM says.
QByteArray draw_png(const model::PressCounters& counters, const std::string& model_name) {
    const QtMessageHandler previous = qInstallMessageHandler(quiet);
    int argc = 3;
    char program[] = "93TKCTL";
    char platform_option[] = "-platform";
    char platform[] = "offscreen";
    char* argv[] = {program, platform_option, platform, nullptr};
    QByteArray png;
    {
        const QGuiApplication application(argc, argv);
        png = png_of(skin::heat_map_picture(counters, QString::fromStdString(model_name),
                                            QDate::currentDate().toString(Qt::ISODate),
                                            model::kLanguageEnglish));
    }
    qInstallMessageHandler(previous);
    return png;
}

}  // namespace

void write_heat_map(const std::string& path, const model::PressCounters& counters,
                    const std::string& model_name) {
    const QByteArray png = draw_png(counters, model_name);
    if (png.isEmpty()) throw CommandFailure("cannot draw the heat map " + path);
    profile::FileReplacement file;
    if (!file.open(path) || !file.write(std::string_view(png.constData(), png.size())) ||
        !file.commit()) {
        throw CommandFailure("cannot write the heat map " + path + ": " +
                             std::strerror(file.error()));
    }
}

}  // namespace zd30::cli
