// Writes what the X server shows in a rectangle of its screen to a PNG file.
// Usage: zd30_x11_grab OUTPUT.png X Y WIDTH HEIGHT (DISPLAY names the server).

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s OUTPUT.png X Y WIDTH HEIGHT\n", argv[0]);
        return 2;
    }
    QGuiApplication app(argc, argv);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        std::fprintf(stderr, "zd30_x11_grab: no screen\n");
        return 1;
    }
    const QPixmap shot = screen->grabWindow(0, std::atoi(argv[2]), std::atoi(argv[3]),
                                            std::atoi(argv[4]), std::atoi(argv[5]));
    if (shot.isNull() || !shot.save(argv[1], "PNG")) {
        std::fprintf(stderr, "zd30_x11_grab: cannot grab or write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
