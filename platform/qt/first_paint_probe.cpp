#include "platform/qt/first_paint_probe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSize>
#include <QTimer>
#include <QVariant>
#include <cstdio>

namespace zd30::platform {
namespace {

// Waits for the first paint event; the line goes out on the next turn of the
// event loop, after the whole window has been painted and flushed.
class FirstPaintProbe : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() == QEvent::Paint && !reported_) {
            reported_ = true;
            const QSize size = target->property("size").toSize();
            QTimer::singleShot(0, this, [this, size] { report(size); });
        }
        return false;
    }

private:
    void report(QSize size) {
        std::fprintf(stderr, "first-paint %dx%d\n", size.width(), size.height());
        std::fflush(stderr);
        QCoreApplication::instance()->removeEventFilter(this);
    }

    bool reported_ = false;
};

}  // namespace

void install_first_paint_probe(QCoreApplication& application) {
    if (qEnvironmentVariableIsEmpty(kFirstPaintProbeVariable)) return;
    application.installEventFilter(new FirstPaintProbe(&application));
}

}  // namespace zd30::platform
