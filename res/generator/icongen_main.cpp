// zd30icongen: draws the application icon in the icon theme's sizes.
//
//   zd30icongen SHARE_DIR SIZE...
//
// writes SHARE_DIR/icons/hicolor/NxN/apps/93tk.png for every SIZE N. Exits
// non-zero with a message when a size is not a number 1..1024 or a file
// cannot be written.

#include <QDir>
#include <QGuiApplication>
#include <QSaveFile>
#include <QStringList>
#include <cstdio>

#include "res/generator/app_icon_art.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: zd30icongen SHARE_DIR SIZE...\n");
        return 1;
    }
    const QString share = args[1];
    for (const QString& size_text : args.mid(2)) {
        bool number = false;
        const int size = size_text.toInt(&number);
        if (!number || size < 1 || size > 1024) {
            std::fprintf(stderr, "zd30icongen: %s is no icon size\n", qPrintable(size_text));
            return 1;
        }
        const QString folder = QStringLiteral("%1/icons/hicolor/%2x%2/apps").arg(share).arg(size);
        QSaveFile file(folder + "/93tk.png");
        if (!QDir().mkpath(folder) || !file.open(QIODevice::WriteOnly) ||
            !zd30::res::draw_app_icon(size).save(&file, "PNG") || !file.commit()) {
            std::fprintf(stderr, "zd30icongen: cannot write %s/93tk.png\n", qPrintable(folder));
            return 1;
        }
    }
    return 0;
}
