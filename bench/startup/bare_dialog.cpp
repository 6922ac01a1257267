// The yardstick of the start-up benchmark: the leanest Qt window that does
// the visible work of 93TK's first window. A frameless QDialog of a given
// size paints one image prepared before it is shown; no text, no other
// widget, nothing of the project but the first-paint probe. With a second
// size, a click on it opens a second such dialog of that size, modally, as
// a click on 93TK opens a window.
// Usage: zd30_bare_dialog WIDTHxHEIGHT [WIDTHxHEIGHT]

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <cstdio>

#include "platform/qt/first_paint_probe.h"

namespace {

bool parse_size(const char* text, QSize& size) {
    int width = 0;
    int height = 0;
    if (std::sscanf(text, "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) {
        return false;
    }
    size = QSize(width, height);
    return true;
}

// A picture of the size with a little content, made pixel by pixel.
QImage prepared_image(const QSize& size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        const int shade = 0x20 + y * 0x20 / size.height();
        for (int x = 0; x < size.width(); ++x) row[x] = qRgb(shade, shade + (x & 8), shade + 4);
    }
    return image;
}

class BareDialog : public QDialog {
public:
    BareDialog(const QSize& size, const QSize& opens, QWidget* parent = nullptr)
        : QDialog(parent), image_(prepared_image(size)), opens_(opens) {
        setWindowFlags((parent ? Qt::Dialog : Qt::Window) | Qt::FramelessWindowHint);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFixedSize(size);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.drawImage(event->rect().topLeft(), image_, event->rect());
    }

    void mouseReleaseEvent(QMouseEvent*) override {
        if (opens_.isEmpty()) return;
        BareDialog second(opens_, QSize(), this);
        second.exec();
    }

private:
    QImage image_;
    QSize opens_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    zd30::platform::install_first_paint_probe(application);
    QSize size;
    QSize opens;
    if (argc < 2 || argc > 3 || !parse_size(argv[1], size) ||
        (argc == 3 && !parse_size(argv[2], opens))) {
        std::fprintf(stderr, "usage: zd30_bare_dialog WIDTHxHEIGHT [WIDTHxHEIGHT]\n");
        return 2;
    }
    BareDialog dialog(size, opens);
    dialog.show();
    return application.exec();
}
