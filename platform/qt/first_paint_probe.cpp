#include "platform/qt/first_paint_probe.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPoint>
#include <QSet>
#include <QSize>
#include <QTimer>
#include <QVariant>
#include <cstdio>

namespace zd30::platform {
namespace {

// Waits for the first paint of each dialog (every window of the program is
// one); a line goes out on the next turn of the event loop, after the whole
// window has been painted and flushed.
class FirstPaintProbe : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress && reported_first_) {
            // The press goes to the window, then to the widget under the
            // pointer: the time runs from the first.
            if (!since_press_.isValid()) since_press_.start();
        } else if (event->type() == QEvent::Paint && target->inherits("QDialog") &&
                   !painted_.contains(target)) {
            painted_.insert(target);
            connect(target, &QObject::destroyed, this, [this, target] { painted_.remove(target); });
            const QSize size = target->property("size").toSize();
            if (!reported_first_) {
                reported_first_ = true;
                const QPoint place = target->property("pos").toPoint();
                QTimer::singleShot(0, this, [size, place] {
                    report("first-paint %dx%d+%d+%d\n", size.width(), size.height(), place.x(),
                           place.y());
                });
            } else if (since_press_.isValid()) {
                QTimer::singleShot(0, this, [this, size] {
                    const double ms = static_cast<double>(since_press_.nsecsElapsed()) / 1e6;
                    since_press_.invalidate();
                    report("click-paint %.3f %dx%d\n", ms, size.width(), size.height());
                });
            }
        }
        return false;
    }

private:
    template <typename... Args>
    static void report(const char* format, Args... args) {
        std::fprintf(stderr, format, args...);
        std::fflush(stderr);
    }

    bool reported_first_ = false;
    QElapsedTimer since_press_;
    QSet<QObject*> painted_;
};

}  // namespace

void install_first_paint_probe(QCoreApplication& application) {
    if (qEnvironmentVariableIsEmpty(kFirstPaintProbeVariable)) return;
    application.installEventFilter(new FirstPaintProbe(&application));
}

}  // namespace zd30::platform
