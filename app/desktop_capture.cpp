#include "app/desktop_capture.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include "hwi/CZD30HWI.h"
#include "platform/qt/wayland_native.h"

namespace zd30::app {
namespace {

// The library's X keyboard grab: every key of the display, whichever window
// has the focus.
class X11KeyboardCapture final : public skin::KeyboardCapture {
public:
    bool start(QWidget*, HWND target) override { return InstallHook(target); }
    void stop() override { UninstallHook(); }
    bool takes_system_shortcuts() override { return true; }
};

// The library's Wayland capture reads the keys the compositor delivers to
// the program. Qt receives the same keys; while capturing, they are kept from
// the program's windows, so that a recorded Esc, Enter or Alt+F4 does not
// also close or operate the window.
class WaylandKeyboardCapture final : public QObject, public skin::KeyboardCapture {
public:
    bool start(QWidget* window, HWND target) override {
        stop();
        QWindow* shown = window == nullptr ? nullptr : window->window()->windowHandle();
        if (!InstallWaylandHook(target, platform::wayland_display(),
                                platform::wayland_surface(shown))) {
            return false;
        }
        window_ = window;
        QCoreApplication::instance()->installEventFilter(this);
        return true;
    }

    void stop() override {
        UninstallHook();
        QCoreApplication::instance()->removeEventFilter(this);
        window_.clear();
    }

    bool takes_system_shortcuts() override {
        return WaylandOffersShortcutInhibit(platform::wayland_display());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (window_.isNull()) {
            // The recording window went away without stopping the capture.
            stop();
            return QObject::eventFilter(watched, event);
        }
        switch (event->type()) {
            case QEvent::ShortcutOverride:
                event->accept();  // no shortcut of the program fires either
                return true;
            case QEvent::KeyPress:
            case QEvent::KeyRelease: return true;
            default: return QObject::eventFilter(watched, event);
        }
    }

private:
    QPointer<QWidget> window_;
};

}  // namespace

std::unique_ptr<skin::KeyboardCapture> make_desktop_capture() {
    if (platform::on_wayland()) return std::make_unique<WaylandKeyboardCapture>();
    return std::make_unique<X11KeyboardCapture>();
}

}  // namespace zd30::app
