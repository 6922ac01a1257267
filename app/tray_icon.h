#pragma once
// The notification-area icon of the main window, behind a small interface so
// that tests replace it.

#include <QIcon>
#include <QString>
#include <functional>
#include <memory>

namespace zd30::app {

class TrayIcon {
public:
    // What the icon reports: a double click on it, and its menu's one item.
    struct Handlers {
        std::function<void()> restore;
        std::function<void()> exit;
    };

    virtual ~TrayIcon() = default;

    // Whether the desktop has a notification area to show the icon in.
    virtual bool available() const = 0;
    // Shows `icon` with the tip `tip` and a menu whose one item `exit_text`
    // reports exit (no menu when `exit_text` is empty).
    virtual void show(const QIcon& icon, const QString& tip, const QString& exit_text) = 0;
    // Removes the icon; harmless when it is not shown.
    virtual void hide() = 0;
};

// The desktop's notification area (QSystemTrayIcon).
std::unique_ptr<TrayIcon> make_system_tray_icon(TrayIcon::Handlers handlers);

}  // namespace zd30::app
