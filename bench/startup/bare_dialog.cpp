// The yardstick of the start-up benchmark: a bare Qt dialog of a given size
// with one label, started and painted the way 93TK's first window is.
// Usage: zd30_bare_dialog WIDTHxHEIGHT

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <cstdio>

#include "platform/qt/first_paint_probe.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    zd30::platform::install_first_paint_probe(application);
    int width = 0;
    int height = 0;
    if (argc != 2 || std::sscanf(argv[1], "%dx%d", &width, &height) != 2 || width <= 0 ||
        height <= 0) {
        std::fprintf(stderr, "usage: zd30_bare_dialog WIDTHxHEIGHT\n");
        return 2;
    }
    QDialog dialog;
    dialog.setWindowFlags(Qt::FramelessWindowHint);
    dialog.setFixedSize(width, height);
    QLabel label("93TK", &dialog);
    dialog.show();
    return application.exec();
}
