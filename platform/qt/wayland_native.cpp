/*
 * Looks up the Wayland objects behind Qt's display connection and its windows through Qt's
 * platform native interface. Each lookup returns null when the platform is not Wayland or the
 * native interface is missing.
 */
#include "platform/qt/wayland_native.h"

#include <qpa/qplatformnativeinterface.h>
#include <QGuiApplication>
#include <QWindow>

namespace zd30::platform {

bool on_wayland() { return QGuiApplication::platformName() == QLatin1String("wayland"); }

wl_display* wayland_display() {
    if (!on_wayland()) return nullptr;
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    return native == nullptr
               ? nullptr
               : static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"));
}

wl_surface* wayland_surface(QWindow* window) {
    // A window without a platform handle has not been created yet, so there is no surface to ask
    // for.
    if (!on_wayland() || window == nullptr || window->handle() == nullptr) return nullptr;
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    return native == nullptr
               ? nullptr
               : static_cast<wl_surface*>(native->nativeResourceForWindow("surface", window));
}

}  // namespace zd30::platform
